/*
 * Runs the harmonic oscillator with a damping that depends on x: calculate asks damping_at first
 * and passes the result to harmonic_value. The base class brendel_osc contributes the four-value
 * layout and the summary line, not its formula.
 */
#include "materials/terms/oscillators/kim_osc.h"

#include <array>
#include <cmath>

#include "materials/terms/oscillators/brendel_dialogs.h"
#include "materials/terms/oscillators/damp_harm_osc.h"
#include "materials/terms/real_checked.h"
#include "platform/float32.h"

namespace materials {

namespace {
constexpr std::array<term_parameter, 4> parameters{{
    {"Pos.", 1, "resonance frequency", 1000.0f, "1/cm"},
    {"Str.", 1, "oscillator strength", 500.0f, "1/cm"},
    {"Damp.", 3, "damping", 50.0f, "1/cm"},
    {"GL-switch", 3, "Gauss-Lorentz-switch", 10.0f},
}};
} // namespace

kim_osc::kim_osc() : brendel_osc(parameters)
{
    name.clear();
    info_text = name;
    type_name = kim_osc_type_name;
}

float kim_osc::damping_at(float x) const
{
    const long double w_0 = values[0], g = values[2], s = values[3];
    // With the defaults at x = 1050, q is 1 and the exponent −1/101, so the damping drops from 50
    // to about 49.5; with s = 0 it would be about 18.4.
    const long double q = checked_quotient(static_cast<long double>(x) - w_0, g);
    return platform::to_float32(g * std::exp(-(q * q) / (1 + s * s)));
}

void kim_osc::calculate(float& re, float& im, float x)
{
    harmonic_value(values[0], values[1], damping_at(x), x, re, im);
}

void kim_osc::edit(platform::form* owner)
{
    Tkim_dialog dialog(owner);
    edit_four_oscillator_parameters(dialog, *this);
}

} // namespace materials
