/*
 * Builds the result screen and keeps it up to date. The constructor lays out the background box,
 * the eight imprint boxes, the exit button, four readouts and six line segments, then starts four
 * timers. Timer1 turns the current load, ball and dwell into an imprint number with
 * result::imprintNumber and shows that box; it never hides one. Timer2 refreshes the readouts,
 * Timer3 advances runningLight, and Timer4 shows the exit button, whose click unloads every
 * screen. All four timers start enabled, and nothing in this file disables them.
 */
#include "Form10.h"

#include "ImprintTable.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Speech.h"
#include "screens/setup/ChoiceReadouts.h"

using namespace std::chrono_literals;

// Every timer is enabled here, so the lookup, the readout and the light begin as soon as the
// screen exists, and the exit button appears after 4 s.
Form10::Form10(runtime::ScreenRuntime& runtime)
    : Screen(runtime, QStringLiteral("Form10"))
    , Timer4(*this, 4000ms, runtime::Timer::Enabled, [this] { Timer4_Timer(); })
    , Timer3(*this, 200ms, runtime::Timer::Enabled, [this] { Timer3_Timer(); })
    , Timer2(*this, 20ms, runtime::Timer::Enabled, [this] { Timer2_Timer(); })
    , Timer1(*this, 20ms, runtime::Timer::Enabled, [this] { Timer1_Timer(); }) {
    // Picture10 covers the screen; every other control is placed inside it, so their coordinates
    // are relative to Picture10.
    place(Picture10, *this, {1, -2, 1000, 750});
    place(Picture9, Picture10, {281, 37, 251, 81});
    place(Picture1, Picture10, {3, 145, 520, 420});
    place(Picture7, Picture10, {29, 157, 473, 427});
    place(Picture6, Picture10, {29, 156, 473, 433});
    place(Picture5, Picture10, {28, 159, 474, 427});
    place(Picture3, Picture10, {6, 148, 523, 408});
    place(Picture2, Picture10, {8, 150, 521, 420});
    place(Picture8, Picture10, {7, 149, 521, 421});
    place(Picture4, Picture10, {8, 150, 520, 420});
    place(Text4, Picture10, {834, 59, 80, 18});
    place(Text3, Picture10, {663, 638, 89, 22});
    place(Text1, Picture10, {703, 387, 58, 19});
    place(Text2, Picture10, {694, 298, 71, 19});
    // Down the left side, right along the bottom, up the right side, left along the top.
    place(Line1, Picture10, {104, 602, 104, 680});
    place(Line3, Picture10, {104, 680, 277, 680});
    place(Line4, Picture10, {275, 680, 440, 680});
    place(Line5, Picture10, {441, 679, 441, 602});
    place(Line6, Picture10, {441, 601, 274, 601});
    place(Line2, Picture10, {274, 601, 103, 601});
    // The imprint boxes overlap, so when two of them are visible this order decides which one
    // covers the other.
    stack({&Picture10, &Picture9, &Picture1, &Picture7, &Picture6, &Picture5, &Picture3, &Picture2,
           &Picture8, &Picture4, &Text4, &Text3, &Text1, &Text2});

    Picture10.setBackground(style::kFlatBackground);
    Picture9.setBackground(style::kFlatBackground);
    Picture9.setVisible(false);
    Picture9.onClick([this] { Picture9_Click(); });
    // All eight imprint boxes start hidden; only Timer1 ever shows one.
    for (int number = 1; number <= 8; ++number) {
        imprintBox(number).setBackground(style::kFlatBackground);
        imprintBox(number).setVisible(false);
    }
    // Line1, Line5 and Line6 stay lit at the start, and runningLight moves the lit segments from
    // there.
    for (runtime::Line* unlit : {&Line4, &Line3, &Line2}) {
        unlit->setVisible(false);
    }
    speech::describe(Picture10, speech::kResultPrompt);
    speech::name(Picture9, speech::kExit);
    for (int number = 1; number <= 8; ++number) {
        speech::describe(imprintBox(number), speech::kImprint);
    }
    // Text1 goes in as an optional fourth readout; Form6 passes only the first three.
    speech::nameReadouts(Text2, Text4, Text3, &Text1);
}

runtime::PictureBox& Form10::imprintBox(int number) {
    const std::array<runtime::PictureBox*, 8> boxes{&Picture1, &Picture2, &Picture3, &Picture4,
                                                    &Picture5, &Picture6, &Picture7, &Picture8};
    // at() throws for any number outside 1 to 8; for example, number 3 becomes index 2, which is
    // Picture3.
    return *boxes.at(static_cast<std::size_t>(number - 1));
}

// Shows the imprint of the parameters as they are now; never hides one.
void Form10::Timer1_Timer() {
    const Choice choice(runtime());
    // For example, the second load entry with the large ball and the long dwell gives 2 + 2 + 1 =
    // 5, which is Picture5.
    const auto number = result::imprintNumber(choice.load(), choice.ball(), choice.dwell());
    // With no imprint number, the boxes are left exactly as they were.
    if (number) {
        imprintBox(*number).setVisible(true);
    }
}

void Form10::Timer2_Timer() {
    readoutAfterDwell(Choice(runtime()), Text2, Text4, Text3, Text1);
}

void Form10::Timer3_Timer() {
    runningLight.step();
}

void Form10::Timer4_Timer() {
    Picture9.setVisible(true);
}

// The exit: every loaded screen, this one too, is unloaded, and the program ends.
void Form10::Picture9_Click() {
    runtime().unloadAll();
}
