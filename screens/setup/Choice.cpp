/*
 * Each accessor looks up the setup screen that owns its value at call time and returns that
 * screen's field. The text accessors return references to the screens' QString members, not
 * copies, so a later Next click shows through a reference already held.
 */
#include "Choice.h"

#include "Form2.h"
#include "Form3.h"
#include "Form4.h"
#include "runtime/ScreenRuntime.h"

std::int16_t Choice::load() const {
    return screens.screen<Form2>().t;
}

std::int16_t Choice::ball() const {
    return screens.screen<Form3>().d;
}

std::int16_t Choice::dwell() const {
    return screens.screen<Form4>().vreme;
}

const QString& Choice::loadText() const {
    return screens.screen<Form2>().tt;
}

const QString& Choice::forceText() const {
    return screens.screen<Form2>().nn;
}

const QString& Choice::ballText() const {
    return screens.screen<Form3>().dd;
}

const QString& Choice::dwellText() const {
    return screens.screen<Form4>().vreme1;
}
