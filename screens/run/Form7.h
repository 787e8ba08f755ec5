#pragma once

#include "runtime/FrameChain.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"
#include "runtime/Style.h"
#include "runtime/TextBox.h"
#include "runtime/Timer.h"

#include <cstdint>

// The specimen removal screen, the first after the dwell. Under "СВАЛЯНЕ НА
// ПРОБНОТО ТЯЛО" ten photographs, one a second, show the ball lifting off the
// plate and the plate drawn out by hand until the bare anvil stands alone. The
// last one stays; 20 ms later the hand-off timer opens the microscope
// placement screen, once: koef is 1 from the first frame tick on and 2 once
// that screen is shown, and the hand-off timer keeps ticking without effect.
// Its readout repeats load, force, ball diameter and dwell time. The student
// cannot change its course; frame 2 lies directly on the screen.

class Form7 : public runtime::Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "Form7";
    static constexpr const char* kNextScreen = "Form8";
    explicit Form7(runtime::ScreenRuntime& runtime);

    std::int16_t koef = 0; // hand-off flag: 1 while the frames run, 2 once handed off

    runtime::PictureBox Picture3{":/assets/form7/picture3.jpg"};
    runtime::TextBox Text2{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text3{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text4{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::PictureBox Picture1{":/assets/form6/picture1.jpg"};
    runtime::Timer Timer3;
    runtime::PictureBox Picture8{":/assets/form7/picture8.jpg"};
    runtime::PictureBox Picture2{":/assets/form7/picture2.jpg"};
    runtime::PictureBox Picture4{":/assets/form7/picture4.jpg"};
    runtime::PictureBox Picture5{":/assets/form7/picture5.jpg"};
    runtime::PictureBox Picture6{":/assets/form7/picture6.jpg"};
    runtime::Timer Timer1;
    runtime::TextBox Text1{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::PictureBox Picture7{":/assets/form7/picture7.jpg"};
    runtime::PictureBox Picture9{":/assets/form7/picture9.jpg"};
    runtime::PictureBox Picture12{":/assets/form7/picture12.jpg"};
    runtime::Timer Timer2;
    runtime::PictureBox Picture10{":/assets/form7/picture10.jpg"};
    runtime::PictureBox Picture11{":/assets/form7/picture11.jpg"};

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void removalEnds();

    // The ten frames; the bare anvil stays while the next screen is opened.
    runtime::FrameChain frames{{&Picture2, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7,
                                &Picture9, &Picture10, &Picture11, &Picture12},
                               runtime::FrameChain::Terminal::HoldAndContinue,
                               [this] { removalEnds(); }};
};
