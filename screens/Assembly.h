#pragma once

namespace runtime {
class ScreenRuntime;
}

// The program put together: the ten screens made known to the runtime under
// their form names, and the look every screen is drawn in. The program, the
// tests, the screenshot tool and the benchmarks all assemble it here; none of
// them registers a screen of its own. It shows nothing: the caller decides
// which screen comes first (the program shows kFirstScreen).

namespace assembly {

inline constexpr const char* kFirstScreen = "form1";

// Registers form1, Form2 to Form4, Form6, Form5, Form7 to Form9 and Form10.
void addScreens(runtime::ScreenRuntime& runtime);

// The widget style of every screen (Fusion, the same on every desktop) and
// the way screen readers see its controls. Call once the application object
// exists.
void applyLook();

} // namespace assembly
