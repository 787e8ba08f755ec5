#pragma once

namespace runtime {
class ScreenRuntime;
}

// Makes the title screen and the three screens that choose the test
// parameters known to the runtime.
void addSetupScreens(runtime::ScreenRuntime& runtime);
