/*
 * Registers the title screen and the three parameter screens with the runtime, title first.
 */
#include "SetupScreens.h"

#include "Form2.h"
#include "Form3.h"
#include "Form4.h"
#include "form1.h"
#include "runtime/ScreenRuntime.h"

void addSetupScreens(runtime::ScreenRuntime& runtime) {
    runtime.add<form1>();
    runtime.add<Form2>();
    runtime.add<Form3>();
    runtime.add<Form4>();
}
