#pragma once

#include "runtime/FrameChain.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"
#include "runtime/Style.h"
#include "runtime/TextBox.h"
#include "runtime/Timer.h"

#include <cstdint>

// The microscope placement screen. Under "ИЗМЕРВАНЕ НА ОТПЕЧАТЪКА" seven
// photographs, one a second, show an operator at a work table taking the
// measuring microscope out of its case, standing it on the specimen and
// looking into it. The last one stays; 20 ms later the hand-off timer opens
// the microscope view screen, once: stage is 2 when the frames have ended and
// 3 once that screen is shown (never 1). Its readout repeats load, force,
// ball diameter and dwell time. Its whole layout is drawn a few pixels up and
// to the left of its neighbours', from (-10, -6); the student cannot change
// its course.

class Form8 : public runtime::Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "Form8";
    static constexpr const char* kNextScreen = "Form9";
    explicit Form8(runtime::ScreenRuntime& runtime);

    runtime::TextBox Text4{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text3{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text2{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::PictureBox Picture1{":/assets/form6/picture1.jpg"};
    runtime::Timer Timer3;
    runtime::Timer Timer2;
    runtime::Timer Timer1;
    runtime::PictureBox Picture12{":/assets/form8/picture12.jpg"};
    runtime::PictureBox Picture9{":/assets/form8/picture9.jpg"};
    runtime::PictureBox Picture7{":/assets/form8/picture7.jpg"};
    runtime::TextBox Text1{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::PictureBox Picture6{":/assets/form8/picture6.jpg"};
    runtime::PictureBox Picture5{":/assets/form8/picture5.jpg"};
    runtime::PictureBox Picture4{":/assets/form8/picture4.jpg"};
    runtime::PictureBox Picture2{":/assets/form8/picture2.jpg"};
    runtime::PictureBox Picture8{":/assets/form8/picture8.jpg"};

    std::int16_t handOffStage() const { return stage; }

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void placementEnds();

    std::int16_t stage = 0; // hand-off flag: 2 once the frames have ended, 3 once handed off

    // The seven frames; the operator at the eyepiece stays while the next
    // screen is opened.
    runtime::FrameChain frames{
        {&Picture2, &Picture4, &Picture5, &Picture6, &Picture7, &Picture9, &Picture12},
        runtime::FrameChain::Terminal::HoldAndContinue,
        [this] { placementEnds(); }};
};
