/*
 * Plays the specimen removal frames and then opens the microscope placement screen, once. Timer1
 * sets koef to 1 and steps the ten-frame chain each second. At the end of the chain, removalEnds
 * starts Timer3 and stops Timer1. Every 20 ms Timer3 shows Form8 while koef is 1, then sets it to
 * 2, so its later ticks do nothing. Timer2 refreshes all four readouts every 200 ms.
 */
#include "Form7.h"

#include "runtime/ScreenRuntime.h"
#include "screens/Speech.h"
#include "screens/setup/ChoiceReadouts.h"

using namespace std::chrono_literals;

Form7::Form7(runtime::ScreenRuntime& runtime)
    : Screen(runtime, QStringLiteral("Form7"))
    , Timer3(*this, 20ms, runtime::Timer::Disabled, [this] { Timer3_Timer(); })
    , Timer1(*this, 1000ms, runtime::Timer::Enabled, [this] { Timer1_Timer(); })
    , Timer2(*this, 200ms, runtime::Timer::Enabled, [this] { Timer2_Timer(); }) {
    // Picture3 is placed on the screen itself, while the other frames lie on Picture1.
    place(Picture3, *this, {8, 226, 320, 240});
    place(Text2, *this, {427, 97, 71, 19});
    place(Text3, *this, {467, 581, 89, 22});
    place(Text4, *this, {839, 64, 80, 18});
    place(Picture1, *this, {-1, -1, 1000, 750});
    place(Picture8, Picture1, {82, 149, 215, 57});
    place(Picture2, Picture1, {7, 224, 320, 240});
    place(Picture4, Picture1, {7, 225, 320, 240});
    place(Picture5, Picture1, {7, 224, 320, 240});
    place(Picture6, Picture1, {7, 225, 320, 240});
    place(Text1, Picture1, {418, 231, 58, 19});
    place(Picture7, Picture1, {7, 225, 320, 240});
    place(Picture9, Picture1, {7, 225, 320, 240});
    place(Picture12, Picture1, {7, 225, 320, 240});
    place(Picture10, Picture1, {7, 225, 320, 240});
    place(Picture11, Picture1, {7, 226, 320, 240});
    stack({&Picture3, &Text2, &Text3, &Text4, &Picture1, &Picture8, &Picture2, &Picture4, &Picture5,
           &Picture6, &Text1, &Picture7, &Picture9, &Picture12, &Picture10, &Picture11});
    for (runtime::PictureBox* flat :
         {&Picture3, &Picture8, &Picture2, &Picture4, &Picture5, &Picture6, &Picture7, &Picture9,
          &Picture12, &Picture10, &Picture11}) {
        flat->setBackground(style::kFlatBackground);
        // At the start only frame 1 (Picture2) and the caption (Picture8) are visible.
        flat->setVisible(flat == &Picture2 || flat == &Picture8);
    }
    speech::describe(Picture1, speech::kRemoving);
    speech::describe(Picture8, speech::kRemoving);
    speech::describeFrames({&Picture2, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7,
                            &Picture9, &Picture10, &Picture11, &Picture12},
                           speech::kRemovalFrames);
    speech::nameReadouts(Text2, Text4, Text3, &Text1);
}

void Form7::Timer1_Timer() {
    // koef is set before the step, so it is already 1 by the time the chain can reach its end and
    // start Timer3.
    koef = 1;
    frames.step();
}

// The bare anvil stays on screen; the hand-off timer takes over.
void Form7::removalEnds() {
    Timer3.setEnabled(true);
    Timer1.setEnabled(false);
}

void Form7::Timer2_Timer() {
    readoutAfterDwell(Choice(runtime()), Text2, Text4, Text3, Text1);
}

void Form7::Timer3_Timer() {
    // Timer3 is never disabled, so this guard is what limits the hand-over to a single show call.
    if (koef == 1) {
        runtime().show(QString::fromLatin1(kNextScreen));
        koef = 2;
    }
}
