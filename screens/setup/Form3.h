#pragma once

#include "runtime/OptionButton.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"
#include "runtime/TextBox.h"
#include "runtime/Timer.h"

#include <cstdint>

// The ball diameter screen: two options choose a 5 or 10 mm ball; the Next
// button, shown after the first choice, fixes the diameter's text and opens
// the dwell time screen. Its readout repeats the chosen load and force as bare
// numbers (the artwork prints the units). Owns d and dd for the whole run.

class Form3 : public runtime::Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "Form3";
    explicit Form3(runtime::ScreenRuntime& runtime);

    std::int16_t d = 0; // ball diameter, mm
    QString dd;         // text of d, fixed by the Next button

    runtime::PictureBox Picture1{":/assets/form3/picture1.jpg"};
    runtime::OptionButton Option4{QStringLiteral("10 mm")};
    runtime::OptionButton Option3{QStringLiteral("5 mm")};
    runtime::PictureBox Picture2{":/assets/form2/picture2.jpg"};
    runtime::TextBox Text2{13, Qt::AlignLeft | Qt::AlignVCenter};
    runtime::TextBox Text1{13, Qt::AlignLeft | Qt::AlignVCenter};
    runtime::Timer Timer1;

private:
    void Option3_Click();
    void Option4_Click();
    void Picture2_Click();
    void Timer1_Timer();
};
