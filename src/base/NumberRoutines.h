#pragma once
// Number routines shared by both programs. The templates take one arithmetic type for all their
// operands; mixing types is a compile error, so a caller picks the type instead of a silent
// conversion picking it.
#include <QtGlobal>

#include <concepts>
#include <limits>
#include <type_traits>

namespace tabrino {

template <typename T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// A - Tolerance <= B <= A + Tolerance. A negative Tolerance admits nothing. For integers the
// bounds saturate at the type's limits instead of overflowing.
template <Number T> constexpr bool WithinTolerance(T Tolerance, T A, T B) {
    if constexpr (std::is_floating_point_v<T>) {
        return A - Tolerance <= B && B <= A + Tolerance;
    } else {
        if constexpr (std::is_signed_v<T>) {
            if (Tolerance < 0) return false;
        }
        T low{};
        T high{};
        if (__builtin_sub_overflow(A, Tolerance, &low)) low = std::numeric_limits<T>::min();
        if (__builtin_add_overflow(A, Tolerance, &high)) high = std::numeric_limits<T>::max();
        return low <= B && B <= high;
    }
}

// Percent / 100 x Value, truncated toward zero, computed exactly (PercentOf(29, 100) is 29, where
// floating point would give 28). A result beyond the range of qint64 saturates at its limits.
qint64 PercentOf(qint64 Percent, qint64 Value);

// 2 when A equals B, 0 when A is greater, 1 when A is smaller. Values that do not compare
// (a NaN) are neither equal nor greater and give 1.
template <Number T> constexpr int CompareNumbers(T A, T B) {
    if (A == B) return 2;
    if (A > B) return 0;
    return 1;
}

// Raises X to Min when below it, then lowers it to Max when above it: when Min > Max the result
// is Max. Min and Max take X's type.
template <Number T>
constexpr void ClampValue(T& X, std::type_identity_t<T> Min, std::type_identity_t<T> Max) {
    if (X < Min) X = Min;
    if (X > Max) X = Max;
}

} // namespace tabrino
