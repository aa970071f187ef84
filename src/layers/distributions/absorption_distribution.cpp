#include "layers/distributions/absorption_distribution.h"

namespace layers {

TAbsorption_distribution::TAbsorption_distribution(platform::form* owner)
    : TElectric_field_distribution(owner)
{
    type_name = absorption_distribution_type_name;
    set_caption("Absorption distribution");
    plotpara.title.set("Absorption distribution");
    auto& y = plotpara.y;
    y.text.set("dA/dz");
    y.unit.set("1/|m|m");
    y.minimum = 0;
    y.maximum = 2;
    y.ticks = 0.5f;
    y.decimals = 1;
    plotpara_backup = plotpara;
}

float TAbsorption_distribution::recompute(float value, float, double z)
{
    const double sq = double(value) * value;
    return static_cast<float>(profile_.absorption_density(calc_index_of_layer(z), sq));
}

} // namespace layers
