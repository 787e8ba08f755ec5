#pragma once

#include "runtime/ParameterReadout.h"
#include "runtime/ScreenRuntime.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"

// The readout of the screens after the dwell: load, force (with a space
// before the N, unlike the screens before), ball diameter and dwell time, read
// from the setup screens that own them at the moment of the tick.

inline void readoutAfterDwell(runtime::ScreenRuntime& screens, runtime::TextBox& load,
                              runtime::TextBox& force, runtime::TextBox& ball,
                              runtime::TextBox& dwell) {
    const Form2& form2 = screens.screen<Form2>();
    const Form3& form3 = screens.screen<Form3>();
    const Form4& form4 = screens.screen<Form4>();
    runtime::readout({{load, form2.tt, " kg"},
                      {force, form2.nn, " N"},
                      {ball, form3.dd, " mm"},
                      {dwell, form4.vreme1, " s"}});
}
