// Dominant wavelength and purity: the sample's hue around the white point located between the hues of
// the spectral-locus points, or, in the purple sector, of their complements.
#include "quantities/color/dominant_wavelength.h"

#include <cmath>

#include "quantities/base/checked_math.h"
#include "quantities/color/tristimulus.h"

namespace quantities {

namespace {

struct white_xy
{
    float x, y;
};

white_xy white_chromaticity(std::int32_t illuminant)
{
    const xyz w = white_point(illuminant, 0);
    const float total = w.x + w.y + w.z;
    return {w.x / total, w.y / total};
}

} // namespace

dominant_wavelength::dominant_wavelength() : dominant_wavelength("Dominant wavelength") {}

dominant_wavelength::dominant_wavelength(std::string name) : integral_quantity(std::move(name))
{
    for (int i = 0; i < 3; ++i) {
        const white_xy w = white_chromaticity(i);
        for (int j = 0; j < spectral_locus_points; ++j)
            hue_table[i][j] = hue_angle(spectral_locus_x[j], spectral_locus_y[j], w.x, w.y);
    }
    if (quantity_window_maker* maker = window_maker()) plot = maker->make_color_plot();
}

dominant_wavelength::~dominant_wavelength() = default;

float dominant_wavelength::hue_angle(float x, float y, float xw, float yw)
{
    // atan2 agrees with the arctangent of (xw - x) / (yw - y) turned into the right quadrant, and is
    // defined also level with the white point (90 left of it, 270 right of it).
    double h = std::atan2(double(xw) - x, double(yw) - y) * 57.29577951308232;
    if (h < 0) h += 360;
    if (h >= 360) h -= 360;
    return float(h);
}

locus_position dominant_wavelength::locate(float x, float y, std::int32_t illuminant) const
{
    const white_xy w = white_chromaticity(illuminant);
    const float* hues = hue_table[illuminant];
    const float h = hue_angle(x, y, w.x, w.y);
    const int last = spectral_locus_points - 1;
    locus_position p;
    if (h > hues[last] || h < hues[0]) {
        // Purple: the complementary wavelength, and the purity measured to the purple line (the chord
        // from 380 to 700 nm) on the sample's side of the white point.
        float hc = h - 180;
        if (hc < 0) hc += 360;
        int j = 0;
        while (j < last - 1 && !(hues[j + 1] > hc)) ++j;
        const float t = divide(hc - hues[j], hues[j + 1] - hues[j]);
        p.wavelength = -(380 + 5 * (j + t));
        const double ax = spectral_locus_x[0], ay = spectral_locus_y[0];
        const double bx = spectral_locus_x[last] - ax, by = spectral_locus_y[last] - ay;
        const double dx = double(x) - w.x, dy = double(y) - w.y;
        const double to_line = (ax - w.x) * by - (ay - w.y) * bx;
        p.purity = divide(dx * by - dy * bx, to_line);
        return p;
    }
    int j = 0;
    while (j < last - 1 && !(h < hues[j + 1])) ++j;
    const float t = divide(h - hues[j], hues[j + 1] - hues[j]);
    p.wavelength = 380 + 5 * (j + t);
    const float lx = (1 - t) * spectral_locus_x[j] + t * spectral_locus_x[j + 1];
    const float ly = (1 - t) * spectral_locus_y[j] + t * spectral_locus_y[j + 1];
    const float sample = (x - w.x) * (x - w.x) + (y - w.y) * (y - w.y);
    const float locus = (lx - w.x) * (lx - w.x) + (ly - w.y) * (ly - w.y);
    p.purity = stored(std::sqrt(divide(sample, locus)));
    return p;
}

void dominant_wavelength::compute()
{
    const framework::Tgeneric_y_field* field = bound_values();
    if (!field) return;
    const std::int32_t illuminant = plot ? plot->illuminant() : 1;
    const xyz c = chromaticity(tristimulus_sums(spectrum_reader::of(*field), illuminant, 0));
    const white_xy w = white_chromaticity(illuminant);
    const locus_position p = locate(c.x, c.y, illuminant);
    sample_x_ = c.x;
    sample_y_ = c.y;
    white_x_ = w.x;
    white_y_ = w.y;
    value = chosen(p);
}

void dominant_wavelength::show_results()
{
    if (!plot) return;
    const plot_axis ax = plot->x_axis(), ay = plot->y_axis();
    auto page = [](const plot_axis& a, float v) { return a.offset + a.length * (v - a.minimum) / (a.maximum - a.minimum); };
    plot->place_marks(page(ax, sample_x_), page(ay, sample_y_), page(ax, white_x_), page(ay, white_y_));
}

void dominant_wavelength::edit()
{
    if (plot) plot->show_window();
}

} // namespace quantities
