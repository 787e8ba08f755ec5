/*
 * Plays the loading frames, then counts the dwell. Timer1 steps the five-frame chain every 1.5 s.
 * When the chain ends, it calls loadingEnds, which reads the dwell time into a, sets step to a
 * tenth of a, stops Timer1 and starts Timer3. Every 2 s Timer3 adds step to counter while counter
 * is below a; once it is not, Timer3 shows Form7 and disables itself. Timer2 refreshes the
 * readouts every 20 ms throughout.
 */
#include "Form5.h"

#include "params/TestParameters.h"
#include "runtime/Int16.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Speech.h"
#include "screens/setup/ChoiceReadouts.h"

using namespace std::chrono_literals;

// Timer3 stays disabled until loadingEnds starts it, so the count cannot begin during the loading
// frames.
Form5::Form5(runtime::ScreenRuntime& runtime)
    : Screen(runtime, QStringLiteral("Form5"))
    , Timer3(*this, 2000ms, runtime::Timer::Disabled, [this] { Timer3_Timer(); })
    , Timer2(*this, 20ms, runtime::Timer::Enabled, [this] { Timer2_Timer(); })
    , Timer1(*this, 1500ms, runtime::Timer::Enabled, [this] { Timer1_Timer(); }) {
    place(Picture3, *this, {18, 224, 342, 253});
    place(Text4, *this, {834, 62, 80, 18});
    place(Text3, *this, {462, 579, 89, 22});
    place(Text2, *this, {422, 95, 71, 19});
    place(Picture1, *this, {-2, -1, 1000, 750});
    place(Picture8, Picture1, {65, 172, 216, 34});
    place(Picture7, Picture1, {60, 173, 233, 33});
    // These four frames share one rectangle on Picture1, while Picture3 sits on the screen itself
    // at x = 18 rather than 16.
    for (runtime::PictureBox* frame : {&Picture2, &Picture4, &Picture5, &Picture6}) {
        place(*frame, Picture1, {16, 223, 342, 253});
    }
    place(Text1, Picture1, {417, 231, 58, 19});
    stack({&Picture3, &Text4, &Text3, &Text2, &Picture1, &Picture8, &Picture7, &Picture2, &Picture4,
           &Picture5, &Picture6, &Text1});
    for (runtime::PictureBox* flat :
         {&Picture3, &Picture8, &Picture7, &Picture2, &Picture4, &Picture5, &Picture6}) {
        flat->setBackground(style::kFlatBackground);
        // Frame 1 under the loading caption at the start.
        flat->setVisible(flat == &Picture2 || flat == &Picture7);
    }
    speech::describe(Picture1, speech::kLoading);
    speech::describe(Picture7, speech::kLoading);
    speech::describe(Picture8, speech::kHolding);
    speech::describeFrames({&Picture2, &Picture3, &Picture4, &Picture5, &Picture6},
                           speech::kLoadingFrames);
    speech::nameReadouts(Text2, Text4, Text3, &Text1);
}

void Form5::Timer1_Timer() {
    frames.step();
}

// Frame 5 stays on screen; the caption turns to holding and the count begins,
// towards the dwell time the dwell screen holds now.
void Form5::loadingEnds() {
    Picture7.hide();
    Picture8.show();
    a = Choice(runtime()).dwell();
    // For example, a dwell of 40 s gives a step of 4, so ten ticks show 4, 8 and so on up to 40 s,
    // and the eleventh tick hands over. A dwell of 0 hands over on the first tick.
    step = runtime::divideHalfToEven(a, 10);
    counter = 0;
    Timer3.setEnabled(true);
    Timer1.setEnabled(false);
}

void Form5::Timer2_Timer() {
    readoutUpToDwell(Choice(runtime()), Text2, Text4, Text3);
}

void Form5::Timer3_Timer() {
    if (counter < a) {
        // The sum is checked because counter and step are 16-bit values.
        const auto sum = runtime::checkedAdd(counter, step);
        if (!sum) {
            // On overflow, counter is left unchanged and the method returns.
            runtime().runtimeError(
                QStringLiteral("Virtual Test: run-time error: overflow in the dwell counter "
                               "(%1 + %2 does not fit a 16-bit integer); the program ends.")
                    .arg(counter)
                    .arg(step));
            return;
        }
        counter = *sum;
        counterText = params::toText(counter);
        Text1.setText(counterText + QStringLiteral(" s"));
        return;
    }
    // The next screen is opened first, and then this timer stops, so the hand-over happens only
    // once.
    runtime().show(QString::fromLatin1(kNextScreen));
    Timer3.setEnabled(false);
}
