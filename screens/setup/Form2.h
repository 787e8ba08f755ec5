#pragma once

#include "runtime/ImageBox.h"
#include "runtime/OptionButton.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"

#include <cstdint>

// The load screen: five options beside the load faces of the artwork choose
// the test load and its force; the Next button, shown after the first choice,
// fixes their texts and opens the ball diameter screen. Owns t, n, tt and nn
// for the whole run. Two small patches over face 2 turn its printed force into
// 9 807 N.

class Form2 : public runtime::Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "Form2";
    explicit Form2(runtime::ScreenRuntime& runtime);

    std::int16_t t = 0; // test load, kgf
    QString tt;         // text of t, fixed by the Next button
    QString nn;         // text of n, fixed by the Next button

    runtime::PictureBox Picture1{":/assets/form2/picture1.jpg"};
    runtime::OptionButton Option1;
    runtime::OptionButton Option5;
    runtime::OptionButton Option4;
    runtime::OptionButton Option3;
    runtime::OptionButton Option2;
    runtime::PictureBox Picture2{":/assets/form2/picture2.jpg"};
    runtime::ImageBox Image2{":/assets/form2/image2.jpg"};
    runtime::ImageBox Image1{":/assets/form2/image1.jpg"};

private:
    void choose(int row);
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Picture2_Click();

    std::int16_t n = 0; // test force, N; read only here
};
