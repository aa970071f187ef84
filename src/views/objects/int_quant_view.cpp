/*
 * Shows one quantity that belongs to the main window and is stored in the record only as an index.
 * After loading, update_int_quant_pointers turns the index into a pointer through the owner, so
 * owner must be set first; store_config turns the pointer back into an index. Drawing, captions
 * and the deletion check work with the pointer and accept that it is null. draw picks one of three
 * presentations by the quantity's look.
 */
#include "views/objects/int_quant_view.h"

#include "framework/objects/deletion_question.h"
#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "platform/color_dialog.h"
#include "platform/dialogs.h"
#include "views/parameters/parameter_view.h"

namespace views {

namespace {

// Plain cast without limits, for sizes and positions near the output; to_pixel is the saturating
// variant.
int rnd(double v)
{
    return static_cast<int>(round_half_even(v));
}

// The height is in pixels, so callers multiply view units by scales.y first. Text extents depend
// on the font, so this has to run before anything is measured.
void select_font(platform::canvas& canvas, std::uint32_t colour, double height)
{
    platform::font_desc font;
    font.face = "Times New Roman";
    font.height = rnd(height);
    canvas.set_font(font);
    canvas.set_text_color(colour);
}

} // namespace

int_quant_view::int_quant_view() : generic_view("Integral quantity view")
{
    left = 100;
    top = 100;
    width = 4000;
    height = 400;
}

void int_quant_view::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    quantity_index = stream.read_int32();
    // Records up to 2.18 end after the index; reading a colour from them would consume data of
    // whatever follows.
    if (framework::version_above(framework::read_version, 2.18L))
        font_color = static_cast<std::uint32_t>(stream.read_int32());
}

void int_quant_view::store_config(platform::config_stream& stream)
{
    // Only the alternative main window knows the quantities; on other pages the index read stays.
    if (auto* quantities = dynamic_cast<quantity_owner*>(owner)) {
        // Starts from "not found", so a null quantity or one no longer in the list is stored as
        // -1, which loads back as no reference. If the quantity were listed twice, the last
        // position would be kept.
        quantity_index = -1;
        for (std::int32_t i = 0; i < quantities->quantity_count(); ++i)
            if (quantity && quantities->quantity_at(i) == quantity) quantity_index = i;
    }
    generic_view::store_config(stream);
    stream.write_int32(quantity_index);
    if (framework::version_above(framework::write_version, 2.18L))
        stream.write_int32(static_cast<std::int32_t>(font_color));
}

void int_quant_view::edit()
{
    platform::color_dialog dialog;
    dialog.colour = font_color;
    // A cancelled dialog leaves the colour unchanged.
    if (dialog.execute()) font_color = dialog.colour;
}

void int_quant_view::update_int_quant_pointers()
{
    auto* quantities = dynamic_cast<quantity_owner*>(owner);
    if (!quantities) {
        platform::message_box(quantity_owner_text);
        return;
    }
    // The stored index may be -1 or beyond a list that has become shorter; both leave the view
    // without a quantity, and draw then skips it.
    quantity = quantity_index >= 0 && quantity_index < quantities->quantity_count()
                   ? quantities->quantity_at(quantity_index)
                   : nullptr;
}

std::string int_quant_view::cell_name(int column)
{
    // The name column follows the quantity's current long name instead of the stored name field,
    // so a renamed quantity shows correctly without an update here.
    if (column == 1) return quantity ? quantity->long_name() : "No reference";
    if (column == 6) return "Integral quantity";
    return generic_view::cell_name(column);
}

// Compares identity, so only the very quantity shown here blocks its deletion; without this check
// the unowned pointer would be left dangling.
bool int_quant_view::delete_ok(const framework::list_object* object)
{
    if (!object || object != quantity) return true;
    framework::refuse_deletion(used_in_view_text);
    return false;
}

void int_quant_view::set_source(framework::list_object* object)
{
    // An object of another class, or nullptr, clears the reference rather than keeping the old
    // one.
    quantity = dynamic_cast<view_quantity*>(object);
}

