/*
 * Registers Form10 with the runtime by its type.
 */
#include "ResultScreens.h"

#include "Form10.h"
#include "runtime/ScreenRuntime.h"

void addResultScreens(runtime::ScreenRuntime& runtime) {
    runtime.add<Form10>();
}
