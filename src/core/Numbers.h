#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

// Nearest integer, halves to the even neighbour; NaN gives 0 and the result saturates.
int RoundHalfEven(double value);

// The values a number may take, both ends included.
template <typename T> struct ValueRange {
    T Low;
    T High;
};

// The number brought into the range; NaN counts as the low end.
template <typename T> T InRange(T value, ValueRange<T> range) {
    if constexpr (std::is_floating_point_v<T>)
        if (std::isnan(value))
            return range.Low;
    return std::clamp(value, range.Low, range.High);
}
