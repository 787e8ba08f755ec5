/*
 * Builds the load screen: five option buttons, a full background, a hidden Next button and two
 * patch images. An option click stores the kgf and newton values of its row of the load table and
 * reveals Next. Clicking another option before Next simply overwrites t and n. Next turns t and n
 * into the texts tt and nn and opens Form3.
 */
#include "Form2.h"

#include "params/TestParameters.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Speech.h"

#include <array>

Form2::Form2(runtime::ScreenRuntime& runtime)
    : Screen(runtime, QStringLiteral("Form2")) {
    place(Option1, *this, {112, 318, 17, 46});
    place(Option5, *this, {112, 616, 17, 46});
    place(Option4, *this, {112, 541, 17, 46});
    place(Option3, *this, {112, 467, 17, 46});
    place(Option2, *this, {113, 392, 17, 46});
    // The background sits at (-1, -1), so picture pixel (x, y) appears at client (x - 1, y - 1).
    place(Picture1, *this, {-1, -1, 1000, 750});
    place(Picture2, Picture1, {615, 647, 209, 33});
    // Both patches are children of the background and are placed in its pixel coordinates.
    place(Image2, Picture1, {260, 404, 11, 17});
    place(Image1, Picture1, {269, 403, 13, 21});
    stack(
        {&Option1, &Option5, &Option4, &Option3, &Option2, &Picture1, &Picture2, &Image2, &Image1});
    // Next stays hidden until an option is chosen, so it cannot fix tt and nn while t and n are
    // still 0.
    Picture2.hide();

    Option1.onClick([this] { Option1_Click(); });
    Option2.onClick([this] { Option2_Click(); });
    Option3.onClick([this] { Option3_Click(); });
    Option4.onClick([this] { Option4_Click(); });
    Option5.onClick([this] { Option5_Click(); });
    Picture2.onClick([this] { Picture2_Click(); });
    tabOrder({&Option1, &Option2, &Option3, &Option4, &Option5, &Picture2});
    speech::describe(Picture1, speech::kLoadPrompt);
    // Option1 to Option5 are named from rows 0 to 4 of kLoadFaces, the same rows their handlers
    // pass to choose.
    const std::array options{&Option1, &Option2, &Option3, &Option4, &Option5};
    for (std::size_t row = 0; row < options.size(); ++row) {
        speech::name(*options[row], speech::kLoadFaces[row]);
    }
    speech::name(Picture2, speech::kNext);
}

// Sets the load and force of one row of the load table, then offers Next.
void Form2::choose(int row) {
    // row must lie within kLoadTable; the five handlers pass only 0 to 4.
    t = params::kLoadTable[static_cast<std::size_t>(row)].kgf;
    n = params::kLoadTable[static_cast<std::size_t>(row)].newton;
    Picture2.show();
}

void Form2::Option1_Click() {
    choose(0);
}

void Form2::Option2_Click() {
    choose(1);
}

void Form2::Option3_Click() {
    choose(2);
}

void Form2::Option4_Click() {
    choose(3);
}

void Form2::Option5_Click() {
    choose(4);
}

void Form2::Picture2_Click() {
    // The texts change only here. Later screens therefore see the values as of the last Next
    // click, even if an option is changed afterwards.
    tt = params::toText(t);
    nn = params::toText(n);
    runtime().show(QStringLiteral("Form3"));
}
