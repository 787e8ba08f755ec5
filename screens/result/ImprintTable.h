#pragma once

#include "params/TestParameters.h"

#include <cstdint>
#include <optional>

// Which of the eight imprint photographs a test leaves: the load's step (1 to 5
// for 750 to 3000 kgf), plus 2 for the 10 mm ball, plus 1 for the 40 s dwell.
// A value the setup screens do not offer (a load never chosen is 0) has no
// imprint; that is not an error, the result screen then shows none.

namespace result {

inline std::optional<int> imprintNumber(std::int16_t t, std::int16_t d, std::int16_t vreme) {
    int number = 0;
    for (std::size_t step = 0; step < params::kLoadTable.size(); ++step) {
        if (t == params::kLoadTable[step].kgf) {
            number = static_cast<int>(step) + 1;
            break;
        }
    }
    if (number == 0) {
        return std::nullopt;
    }
    if (d == params::kBallLargeMm) {
        number += 2;
    } else if (d != params::kBallSmallMm) {
        return std::nullopt;
    }
    if (vreme == params::kDwellLongS) {
        number += 1;
    } else if (vreme != params::kDwellShortS) {
        return std::nullopt;
    }
    return number;
}

} // namespace result
