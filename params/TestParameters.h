#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The value tables of the three test parameters and the rule that turns a
// parameter into its text. The parameters themselves are variables of the
// setup screens that choose them (load on the load screen, ball diameter on
// the ball screen, dwell time on the dwell screen); this header holds no
// state. Integers are signed 16-bit throughout.

namespace params {

// One load option: the test load in kgf and its force in N. The forces are
// the values printed on the load faces, not computed from the loads.
struct LoadRow {
    std::int16_t kgf;
    std::int16_t newton;
};

inline constexpr std::array<LoadRow, 5> kLoadTable{{
    {750, 7355},
    {1000, 9807},
    {1500, 14710},
    {2000, 19614},
    {3000, 29430},
}};

inline constexpr std::int16_t kBallSmallMm = 5;
inline constexpr std::int16_t kBallLargeMm = 10;

inline constexpr std::int16_t kDwellShortS = 10;
inline constexpr std::int16_t kDwellLongS = 40;

// Decimal digits with a leading minus for a negative value; no spaces, no
// leading zeros, no grouping: 14710 -> "14710".
inline QString toText(std::int16_t value) {
    return QString::number(value);
}

} // namespace params
