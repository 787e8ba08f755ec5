/*
 * Builds the microscope view screen: a full-size background with a caption, seven eyepiece frames
 * sharing one spot, and four readouts. A one-second timer steps the frame chain declared in the
 * header, and a 20 ms timer rewrites the readouts from the current choice.
 */
#include "Form9.h"

#include "runtime/ScreenRuntime.h"
#include "screens/Speech.h"
#include "screens/setup/ChoiceReadouts.h"

using namespace std::chrono_literals;

Form9::Form9(runtime::ScreenRuntime& runtime)
    : Screen(runtime, QStringLiteral("Form9"))
    , Timer1(*this, 1000ms, runtime::Timer::Enabled, [this] { Timer1_Timer(); })
    , Timer2(*this, 20ms, runtime::Timer::Enabled, [this] { Timer2_Timer(); }) {
    place(Text2, *this, {427, 97, 71, 19});
    place(Text3, *this, {467, 581, 89, 22});
    place(Text4, *this, {839, 64, 80, 18});
    place(Picture1, *this, {0, 0, 1000, 750});
    place(Picture8, Picture1, {67, 150, 209, 63});
    for (runtime::PictureBox* frame :
         {&Picture2, &Picture4, &Picture5, &Picture6, &Picture7, &Picture9, &Picture12}) {
        // All seven frames share one rectangle inside the background, so whichever frame is
        // visible takes the same place on screen.
        place(*frame, Picture1, {9, 220, 320, 240});
    }
    place(Text1, Picture1, {419, 232, 58, 19});
    stack({&Text2, &Text3, &Text4, &Picture1, &Picture8, &Picture2, &Picture4, &Picture5, &Picture6,
           &Text1, &Picture7, &Picture9, &Picture12});
    for (runtime::PictureBox* flat : {&Picture8, &Picture2, &Picture4, &Picture5, &Picture6,
                                      &Picture7, &Picture9, &Picture12}) {
        flat->setBackground(style::kFlatBackground);
        // Only the caption and the first frame start visible; the later frames stay hidden until
        // the frame chain reaches them.
        flat->setVisible(flat == &Picture2 || flat == &Picture8);
    }
    speech::describe(Picture1, speech::kMeasuring);
    speech::describe(Picture8, speech::kMeasuring);
    speech::describeFrames(
        {&Picture2, &Picture4, &Picture5, &Picture6, &Picture7, &Picture9, &Picture12},
        speech::kEyepieceFrames);
    speech::nameReadouts(Text2, Text4, Text3, &Text1);
}

void Form9::Timer1_Timer() {
    // Each tick advances the chain by one frame; at the chain's end it calls handOver.
    frames.step();
}

// The view through the eyepiece is already hidden; the result screen opens.
void Form9::handOver() {
    runtime().show(QString::fromLatin1(kNextScreen));
}

void Form9::Timer2_Timer() {
    // The Choice argument selects the overload from ChoiceReadouts.h, which writes a spaced N and
    // adds the dwell time. The temporary Choice only refers to the runtime, so each tick re-reads
    // the setup screens.
    readoutAfterDwell(Choice(runtime()), Text2, Text4, Text3, Text1);
}
