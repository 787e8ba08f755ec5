/*
 * Builds the ball diameter screen. Two options set d to the small or the large ball, Next fixes dd
 * and opens Form4, and a 10 ms timer copies the load and force texts into two readouts.
 */
#include "Form3.h"

#include "Choice.h"
#include "params/TestParameters.h"
#include "runtime/ParameterReadout.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Speech.h"

using namespace std::chrono_literals;

Form3::Form3(runtime::ScreenRuntime& runtime)
    : Screen(runtime, QStringLiteral("Form3"))
    , Timer1(*this, 10ms, runtime::Timer::Enabled, [this] { Timer1_Timer(); }) {
    place(Option4, *this, {199, 490, 81, 41});
    place(Option3, *this, {198, 402, 80, 41});
    place(Picture1, *this, {-2, -1, 1000, 750});
    place(Picture2, Picture1, {614, 655, 217, 33});
    place(Text2, Picture1, {542, 47, 49, 19});
    place(Text1, Picture1, {550, 23, 33, 19});
    stack({&Option4, &Option3, &Picture1, &Picture2, &Text2, &Text1});
    // Next stays hidden until a ball is chosen, so it cannot fix dd while d is still 0.
    Picture2.hide();

    Option3.onClick([this] { Option3_Click(); });
    Option4.onClick([this] { Option4_Click(); });
    Picture2.onClick([this] { Picture2_Click(); });
    tabOrder({&Option3, &Option4, &Picture2});
    speech::describe(Picture1, speech::kBallPrompt);
    speech::name(Picture2, speech::kNext);
    speech::name(Text1, speech::kLoad);
    speech::name(Text2, speech::kForce);
}

void Form3::Option3_Click() {
    d = params::kBallSmallMm;
    Picture2.show();
}

void Form3::Option4_Click() {
    d = params::kBallLargeMm;
    Picture2.show();
}

void Form3::Picture2_Click() {
    // dd changes only here. If the other ball is chosen later, d changes but dd keeps the old text
    // until Next is clicked again.
    dd = params::toText(d);
    runtime().show(QStringLiteral("Form4"));
}

// The load and force as bare numbers: the callout prints kg and N itself.
void Form3::Timer1_Timer() {
    // Reading through a fresh Choice each tick means a load fixed again on Form2 shows here within
    // one tick, with no unit added.
    const Choice choice(runtime());
    runtime::readout({{Text1, choice.loadText()}, {Text2, choice.forceText()}});
}
