/*
 * Registers the five test-run screens with the runtime. Form6 is added before Form5, and Form6 is
 * also Form4's next screen.
 */
#include "RunScreens.h"

#include "Form5.h"
#include "Form6.h"
#include "Form7.h"
#include "Form8.h"
#include "Form9.h"
#include "runtime/ScreenRuntime.h"

void addRunScreens(runtime::ScreenRuntime& runtime) {
    runtime.add<Form6>();
    runtime.add<Form5>();
    runtime.add<Form7>();
    runtime.add<Form8>();
    runtime.add<Form9>();
}
