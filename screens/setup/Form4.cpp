/*
 * Builds the dwell time screen. Two options set vreme to the short or the long dwell, Next fixes
 * vreme1 and opens Form6, and a 20 ms timer shows load, force and ball with their units.
 */
#include "Form4.h"

#include "Choice.h"
#include "params/TestParameters.h"
#include "runtime/ParameterReadout.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Speech.h"

using namespace std::chrono_literals;

Form4::Form4(runtime::ScreenRuntime& runtime)
    : Screen(runtime, QStringLiteral("Form4"))
    , Timer1(*this, 20ms, runtime::Timer::Enabled, [this] { Timer1_Timer(); }) {
    place(Option3, *this, {168, 405, 62, 29});
    place(Text3, *this, {834, 61, 80, 18});
    place(Text2, *this, {463, 574, 89, 22});
    place(Text1, *this, {404, 96, 71, 19});
    place(Picture1, *this, {0, -1, 1000, 750});
    place(Picture2, Picture1, {624, 644, 211, 32});
    // Option1 is a child of the background while Option3 sits on the screen itself; that split is
    // what puts them in separate groups.
    place(Option1, Picture1, {166, 340, 62, 29});
    stack({&Option3, &Text3, &Text2, &Text1, &Picture1, &Picture2, &Option1});
    // Next stays hidden until a dwell is chosen, so vreme1 is never fixed from vreme = 0.
    Picture2.hide();

    Option1.onClick([this] { Option1_Click(); });
    Option3.onClick([this] { Option3_Click(); });
    Picture2.onClick([this] { Picture2_Click(); });
    tabOrder({&Option1, &Option3, &Picture2});
    speech::describe(Picture1, speech::kDwellPrompt);
    speech::name(Picture2, speech::kNext);
    speech::nameReadouts(Text1, Text3, Text2);
}

void Form4::Option1_Click() {
    vreme = params::kDwellShortS;
    Picture2.show();
}

void Form4::Option3_Click() {
    // Whichever option is clicked last sets vreme, even while both show as selected.
    vreme = params::kDwellLongS;
    Picture2.show();
}

void Form4::Picture2_Click() {
    // vreme1 keeps the text from the last Next click until Next is clicked again.
    vreme1 = params::toText(vreme);
    runtime().show(QString::fromLatin1(kNextScreen));
}

// The force carries its unit without a space on this screen: 7355N.
void Form4::Timer1_Timer() {
    // A fresh Choice each tick re-reads Form2 and Form3, so the readout follows values fixed there
    // again.
    const Choice choice(runtime());
    runtime::readout({{Text1, choice.loadText(), " kg"},
                      {Text3, choice.forceText(), "N"},
                      {Text2, choice.ballText(), " mm"}});
}
