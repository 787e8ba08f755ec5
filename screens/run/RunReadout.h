#pragma once

#include "runtime/ParameterReadout.h"
#include "runtime/ScreenRuntime.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"

// The readouts of the test run, read from the setup screens that own the
// texts at the moment of the tick. Before and during the dwell: load, force
// (its N without a space, 7355N) and ball diameter. After the dwell: the same
// with a spaced newton (7355 N) and the dwell time.

inline void readoutUpToDwell(runtime::ScreenRuntime& screens, runtime::TextBox& load,
                             runtime::TextBox& force, runtime::TextBox& ball) {
    const Form2& form2 = screens.screen<Form2>();
    const Form3& form3 = screens.screen<Form3>();
    runtime::readout({{load, form2.tt, " kg"}, {force, form2.nn, "N"}, {ball, form3.dd, " mm"}});
}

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
