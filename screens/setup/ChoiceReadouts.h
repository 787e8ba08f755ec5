#pragma once

#include "Choice.h"
#include "runtime/ParameterReadout.h"

// The readouts of the test run, read through the choice at the moment of the
// tick. Before and during the dwell: load, force (its N without a space,
// 7355N) and ball diameter. After the dwell: the same with a spaced newton
// (7355 N) and the dwell time.

inline void readoutUpToDwell(const Choice& choice, runtime::TextBox& load, runtime::TextBox& force,
                             runtime::TextBox& ball) {
    runtime::readout({{load, choice.loadText(), " kg"},
                      {force, choice.forceText(), "N"},
                      {ball, choice.ballText(), " mm"}});
}

inline void readoutAfterDwell(const Choice& choice, runtime::TextBox& load, runtime::TextBox& force,
                              runtime::TextBox& ball, runtime::TextBox& dwell) {
    runtime::readout({{load, choice.loadText(), " kg"},
                      {force, choice.forceText(), " N"},
                      {ball, choice.ballText(), " mm"},
                      {dwell, choice.dwellText(), " s"}});
}
