/*
 * Reuses the electric-field distribution and changes what is plotted: recompute turns each field
 * modulus into an absorption density.
 */
#include "layers/distributions/absorption_distribution.h"

namespace layers {

TAbsorption_distribution::TAbsorption_distribution(platform::form* owner)
    : TElectric_field_distribution(owner)
{
    type_name = absorption_distribution_type_name;
    set_caption("Absorption distribution");
    plotpara.title.set("Absorption distribution");
    set_axis(plotpara.y, "dA/dz", "1/|m|m", 0, 2, 0.5f, 1);
    // Copied last, so that the backup holds this title and y axis and not those of the base class.
    plotpara_backup = plotpara;
}

float TAbsorption_distribution::recompute(float value, float, double z)
{
    // Widened before multiplying, so the square is formed in double.
    const double sq = double(value) * value;
    return static_cast<float>(profile_.absorption_density(calc_index_of_layer(z), sq));
}

} // namespace layers
