#pragma once

#include "runtime/FrameChain.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"
#include "runtime/Style.h"
#include "runtime/TextBox.h"
#include "runtime/Timer.h"

// The microscope view screen. Under the same caption as the placement screen
// seven photographs, one a second, bring the camera down onto the microscope,
// into its eyepiece, and end on the view through it: the imprint on the
// ground specimen. A second later the view is hidden and the result screen
// opens; the frame timer runs on, finding no frame to move. Its readout
// repeats load, force, ball diameter and dwell time. No variables, nothing to
// click.

class Form9 : public runtime::Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "Form9";
    static constexpr const char* kNextScreen = "Form10";
    explicit Form9(runtime::ScreenRuntime& runtime);

    runtime::TextBox Text2{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text3{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text4{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::PictureBox Picture1{":/assets/form6/picture1.jpg"};
    runtime::PictureBox Picture8{":/assets/form8/picture8.jpg"};
    runtime::PictureBox Picture2{":/assets/form9/picture2.jpg"};
    runtime::PictureBox Picture4{":/assets/form9/picture4.jpg"};
    runtime::PictureBox Picture5{":/assets/form9/picture5.jpg"};
    runtime::PictureBox Picture6{":/assets/form9/picture6.jpg"};
    runtime::TextBox Text1{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::PictureBox Picture7{":/assets/form9/picture7.jpg"};
    runtime::PictureBox Picture9{":/assets/form9/picture9.jpg"};
    runtime::PictureBox Picture12{":/assets/form9/picture12.jpg"};
    runtime::Timer Timer1;
    runtime::Timer Timer2;

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void handOver();

    // The seven frames closing in on the eyepiece; then the result screen.
    runtime::FrameChain frames{
        {&Picture2, &Picture4, &Picture5, &Picture6, &Picture7, &Picture9, &Picture12},
        runtime::FrameChain::Terminal::HandOver,
        [this] { handOver(); }};
};
