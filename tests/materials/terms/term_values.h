// Test support of the model terms: a term's value at a wavenumber and a relative comparison of complex
// values that names the wavenumber.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "materials/core/susceptibility.h"

namespace zento_test {

using complex_value = std::complex<long double>;

inline complex_value value_of(materials::susceptibility& term, float x)
{
    float re = 0, im = 0;
    term.calculate(re, im, x);
    return {re, im};
}

/// |actual − expected| <= relative · |expected| + absolute.
inline ::testing::AssertionResult near_value(complex_value actual, complex_value expected, long double relative,
                                             long double absolute = 1e-12L)
{
    const long double error = std::abs(actual - expected);
    if (error <= relative * std::abs(expected) + absolute) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual (" << static_cast<double>(actual.real()) << ", "
                                         << static_cast<double>(actual.imag()) << "), expected ("
                                         << static_cast<double>(expected.real()) << ", "
                                         << static_cast<double>(expected.imag()) << ")";
}

/// The relative tolerance of a value rounded to 32-bit parts through a few steps.
inline constexpr long double float_steps = 2e-6L;

} // namespace zento_test
