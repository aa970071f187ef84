// The colour view quantity.
#include "quantities/color/color_view.h"

#include "quantities/base/quantity_spectra.h"
#include "quantities/color/tristimulus.h"

namespace quantities {

// Turns the bound spectrum into XYZ, L*a*b* and two display colours for a window that the quantity
// owns. compute takes the illuminant and lightness from the window and fills the result;
// show_results adds the caption and hands the result over for drawing, so it follows compute and
// belongs on the GUI thread. Without a window, D65 and a lightness of 70 apply.
color_view::color_view() : integral_quantity("Color view")
{
    if (quantity_window_maker* maker = window_maker()) color_window = maker->make_color_window();
}

color_view::~color_view() = default;

void color_view::compute()
{
    const framework::Tgeneric_y_field* field = bound_values();
    if (!field) return;
    const std::int32_t illuminant = color_window ? color_window->illuminant() : 1;
    const xyz v = normalised(tristimulus_sums(spectrum_reader::of(*field), illuminant, 0));
    // Must match the illuminant and observer of the sums, or a perfect white would not come out
    // neutral.
    const xyz w = white_point(illuminant, 0);
    const quantities::lab c = cielab(v, w);
    l_star = c.l;
    a_star = c.a;
    b_star = c.b;
    fixed_l_star = color_window ? color_window->lightness() : 70.0f;
    // The bright swatch: the sample's hue at the chosen lightness (the cube in every case).
    const float fy = (fixed_l_star + 16) / 116;
    // Solves a* = 500 (fx - fy) and b* = 200 (fy - fz) for fx and fz. With a* = b* = 0 and
    // lightness 70 all three are 86 / 116 = 0.741, and their cube makes the swatch 0.407 times the
    // white.
    const float fx = a_star / 500 + fy;
    const float fz = fy - b_star / 200;
    const xyz bright{fx * fx * fx * w.x, fy * fy * fy * w.y, fz * fz * fz * w.z};
    result.x = v.x;
    result.y = v.y;
    result.z = v.z;
    result.l_star = l_star;
    result.a_star = a_star;
    result.b_star = b_star;
    result.swatch = xyz_to_rgb(v);
    result.bright_swatch = xyz_to_rgb(bright);
}

void color_view::show_results()
{
    result.caption = spectrum_caption();
    if (color_window) color_window->show_results(result);
}

void color_view::edit()
{
    base_edit();
    if (color_window) color_window->show_window();
}

std::string color_view::long_name() const
{
    if (!bound_spectrum()) return {};
    std::string name = spectrum_caption();
    if (source == 0) name += ", Simulation";
    else if (source == 1) name += ", Experiment";
    return name;
}

void color_view::lab(float& l, float& a, float& b) const
{
    l = l_star;
    a = a_star;
    b = b_star;
}

platform::color color_view::computed_colour() const
{
    return platform::rgb(result.swatch.red, result.swatch.green, result.swatch.blue);
}

platform::color color_view::fixed_lightness_colour() const
{
    return platform::rgb(result.bright_swatch.red, result.bright_swatch.green, result.bright_swatch.blue);
}

} // namespace quantities
