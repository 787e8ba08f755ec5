#pragma once

#include "Typeface.h"

#include <QString>

namespace art {

// The four Liberation Sans faces the artwork is lettered in, read from the repository's
// font folder (never from the system, so every machine letters alike).
struct Fonts {
    Typeface regular;
    Typeface bold;
    Typeface italic;
    Typeface boldItalic;

    // Throws std::runtime_error naming the file that is missing or unusable.
    static Fonts load(const QString& fontDir);
};

} // namespace art
