#pragma once

#include <QString>

#include <cstdint>

namespace runtime {
class ScreenRuntime;
}

// The student's choice as every later screen reads it: the test load, its
// force, the ball diameter and the dwell time, as integers and as the texts
// the Next buttons fixed. Each read goes live to the setup screen that owns
// the value at that moment, so a value chosen again on a screen brought back
// to the front is read as it is now. A read of a screen never shown loads it
// without showing it, as any reference to a screen does. The view owns
// nothing and writes nothing.

class Choice {
public:
    explicit Choice(runtime::ScreenRuntime& runtime)
        : screens(runtime) {}

    std::int16_t load() const;  // t, kgf
    std::int16_t ball() const;  // d, mm
    std::int16_t dwell() const; // vreme, s

    const QString& loadText() const;  // tt
    const QString& forceText() const; // nn
    const QString& ballText() const;  // dd
    const QString& dwellText() const; // vreme1

private:
    runtime::ScreenRuntime& screens;
};
