// Sliders and bars bound to one model quantity: a click writes the value under the pointer straight
// into the bound object, within the element's range.
#pragma once
#include <optional>

#include "platform/canvas.h"
#include "views/parameters/parameter_view.h"

namespace views {

class parameter_slider : public parameter_view
{
  public:
    parameter_slider() : parameter_slider("Parameter slider", 1000) {}

    float minimum = 0.0f;
    float maximum = 1000.0f;
    /// The two pictures of a slider (not stored); without both the slider draws as a bar.
    std::optional<platform::encoded_image> background_picture;
    std::optional<platform::encoded_image> knob_picture;

    /// The parameter view's record, then minimum and maximum (32-bit floats).
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// The colour dialog, then "Slider range" minimum and maximum, each asked until it is a number.
    void edit() override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;
    /// The value under x on the track, clamped to the range; nothing while a fit runs, for an unbound
    /// element, an empty range or a track without width.
    void object_click(int x, int y, const view_scales& scales) override;

    /// The fraction of the range the value reaches; nullopt for an empty range.
    std::optional<double> fraction() const;

  protected:
    parameter_slider(std::string type_name, std::int32_t default_height);
    /// Clamps to the range and writes, unless a fit runs or the element is unbound.
    void click_value(double v);
    /// A silver track, and over it in the text colour the part up to `filled_end` (right edge, or top
    /// edge when vertical): none below the range or for an empty range, all above it.
    void draw_track(platform::canvas& canvas, const platform::rect& track, int filled_end,
                    bool vertical) const;
    void draw_bar(platform::canvas& canvas, const view_scales& scales, bool transparent);
    void draw_pictures(platform::canvas& canvas, const view_scales& scales);
};

class parameter_horiz_bar : public parameter_slider
{
  public:
    parameter_horiz_bar() : parameter_slider("Horizontal bar", 1000) {}
    void draw(platform::canvas& canvas, const view_scales& scales) override;
};

class parameter_vert_bar : public parameter_slider
{
  public:
    parameter_vert_bar();
    void draw(platform::canvas& canvas, const view_scales& scales) override;
    /// The upper fifth of the element lies above the track and gives the maximum.
    void object_click(int x, int y, const view_scales& scales) override;
};

} // namespace views
