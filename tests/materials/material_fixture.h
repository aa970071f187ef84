// Test support of the materials: a two-parameter test term (a Lorentz oscillator) registered in the
// term factory, and the object fixture with the factories filled.
#pragma once
#include <array>

#include "framework/objects/object_fixture.h"
#include "framework/complex/complex_parts.h"
#include "materials/core/table_term.h"
#include "materials/core/term_factory.h"

namespace zento_test {

inline constexpr std::array<materials::term_parameter, 3> test_oscillator_table{{
    {"Str.", 1, "strength", 1000.0f, "1/cm"},
    {"Pos.", 1, "position", 2000.0f, "1/cm"},
    {"Damp.", 2, "damping", 100.0f, "1/cm"},
}};

inline constexpr const char* test_oscillator_type = "Test oscillator";

/// ε = s² / (p² − x² − i x g), the harmonic oscillator.
class test_oscillator : public materials::table_term
{
  public:
    test_oscillator() : table_term(test_oscillator_table)
    {
        type_name = test_oscillator_type;
        name = "Osc";
    }
    void calculate(float& re, float& im, float x) override
    {
        const long double s = values[0], p = values[1], g = values[2];
        framework::complex_div_checked(static_cast<float>(s * s), 0,
                                       static_cast<float>(p * p - static_cast<long double>(x) * x),
                                       static_cast<float>(-static_cast<long double>(x) * g), re, im);
    }
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        materials::add_over_grid(*this, x, re, im);
    }
};

/// The test terms in the term factory (adding them again replaces them).
inline void register_test_terms()
{
    materials::add_term<test_oscillator>(materials::term_factory(), test_oscillator_type);
}

class material_test : public object_test
{
  protected:
    void SetUp() override
    {
        object_test::SetUp();
        register_test_terms();
    }
};

} // namespace zento_test
