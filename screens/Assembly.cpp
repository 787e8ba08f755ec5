/*
 * Makes the ten screens known to the runtime by name and factory, and sets the application's
 * widget style and accessibility.
 */
#include "Assembly.h"

#include "result/Form10.h"
#include "run/Form5.h"
#include "run/Form6.h"
#include "run/Form7.h"
#include "run/Form8.h"
#include "run/Form9.h"
#include "runtime/Accessible.h"
#include "runtime/ScreenRuntime.h"
#include "setup/Form2.h"
#include "setup/Form3.h"
#include "setup/Form4.h"
#include "setup/form1.h"

#include <QApplication>

namespace assembly {

void addScreens(runtime::ScreenRuntime& runtime) {
    runtime.add<form1>();
    runtime.add<Form2>();
    runtime.add<Form3>();
    runtime.add<Form4>();
    // The order here does not affect lookup: the runtime keys factories by name in a map.
    runtime.add<Form6>();
    runtime.add<Form5>();
    runtime.add<Form7>();
    runtime.add<Form8>();
    runtime.add<Form9>();
    runtime.add<Form10>();
}

void applyLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    runtime::installAccessibility();
}

} // namespace assembly
