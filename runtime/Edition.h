#pragma once

#include <QStringView>

#include <optional>

// The editions of the lab: the same screens, lettered in Bulgarian (the
// original, and the default) or in English. An edition is only a choice of
// pictures; the picture store turns a picture's name into the edition's twin.
// Nothing else in the program knows which edition it shows.

namespace runtime {

enum class Edition { Bulgarian, English };

// The edition a language code names ("bg", "en"); none for any other code.
inline std::optional<Edition> editionFor(QStringView code) {
    if (code == u"bg") {
        return Edition::Bulgarian;
    }
    if (code == u"en") {
        return Edition::English;
    }
    return std::nullopt;
}

} // namespace runtime
