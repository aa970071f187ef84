// The links of the colour quantities to their windows.
#include "quantities/windows/color_windows.h"

#include "framework/text/number_text.h"
#include "quantities/windows/color_coordinate_window.h"

namespace quantities {

namespace {

// The braces fill plot_axis by position: minimum, maximum, offset, length. Its field order must
// stay in step with this line.
plot_axis axis_of(const framework::axis_parameters& a)
{
    return {a.minimum, a.maximum, a.offset, a.length};
}

std::string value_text(float v)
{
    return framework::real_to_string(v, 6, 2);
}

} // namespace

owned_color_window::owned_color_window() = default;

// The six labels are written directly, even while the window is hidden; the colours and the
// caption go through fields. update comes last because it reads those fields.
void owned_color_window::show_results(const color_view_result& r)
{
    window_.x_value->set_caption(value_text(r.x));
    window_.y_value->set_caption(value_text(r.y));
    window_.z_value->set_caption(value_text(r.z));
    window_.l_star_value->set_caption(value_text(r.l_star));
    window_.a_star_value->set_caption(value_text(r.a_star));
    window_.b_star_value->set_caption(value_text(r.b_star));
    window_.red = r.swatch.red;
    window_.green = r.swatch.green;
    window_.blue = r.swatch.blue;
    window_.bright_red = r.bright_swatch.red;
    window_.bright_green = r.bright_swatch.green;
    window_.bright_blue = r.bright_swatch.blue;
    window_.caption_text = r.caption;
    window_.update();
}

owned_color_plot::owned_color_plot()
{
    plot_.set_height(400);
}

plot_axis owned_color_plot::x_axis() const
{
    return axis_of(plot_.plotpara.x);
}

plot_axis owned_color_plot::y_axis() const
{
    return axis_of(plot_.plotpara.y);
}

// Takes page positions, not chromaticities; a caller can convert with x_axis and y_axis, which
// expose the range and placement of the axes. Both marks are moved before the single redraw, so no
// plot shows one new and one old mark.
void owned_color_plot::place_marks(float sample_x, float sample_y, float white_x, float white_y)
{
    plot_.sample_mark.x = sample_x;
    plot_.sample_mark.y = sample_y;
    plot_.white_point_mark.x = white_x;
    plot_.white_point_mark.y = white_y;
    plot_.update_plot();
}

// The caller owns the link, and the window is a member of it, so dropping the pointer destroys the
// window too.
std::unique_ptr<color_window_link> make_color_window_link()
{
    return std::make_unique<owned_color_window>();
}

std::unique_ptr<color_plot_link> make_color_plot_link()
{
    return std::make_unique<owned_color_plot>();
}

// The arguments are list positions, both in and out: type 3 opens on "X", and picking "Y" returns
// 4. Types run from 0 to 11, illuminants from 0 to 2, observers from 0 to 1.
void run_color_coordinate_choice(std::int32_t& type, std::int32_t& illuminant, std::int32_t& observer)
{
    Tcolor_coordinate_window dialog;
    dialog.type_choice->set_item_index(type);
    dialog.illuminant_choice->set_item_index(illuminant);
    dialog.observer_choice->set_item_index(observer);
    // The result is not looked at, so the boxes are read back in every case, while the dialog
    // still exists.
    dialog.show_modal();
    type = dialog.type_choice->item_index();
    illuminant = dialog.illuminant_choice->item_index();
    observer = dialog.observer_choice->item_index();
}

} // namespace quantities
