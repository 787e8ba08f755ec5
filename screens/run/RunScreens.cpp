#include "RunScreens.h"

#include "Form5.h"
#include "Form6.h"
#include "runtime/ScreenRuntime.h"

void addRunScreens(runtime::ScreenRuntime& runtime) {
    runtime.add<Form6>();
    runtime.add<Form5>();
}
