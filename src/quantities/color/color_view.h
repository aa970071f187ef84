// The colour swatch of a spectrum in a window of its own: XYZ, L*a*b* and two RGB swatches.
#pragma once
#include <memory>

#include "quantities/base/integral_quantity.h"
#include "quantities/base/quantity_windows.h"

namespace quantities {

class color_view : public integral_quantity
{
  public:
    color_view();
    ~color_view() override;

    float l_star = 0, a_star = 0, b_star = 0;
    float fixed_l_star = 70;
    /// The results of the last computation, shown by show_results.
    color_view_result result;
    /// The colour window (none without an installed window maker).
    std::unique_ptr<color_window_link> color_window;

    /// XYZ and L*a*b* with the window's illuminant (2 degree), the sample's swatch and the swatch at the
    /// window's lightness; the value is not set.
    void compute() override;
    void show_results() override;
    /// The base edit, then the window is shown.
    void edit() override;
    /// The caption of the bound spectrum with ", Simulation" or ", Experiment".
    std::string long_name() const override;
    bool has_simple_value() const override { return false; }

    // What a view shows: the lightness of the bright swatch, L*a*b* and the two swatches.
    views::quantity_look look() const override { return views::quantity_look::colour; }
    float fixed_lightness() const override { return fixed_l_star; }
    void lab(float& l, float& a, float& b) const override;
    platform::color computed_colour() const override;
    platform::color fixed_lightness_colour() const override;
};

} // namespace quantities
