#include "core/Numbers.h"

#include <limits>

int RoundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(std::clamp(value, lowest, highest)));
}