void int_quant_view::draw_colour(platform::canvas& canvas, const view_scales& scales)
{
    // Positions are fractions of the rectangle, worked out in double and rounded once at the end,
    // so the error does not add up across the parts.
    const double L = left, T = top, W = width, H = height, sx = scales.x, sy = scales.y;
    auto x = [&](double v) { return rnd(v * sx); };
    auto y = [&](double v) { return rnd(v * sy); };
    // Centres on a position by moving back half the text width, measured in the font selected at
    // that moment.
    auto centred = [&](double at, double top_at, const std::string& t) {
        canvas.text_out(rnd(at * sx) - canvas.text_extent(t).width / 2, y(top_at), t);
    };
    canvas.set_brush({platform::brush_style::solid, platform::colors::white});
    canvas.set_pen({platform::pen_style::solid, 1, platform::colors::black});
    // The white ground goes first, since it would cover anything drawn before it.
    canvas.rectangle(pixel_bounds(scales));
    select_font(canvas, font_color, H * sy / 11);
    centred(L + 0.5 * W, T + 0.02 * H, quantity->quantity_nickname());
    select_font(canvas, font_color, H * sy / 15);
    canvas.text_out(x(L + 0.02 * W), y(T + 0.06 * H), "Original");
    const std::string fixed = "Fixed L*:" + framework::real_to_string(quantity->fixed_lightness(), 7, 2);
    canvas.text_out(x(L + 0.98 * W) - canvas.text_extent(fixed).width, y(T + 0.06 * H), fixed);
    select_font(canvas, font_color, H * sy / 13);
    float l = 0, a = 0, b = 0;
    quantity->lab(l, a, b);
    canvas.text_out(x(L + 0.03 * W), y(T + 0.88 * H),
                    " L*:" + framework::real_to_string(l, 7, 2) + "  a*:" +
                        framework::real_to_string(a, 7, 2) + "  b*:" + framework::real_to_string(b, 7, 2));
    canvas.set_brush({platform::brush_style::solid, quantity->computed_colour()});
    // The swatches leave a gap in the middle: with left 100 and width 4000 this one spans units
    // 180 to 2020, and the fixed-lightness one 2180 to 4020.
    canvas.rectangle({x(L + 0.02 * W), y(T + 0.12 * H), x(L + 0.48 * W), y(T + 0.85 * H)});
    canvas.set_brush({platform::brush_style::solid, quantity->fixed_lightness_colour()});
    canvas.rectangle({x(L + 0.52 * W), y(T + 0.12 * H), x(L + 0.98 * W), y(T + 0.85 * H)});
}

void int_quant_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    if (!quantity) return;
    // Set before the branches, because the text positions in draw_colour and below are upper left
    // corners.
    canvas.set_text_align(platform::text_align::top_left);
    switch (quantity->look()) {
    case quantity_look::colour:
        draw_colour(canvas, scales);
        return;
    case quantity_look::virtual_tower: {
        const platform::rect r = pixel_bounds(scales);
        quantity->lets_plot(canvas, r.left, r.top, r.right, r.bottom);
        return;
    }
    default:
        break;
    }
    // Kept so that it can be put back at the end of this branch; the hollow brush is meant for the
    // text only.
    const platform::brush_desc brush = canvas.brush();
    canvas.set_brush({platform::brush_style::hollow, brush.colour});
    // Here one line fills the whole element: height 400 at a scale of 0.06 gives a font of 24
    // pixels.
    select_font(canvas, font_color, height * static_cast<double>(scales.y));
    const std::string nick = quantity->quantity_nickname();
    canvas.text_out(to_pixel(left, scales.x), to_pixel(top, scales.y),
                    nick.empty() ? quantity->long_name() : nick);
    // A g- or U-value of exactly 0 is one that was never computed.
    const bool dashes = !quantity->has_value() || (quantity->look() == quantity_look::g_or_u_value &&
                                                   quantity->quantity_value() == 0.0);
    // The value starts at the right edge of the rectangle, at unit 4100 with the class defaults,
    // and runs on beyond it.
    canvas.text_out(to_pixel(std::int64_t{left} + width, scales.x), to_pixel(top, scales.y),
                    dashes ? no_quantity_value : quantity->value_text());
    canvas.set_brush(brush);
}

} // namespace views
