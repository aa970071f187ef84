// The colour windows behind the links the colour quantities hold, and the colour-coordinate choice.
#pragma once
#include <cstdint>
#include <memory>

#include "quantities/base/quantity_windows.h"
#include "quantities/windows/color_plot.h"
#include "quantities/windows/color_window.h"

namespace quantities {

/// A colour view's link to its own "Color View" window, created hidden and released with the link.
class owned_color_window : public color_window_link
{
  public:
    owned_color_window();
    std::int32_t illuminant() const override { return window_.illuminant.load(); }
    float lightness() const override { return window_.lightness(); }
    /// X, Y, Z, L*, a*, b* into their labels (width 6, 2 decimals), the swatches and the caption into
    /// the window's fields, then the window's update.
    void show_results(const color_view_result& result) override;
    void show_window() override { window_.restore_resources(); }
    Tcolor_window& window() { return window_; }

  private:
    Tcolor_window window_;
};

/// A dominant wavelength's link to its own chromaticity plot, created hidden, 400 pixels high.
class owned_color_plot : public color_plot_link
{
  public:
    owned_color_plot();
    std::int32_t illuminant() const override { return plot_.illuminant(); }
    plot_axis x_axis() const override;
    plot_axis y_axis() const override;
    /// Moves both marks (page mm) and redraws the plot.
    void place_marks(float sample_x, float sample_y, float white_x, float white_y) override;
    void show_window() override { plot_.restore_resources(); }
    Tcolor_plot& plot() { return plot_; }

  private:
    Tcolor_plot plot_;
};

std::unique_ptr<color_window_link> make_color_window_link();
std::unique_ptr<color_plot_link> make_color_plot_link();

/// The modal colour-coordinate dialog preset with the three indexes; the indexes its boxes show when it
/// closes are taken back, whichever way it was closed.
void run_color_coordinate_choice(std::int32_t& type, std::int32_t& illuminant, std::int32_t& observer);

} // namespace quantities
