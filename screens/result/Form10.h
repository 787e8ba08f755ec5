#pragma once

#include "runtime/FrameChain.h"
#include "runtime/Line.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"
#include "runtime/Style.h"
#include "runtime/TextBox.h"
#include "runtime/Timer.h"

#include <array>

// The result screen, the last of the run. In its left half the microscope
// photograph of the imprint that the chosen load, ball and dwell time leave,
// with a measuring scale to read its diameter on; beside it the tester
// photographs with the four parameters in their callouts. A running light of
// six segments circles the instruction to measure the imprint and fill in the
// test report. Four seconds after it opens, the exit button comes into view;
// its click unloads every screen, which ends the program.
//
// The imprint lookup only ever shows a box: a parameter changed on an earlier
// screen adds the new imprint over or under the old one, as stacked. Nothing
// here stops a timer; the exit ends them all.

class Form10 : public runtime::Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "Form10";
    explicit Form10(runtime::ScreenRuntime& runtime);

    // Top of the stacking order first; everything but the background box lies in it.
    runtime::PictureBox Picture10{":/assets/form10/picture10.jpg"};
    runtime::PictureBox Picture9{":/assets/form10/picture9.jpg"};
    runtime::PictureBox Picture1{":/assets/form10/picture1.jpg"};
    runtime::PictureBox Picture7{":/assets/form10/picture7.jpg"};
    runtime::PictureBox Picture6{":/assets/form10/picture6.jpg"};
    runtime::PictureBox Picture5{":/assets/form10/picture5.jpg"};
    runtime::PictureBox Picture3{":/assets/form10/picture3.jpg"};
    runtime::PictureBox Picture2{":/assets/form10/picture2.jpg"};
    runtime::PictureBox Picture8{":/assets/form10/picture8.jpg"};
    runtime::PictureBox Picture4{":/assets/form10/picture4.jpg"};
    runtime::TextBox Text4{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text3{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text1{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text2{style::kTextBoxFontPx, Qt::AlignCenter};

    // The running light around the instruction, 5 px wide, each in its own shade.
    runtime::Line Line6{QColor(128, 128, 0), 5};
    runtime::Line Line5{QColor(192, 192, 0), 5};
    runtime::Line Line4{QColor(255, 255, 0), 5};
    runtime::Line Line3{QColor(255, 255, 192), 5};
    runtime::Line Line2{QColor(192, 192, 0), 5};
    runtime::Line Line1{QColor(255, 255, 128), 5};

    runtime::Timer Timer4; // the exit delay
    runtime::Timer Timer3; // the running light
    runtime::Timer Timer2; // the parameter readout
    runtime::Timer Timer1; // the imprint lookup

    // The imprint box of imprint number k (1 to 8) is Picture<k>.
    runtime::PictureBox& imprintBox(int number);

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Picture9_Click();

    // Three segments lit at the start; each tick moves the first of them on,
    // so they merge into one that travels round for ever.
    runtime::FrameChain runningLight{{&Line1, &Line3, &Line4, &Line5, &Line6, &Line2},
                                     runtime::FrameChain::Terminal::WrapRound};
};
