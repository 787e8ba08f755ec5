#pragma once

#include "runtime/PictureBox.h"
#include "runtime/Screen.h"

// The title screen: the task over two photographs of the tester, and the
// start button that opens the load screen. It has no variables and no timers,
// and nothing on it changes after it is shown.

class form1 : public runtime::Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "form1";
    // The title photograph, the first thing the student sees.
    static constexpr const char* kTitlePicture = ":/assets/form1/picture1.jpg";
    explicit form1(runtime::ScreenRuntime& runtime);

    runtime::PictureBox Picture1{kTitlePicture};
    runtime::PictureBox Picture2{":/assets/form1/picture2.jpg"};

private:
    void Picture2_Click();
};
