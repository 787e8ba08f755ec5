/*
 * Builds the title screen: a full background with the start button placed inside it. Clicking the
 * button opens Form2. Its window caption differs from its class name.
 */
#include "form1.h"

#include "runtime/ScreenRuntime.h"
#include "screens/Speech.h"

form1::form1(runtime::ScreenRuntime& runtime)
    : Screen(runtime, QStringLiteral("Virtual Test")) {
    place(Picture1, *this, {0, 0, 1000, 750});
    place(Picture2, Picture1, {272, 583, 161, 33});
    stack({&Picture1, &Picture2});
    Picture2.onClick([this] { Picture2_Click(); });
    speech::describe(Picture1, speech::kTitleTask);
    speech::name(Picture2, speech::kStart);
}

void form1::Picture2_Click() {
    runtime().show(QStringLiteral("Form2"));
}
