#pragma once

#include "runtime/FrameChain.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"
#include "runtime/Style.h"
#include "runtime/TextBox.h"
#include "runtime/Timer.h"

#include <cstdint>

// The loading and dwell screen. Loading: under "НАТОВАРВАНЕ" five close-ups
// of the indenter pressing on the specimen play at 1.5 s. Holding: the
// caption becomes "ЗАДЪРЖАНЕ", the last close-up stays, and the dwell counter
// counts a tenth of the dwell time every 2 s, so that after ten counts it
// shows the dwell time chosen on the dwell screen, whatever its length; one
// count later the specimen removal screen opens. The counter shows the
// nominal dwell time, not elapsed seconds. Its readout repeats load, force
// and ball diameter and leaves the counter alone. The student cannot change
// its course; frame 2 lies directly on the screen, 2 px right of and 1 px
// below its neighbours.

class Form5 : public runtime::Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "Form5";
    static constexpr const char* kNextScreen = "Form7";
    explicit Form5(runtime::ScreenRuntime& runtime);

    std::int16_t a = 0; // the dwell time to count to, s; taken when loading ends

    runtime::PictureBox Picture3{":/assets/form5/picture3.jpg"};
    runtime::TextBox Text4{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text3{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::TextBox Text2{style::kTextBoxFontPx, Qt::AlignCenter};
    runtime::PictureBox Picture1{":/assets/form6/picture1.jpg"};
    runtime::PictureBox Picture8{":/assets/form5/picture8.jpg"};
    runtime::Timer Timer3;
    runtime::PictureBox Picture7{":/assets/form5/picture7.jpg"};
    runtime::Timer Timer2;
    runtime::PictureBox Picture2{":/assets/form5/picture2.jpg"};
    runtime::PictureBox Picture4{":/assets/form5/picture4.jpg"};
    runtime::PictureBox Picture5{":/assets/form5/picture5.jpg"};
    runtime::PictureBox Picture6{":/assets/form5/picture6.jpg"};
    runtime::Timer Timer1;
    runtime::TextBox Text1{style::kCounterFontPx, Qt::AlignCenter};

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void loadingEnds();

    std::int16_t step = 0;    // seconds added per count
    std::int16_t counter = 0; // seconds counted so far
    QString counterText;      // text of counter

    // The five loading frames; the last one stays while the dwell is counted.
    runtime::FrameChain frames{{&Picture2, &Picture3, &Picture4, &Picture5, &Picture6},
                               runtime::FrameChain::Terminal::HoldAndContinue,
                               [this] { loadingEnds(); }};
};
