/*
 * Plays the specimen placement frames and then passes control to the loading screen. Timer1 steps
 * the ten-frame chain once a second; when the chain ends, it calls handOver, which shows Form5.
 * Timer2 refreshes three readouts every 200 ms. Neither timer is disabled here.
 */
#include "Form6.h"

#include "runtime/ScreenRuntime.h"
#include "screens/Speech.h"
#include "screens/setup/ChoiceReadouts.h"

using namespace std::chrono_literals;

Form6::Form6(runtime::ScreenRuntime& runtime)
    : Screen(runtime, QStringLiteral("Form6"))
    , Timer2(*this, 200ms, runtime::Timer::Enabled, [this] { Timer2_Timer(); })
    , Timer1(*this, 1000ms, runtime::Timer::Enabled, [this] { Timer1_Timer(); }) {
    place(Text4, *this, {836, 63, 80, 18});
    place(Text3, *this, {464, 580, 89, 22});
    place(Text2, *this, {424, 96, 71, 19});
    // Picture3 is placed on the screen itself, not on Picture1, so its coordinates differ from
    // those of the other frames.
    place(Picture3, *this, {8, 227, 320, 240});
    place(Picture1, *this, {-3, -1, 1000, 750});
    // The other nine frames share one rectangle on Picture1, so showing one covers the same area
    // as the others.
    for (runtime::PictureBox* frame : {&Picture11, &Picture10, &Picture12, &Picture9, &Picture7,
                                       &Picture6, &Picture5, &Picture4, &Picture2}) {
        place(*frame, Picture1, {5, 226, 320, 240});
    }
    place(Picture8, Picture1, {64, 149, 213, 57});
    stack({&Text4, &Text3, &Text2, &Picture3, &Picture1, &Picture11, &Picture10, &Picture12,
           &Picture9, &Picture7, &Picture6, &Picture5, &Picture4, &Picture2, &Picture8});
    for (runtime::PictureBox* flat :
         {&Picture3, &Picture11, &Picture10, &Picture12, &Picture9, &Picture7, &Picture6, &Picture5,
          &Picture4, &Picture2, &Picture8}) {
        flat->setBackground(style::kFlatBackground);
        // Only frame 1 is on screen at the start.
        flat->setVisible(flat == &Picture2 || flat == &Picture8);
    }
    speech::describe(Picture1, speech::kPlacing);
    speech::describe(Picture8, speech::kPlacing);
    speech::describeFrames({&Picture2, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7,
                            &Picture9, &Picture10, &Picture11, &Picture12},
                           speech::kPlacingFrames);
    // Only three readouts are named, and no Text1 is passed, because this screen has no dwell
    // readout.
    speech::nameReadouts(Text2, Text4, Text3);
}

void Form6::Timer1_Timer() {
    frames.step();
}

// The last frame is already hidden; the loading screen opens in front. This
// timer runs on, finding no frame to move.
void Form6::handOver() {
    // The next screen is looked up by the name in kNextScreen, so that constant must match Form5's
    // registered name.
    runtime().show(QString::fromLatin1(kNextScreen));
}

void Form6::Timer2_Timer() {
    readoutUpToDwell(Choice(runtime()), Text2, Text4, Text3);
}
