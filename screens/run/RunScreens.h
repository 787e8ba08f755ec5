#pragma once

namespace runtime {
class ScreenRuntime;
}

// Makes the screens of the test run known to the runtime, in the order the
// student meets them.
void addRunScreens(runtime::ScreenRuntime& runtime);
