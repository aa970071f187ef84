/*
 * Shows one bound model quantity within a range from minimum to maximum, as a knob over a picture
 * or as a filled bar. Each draw first calls read_value, so texts and marker show what the model
 * holds now, and fraction turns that value into a position. A click runs the other way:
 * object_click turns pixels into a value, click_value clamps it and set_value writes it to the
 * model. Drawing and clicking compute the track separately, so a change to the geometry of one has
 * to be made in the other.
 */
#include "views/parameters/parameter_slider.h"

#include <cmath>

#include "framework/text/number_text.h"
#include "platform/color_dialog.h"
#include "platform/input_dialogs.h"
#include "platform/locale_info.h"
#include "platform/strict_number.h"
#include "views/pictures/picture_images.h"

namespace views {

namespace {

int px(double units, float scale)
{
    return static_cast<int>(round_half_even(units * static_cast<double>(scale)));
}

// Strips spaces only. Blank text has to return early, because substr would throw with npos as its
// start.
std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

float ask_range(const char* prompt, float current)
{
    for (;;) {
        const std::string answer =
            platform::input_box("Slider range", prompt, platform::general_float_text(current, "."));
        if (const auto v = platform::parse_double(answer)) return static_cast<float>(*v);
    }
}

} // namespace

parameter_slider::parameter_slider(std::string type_name, std::int32_t default_height)
    : parameter_view(std::move(type_name))
{
    width = 4000;
    height = default_height;
    // The program's two slider pictures, when both are there; else the slider draws as a bar.
    auto background = program_metafile("slider_background.emf", false);
    auto knob = program_metafile("slider.emf", false);
    // The pictures are taken together or not at all, and draw falls back to the bar unless it has
    // both.
    if (background && knob && !background->drawn.bytes.empty() && !knob->drawn.bytes.empty()) {
        background_picture = background->drawn;
        knob_picture = knob->drawn;
    }
}

// The limits follow the base record in the order store_config writes them; the two methods must
// change together.
void parameter_slider::load_config(platform::config_stream& stream)
{
    parameter_view::load_config(stream);
    minimum = stream.read_float32();
    maximum = stream.read_float32();
}

void parameter_slider::store_config(platform::config_stream& stream)
{
    parameter_view::store_config(stream);
    stream.write_float32(minimum);
    stream.write_float32(maximum);
}

void parameter_slider::edit()
{
    parameter_view::edit();
    minimum = ask_range("Slider range minimum: ", minimum);
    maximum = ask_range("Slider range maximum: ", maximum);
}

// Not clamped: with limits 200 and 1000 a value of 400 gives 200 / 800 = 0.25, and 1400 gives 1.5.
// Subtracting in double keeps two large floats of opposite sign from overflowing.
std::optional<double> parameter_slider::fraction() const
{
    const double span = static_cast<double>(maximum) - minimum;
    if (span == 0.0 || !std::isfinite(span)) return std::nullopt;
    return (static_cast<double>(value) - minimum) / span;
}

void parameter_slider::click_value(double v)
{
    // The fit thread writes the same quantities while a fit runs: a click then writes nothing.
    if (!bound() || (owner && owner->fitting())) return;
    // The negated comparison also sends a NaN to the minimum.
    if (!(v >= minimum)) v = minimum;
    if (v > maximum) v = maximum;
    // `value` is not touched here; the next draw reads it back from the model.
    set_value(static_cast<float>(v));
}

// The track is the middle 80 % of the width. With left 100, width 4000 and a scale of 0.1 it
// starts at pixel 50 and is 320 long, so x = 210 is halfway and gives 500 in the range 0 to 1000.
void parameter_slider::object_click(int x, int, const view_scales& scales)
{
    const double track = static_cast<double>(scales.x) * 0.8 * width;
    if (maximum == minimum || track == 0.0) return;
    click_value(minimum +
                (static_cast<double>(maximum) - minimum) * (x - (left + 0.1 * width) * scales.x) / track);
}

void parameter_slider::draw_track(platform::canvas& canvas, const platform::rect& track, int filled_end,
                                  bool vertical) const
{
    canvas.fill_rect(track, platform::colors::silver);
    // `filled_end` comes from an unclamped fraction, so the value itself is tested: an end outside
    // the track never reaches the last fill.
    if (!fraction() || !(value >= minimum)) return;
    if (value > maximum) {
        canvas.fill_rect(track, text_color);
        return;
    }
    platform::rect part = track;
    (vertical ? part.top : part.right) = filled_end;
    canvas.fill_rect(part, text_color);
}

void parameter_slider::draw_bar(platform::canvas& canvas, const view_scales& scales, bool transparent)
{
    const double L = left, T = top, W = width, H = height;
    // select_text makes the brush hollow, so the old one is put back at the end; font, text colour
    // and alignment stay changed.
    const platform::brush_desc brush = canvas.brush();
    const bool background = canvas.transparent_text();
    select_text(canvas, H * scales.y * 0.25);
    if (transparent) canvas.set_transparent_text(true);
    centred_text(canvas, scales, L + 0.5 * W, T + 0.03 * H, name);
    centred_text(canvas, scales, L + 0.5 * W, T + 0.28 * H, parameter_value_text(value, decimals));
    centred_text(canvas, scales, L + 0.1 * W, T + 0.28 * H, trimmed(parameter_value_text(minimum, decimals)));
    centred_text(canvas, scales, L + 0.9 * W, T + 0.28 * H, trimmed(parameter_value_text(maximum, decimals)));
    if (transparent) canvas.set_transparent_text(background);
    const double f = fraction().value_or(0.0);
    draw_track(canvas,
               {px(L + 0.1 * W, scales.x), px(T + 0.6 * H, scales.y), px(L + 0.9 * W, scales.x),
                px(T + H, scales.y)},
               px(L + 0.1 * W + f * 0.8 * W, scales.x), false);
    canvas.set_brush(brush);
}

// Dereferences both pictures unchecked, so call it only when both are set, as draw does. The texts
// come last to lie over the pictures.
void parameter_slider::draw_pictures(platform::canvas& canvas, const view_scales& scales)
{
    const double L = left, T = top, W = width, H = height;
    const platform::brush_desc brush = canvas.brush();
    select_text(canvas, H * scales.y * 0.25);
    const platform::rect r = pixel_bounds(scales);
    canvas.draw_image(r, *background_picture);
    // An empty range keeps the knob at the track's start.
    const double f = fraction().value_or(0.0);
    const int cx = px(L + 0.1 * W + f * 0.8 * W, scales.x);
    const int cy = px(T + 0.83 * H, scales.y);
    // Half sizes: the knob gets a quarter of the height and a fourteenth of the width, so 280 by
    // 80 pixels give a knob of 20 by 20.
    const int hh = static_cast<int>(round_half_even(r.height() / 8.0));
    const int hw = static_cast<int>(round_half_even(r.width() / 28.0));
    canvas.draw_image({cx - hw, cy - hh, cx + hw, cy + hh}, *knob_picture);
    select_text(canvas, H * scales.y * 0.2);
    centred_text(canvas, scales, L + 0.5 * W, T + 0.1 * H, name);
    centred_text(canvas, scales, L + 0.5 * W, T + 0.35 * H, parameter_value_text(value, decimals));
    select_text(canvas, H * scales.y * 0.15);
    centred_text(canvas, scales, L + 0.2 * W, T + 0.35 * H, trimmed(parameter_value_text(minimum, decimals)));
    centred_text(canvas, scales, L + 0.8 * W, T + 0.35 * H, trimmed(parameter_value_text(maximum, decimals)));
    canvas.set_brush(brush);
}

void parameter_slider::draw(platform::canvas& canvas, const view_scales& scales)
{
    read_value();
    if (background_picture && knob_picture)
        draw_pictures(canvas, scales);
    else
        draw_bar(canvas, scales, false);
}

// Stays a bar even when the constructor found both slider pictures.
void parameter_horiz_bar::draw(platform::canvas& canvas, const view_scales& scales)
{
    read_value();
    draw_bar(canvas, scales, true);
}

parameter_vert_bar::parameter_vert_bar() : parameter_slider("Vertical bar", 5000)
{
    width = 2000;
}

void parameter_vert_bar::draw(platform::canvas& canvas, const view_scales& scales)
{
    read_value();
    const double L = left, T = top, W = width, H = height;
    const platform::brush_desc brush = canvas.brush();
    select_text(canvas, H * scales.y * 0.1);
    centred_text(canvas, scales, L + 0.5 * W, T - 0.02 * H, name);
    centred_text(canvas, scales, L + 0.5 * W, T + 0.08 * H, trimmed(parameter_value_text(value, decimals)));
    const double f = fraction().value_or(0.0);
    // Fills upwards: with top 100, height 5000 and fraction 0.5 the fill starts at 5100 - 2000 =
    // 3100 units, and with fraction 1 at 1100, the top of the track.
    draw_track(canvas, {px(L, scales.x), px(T + 0.2 * H, scales.y), px(L + W, scales.x), px(T + H, scales.y)},
               px(T + H - f * 0.8 * H, scales.y), true);
    canvas.set_brush(brush);
}

void parameter_vert_bar::object_click(int, int y, const view_scales& scales)
{
    const double track = static_cast<double>(scales.y) * 0.8 * height;
    if (maximum == minimum || track == 0.0) return;
    // Pixels grow downwards, so the distance is counted up from the bottom edge. With top 100,
    // height 5000 and scale 0.1 the bottom is at 510 and the track is 400 long, so y = 310 gives
    // one half.
    click_value(minimum + (static_cast<double>(maximum) - minimum) *
                              ((std::int64_t{top} + height) * scales.y - y) / track);
}

} // namespace views
