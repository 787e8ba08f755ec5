/*
 * Plays the microscope placement frames and then opens the microscope view screen, once. Timer1
 * steps the seven-frame chain each second. When the chain ends, placementEnds sets stage to 2,
 * starts Timer3 and stops Timer1. Timer3 shows Form9 while stage is 2, then sets it to 3. Timer2
 * refreshes four readouts every 20 ms.
 */
#include "Form8.h"

#include "runtime/ScreenRuntime.h"
#include "screens/Speech.h"
#include "screens/setup/ChoiceReadouts.h"

using namespace std::chrono_literals;

Form8::Form8(runtime::ScreenRuntime& runtime)
    : Screen(runtime, QStringLiteral("Form8"))
    , Timer3(*this, 20ms, runtime::Timer::Disabled, [this] { Timer3_Timer(); })
    , Timer2(*this, 20ms, runtime::Timer::Enabled, [this] { Timer2_Timer(); })
    , Timer1(*this, 1000ms, runtime::Timer::Enabled, [this] { Timer1_Timer(); }) {
    place(Text4, *this, {825, 59, 80, 18});
    place(Text3, *this, {452, 572, 89, 22});
    place(Text2, *this, {406, 93, 71, 19});
    // The whole layout hangs off Picture1 at (-10, -6), so every child is shifted by that offset.
    place(Picture1, *this, {-10, -6, 1000, 750});
    for (runtime::PictureBox* frame :
         {&Picture12, &Picture9, &Picture7, &Picture6, &Picture5, &Picture4, &Picture2}) {
        // All seven frames share one rectangle, so each one shown covers the one before it.
        place(*frame, Picture1, {-2, 214, 320, 240});
    }
    place(Text1, Picture1, {409, 226, 58, 19});
    place(Picture8, Picture1, {57, 144, 209, 63});
    // Text1 lies between frames in this order, so its position here decides which frames it is
    // drawn over.
    stack({&Text4, &Text3, &Text2, &Picture1, &Picture12, &Picture9, &Picture7, &Text1, &Picture6,
           &Picture5, &Picture4, &Picture2, &Picture8});
    for (runtime::PictureBox* flat : {&Picture12, &Picture9, &Picture7, &Picture6, &Picture5,
                                      &Picture4, &Picture2, &Picture8}) {
        flat->setBackground(style::kFlatBackground);
        flat->setVisible(flat == &Picture2 || flat == &Picture8);
    }
    speech::describe(Picture1, speech::kMeasuring);
    speech::describe(Picture8, speech::kMeasuring);
    speech::describeFrames(
        {&Picture2, &Picture4, &Picture5, &Picture6, &Picture7, &Picture9, &Picture12},
        speech::kMicroscopeFrames);
    speech::nameReadouts(Text2, Text4, Text3, &Text1);
}

void Form8::Timer1_Timer() {
    frames.step();
}

// The last frame stays on screen; the hand-off timer takes over.
void Form8::placementEnds() {
    // stage is set before Timer3 starts, so the first Timer3 tick finds it at 2.
    stage = 2;
    Timer3.setEnabled(true);
    Timer1.setEnabled(false);
}

void Form8::Timer2_Timer() {
    readoutAfterDwell(Choice(runtime()), Text2, Text4, Text3, Text1);
}

void Form8::Timer3_Timer() {
    // Timer3 stays enabled after the hand-over; once stage is 3, this check makes its later ticks
    // do nothing.
    if (stage == 2) {
        runtime().show(QString::fromLatin1(kNextScreen));
        stage = 3;
    }
}
