#pragma once

#include <cstdint>
#include <optional>

// The arithmetic of the screens' signed 16-bit integers. A sum that leaves
// the 16-bit range is an overflow, reported as no value, never wrapped round;
// the caller turns it into the runtime's run-time error. Nothing here reports
// or ends anything itself.

namespace runtime {

inline std::optional<std::int16_t> checkedAdd(std::int16_t a, std::int16_t b) {
    const int sum = int{a} + int{b};
    if (sum < INT16_MIN || sum > INT16_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(sum);
}

// a / divisor taken to the nearest integer, an exact half going to the even
// neighbour (15 / 10 -> 2, 25 / 10 -> 2, -15 / 10 -> -2). divisor > 0.
inline std::int16_t divideHalfToEven(std::int16_t a, int divisor) {
    int quotient = a / divisor; // truncates toward zero
    const int twiceRest = 2 * (a % divisor);
    const int away = a < 0 ? -1 : 1;
    if (twiceRest * away > divisor || (twiceRest * away == divisor && quotient % 2 != 0)) {
        quotient += away;
    }
    return static_cast<std::int16_t>(quotient);
}

} // namespace runtime
