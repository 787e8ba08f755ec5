#pragma once

#include "runtime/FrameChain.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"
#include "runtime/Style.h"
#include "runtime/TextBox.h"
#include "runtime/Timer.h"

// The specimen placement screen, the first of the test run. Under the caption
// "ПОСТАВЯНЕ НА ПРОБНОТО ТЯЛО" it plays ten photographs, one a second, of the
// specimen being set on the anvil and raised to the indenter, then hides the
// last one and opens the loading screen. Its readout repeats load, force and
// ball diameter. It has no buttons and no variables; the student cannot
// change its course. Frame 2 lies directly on the screen, so it is drawn 3 px
// right of and 1 px below its neighbours, and its dwell callout stays empty.

class Form6 : public runtime::Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "Form6";
    static constexpr const char* kNextScreen = "Form5";
    explicit Form6(runtime::ScreenRuntime& runtime);

    runtime::TextBox Text4{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text3{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text2{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::PictureBox Picture3{":/assets/form6/picture3.jpg"};
    runtime::PictureBox Picture1{":/assets/form6/picture1.jpg"};
    runtime::PictureBox Picture11{":/assets/form6/picture11.jpg"};
    runtime::PictureBox Picture10{":/assets/form6/picture10.jpg"};
    runtime::Timer Timer2;
    runtime::PictureBox Picture12{":/assets/form6/picture12.jpg"};
    runtime::PictureBox Picture9{":/assets/form6/picture9.jpg"};
    runtime::PictureBox Picture7{":/assets/form6/picture7.jpg"};
    runtime::Timer Timer1;
    runtime::PictureBox Picture6{":/assets/form6/picture6.jpg"};
    runtime::PictureBox Picture5{":/assets/form6/picture5.jpg"};
    runtime::PictureBox Picture4{":/assets/form6/picture4.jpg"};
    runtime::PictureBox Picture2{":/assets/form6/picture2.jpg"};
    runtime::PictureBox Picture8{":/assets/form6/picture8.jpg"};

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void handOver();

    // The ten frames in playing order; at the end the loading screen takes over.
    runtime::FrameChain frames{{&Picture2, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7,
                                &Picture9, &Picture10, &Picture11, &Picture12},
                               runtime::FrameChain::Terminal::HandOver,
                               [this] { handOver(); }};
};
