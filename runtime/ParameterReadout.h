#pragma once

#include "TextBox.h"

#include <QString>

#include <initializer_list>

// One tick of a parameter readout: each box gets its source text followed by
// a unit suffix, in the order given. The sources are read by the caller at the
// moment of the tick, from the screens that own them. A box already showing
// its text is left alone; typed text is replaced.

namespace runtime {

struct ReadoutLine {
    TextBox& box;
    const QString& source;
    const char* suffix = "";
};

inline void readout(std::initializer_list<ReadoutLine> lines) {
    for (const ReadoutLine& line : lines) {
        line.box.rewrite(line.source, QLatin1StringView(line.suffix));
    }
}

} // namespace runtime
