#pragma once

namespace runtime {
class ScreenRuntime;
}

// Makes the result screen known to the runtime.
void addResultScreens(runtime::ScreenRuntime& runtime);
