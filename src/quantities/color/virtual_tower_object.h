// The virtual tower quantity: the colour a coating shows at a viewing angle, for the tower picture.
#pragma once
#include <memory>
#include <vector>

#include "quantities/base/integral_quantity.h"
#include "quantities/base/quantity_windows.h"

namespace quantities {

class tvirtual_tower_object : public integral_quantity
{
  public:
    tvirtual_tower_object();
    ~tvirtual_tower_object() override;

    std::unique_ptr<tower_window_link> tower;

    /// Does nothing: the tower asks for its colours while it paints.
    void compute() override {}
    /// Shows the tower window only.
    void edit() override;
    bool has_simple_value() const override { return false; }

    /// The display colour of the bound spectrum at `angle` degrees under the tower's illuminant (2 degree):
    /// the simulated spectrum computed at that angle into the quantity's own values (the spectrum keeps
    /// its angle and values), or the measured data when the source is 1. Without a bound spectrum, or when
    /// the spectrum cannot compute, `color` is left as it is and the answer is false.
    bool color_at_angle(float angle, rgb_color& color);

    // What a view of the quantity draws: the tower, into the view's pixel rectangle.
    views::quantity_look look() const override { return views::quantity_look::virtual_tower; }
    /// The tower picture in the rectangle (nothing without a window); while a fit runs, the last one.
    void lets_plot(platform::canvas& canvas, int left, int top, int right, int bottom) override;

  private:
    std::vector<float> at_angle_; ///< reused between calls
};

} // namespace quantities
