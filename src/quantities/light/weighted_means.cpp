// The weighted means of the light and solar quantities, summed in single precision in table order.
#include "quantities/light/weighted_means.h"

#include "quantities/base/checked_math.h"

namespace quantities {

// Reduces the bound spectrum to one number by sampling it at the wavenumbers of a fixed table and
// adding up the weighted samples. Each object keeps only its choice of illuminant or table; the
// weights come from the shared color factors. Without bound values, compute leaves the old value.
light_quantity::light_quantity(std::string name, illuminant_index illuminant)
    : integral_quantity(std::move(name)), illuminant_(illuminant)
{
}

void light_quantity::compute()
{
    const framework::Tgeneric_y_field* field = bound_values();
    if (!field) return;
    const spectrum_reader s = spectrum_reader::of(*field);
    const color_factors& t = the_color_factors();
    float sum = 0;
    for (int k = 0; k < 41; ++k) sum += s(t.wavenumber_10nm[k]) * t.light_weights[illuminant_][k];
    value = divide(sum, t.light_weight_sums[illuminant_]);
}

solar_quantity::solar_quantity(std::string name, solar_table table)
    : integral_quantity(std::move(name)), table_(table)
{
}

float solar_weighted_sum(const spectrum_reader& s, solar_table table)
{
    const color_factors& t = the_color_factors();
    float sum = 0;
    switch (table) {
    case solar_table::din67507:
        // The sum is returned undivided, here and for EN 410, so it is a mean only as far as the
        // table's weights add up to 1.
        for (int i = 0; i < 20; ++i) sum += s(t.solar_din67507[1][i]) * t.solar_din67507[2][i];
        return stored(sum);
    case solar_table::en410:
        for (int i = 0; i < 56; ++i) sum += s(t.solar_en410[1][i]) * t.solar_en410[2][i];
        return stored(sum);
    case solar_table::parry_moon:
        for (int i = 0; i < 25; ++i) sum += s(t.moon_solar[1][i]) * t.moon_solar[2][i];
        // From index 25 on a point stands for 10 nm instead of 1 nm, hence ten times the weight.
        for (int i = 25; i < 209; ++i) sum += s(t.moon_solar[1][i]) * float(10 * t.moon_solar[2][i]);
        return divide(sum, t.moon_solar_sum);
    }
    return 0;
}

void solar_quantity::compute()
{
    const framework::Tgeneric_y_field* field = bound_values();
    if (!field) return;
    value = solar_weighted_sum(spectrum_reader::of(*field), table_);
}

} // namespace quantities
