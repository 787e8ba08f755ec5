#pragma once

#include "runtime/OptionButton.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"
#include "runtime/TextBox.h"
#include "runtime/Timer.h"

#include <cstdint>

// The dwell time screen: options for 10 s and 40 s; the Next button, shown
// after the first choice, fixes the dwell time's text and opens the first
// screen of the test run. The two options lie in different containers, so
// each is a group of its own: both can show selected, and vreme holds the
// value of the option clicked last. Its readout repeats load, force and ball
// diameter with their units. Owns vreme and vreme1 for the whole run.

class Form4 : public runtime::Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "Form4";
    static constexpr const char* kNextScreen = "Form6";
    explicit Form4(runtime::ScreenRuntime& runtime);

    std::int16_t vreme = 0; // dwell time under load, s
    QString vreme1;         // text of vreme, fixed by the Next button

    runtime::PictureBox Picture1{":/assets/form4/picture1.jpg"};
    runtime::OptionButton Option3{QStringLiteral("40 s")};
    runtime::TextBox Text3{13, Qt::AlignCenter};
    runtime::TextBox Text2{13, Qt::AlignCenter};
    runtime::TextBox Text1{13, Qt::AlignCenter};
    runtime::PictureBox Picture2{":/assets/form2/picture2.jpg"};
    runtime::OptionButton Option1{QStringLiteral("10 s")};
    runtime::Timer Timer1;

private:
    void Option1_Click();
    void Option3_Click();
    void Picture2_Click();
    void Timer1_Timer();
};
