/*
 * Draws a line of text at the element's corner, and loads, stores and edits its wording and
 * colour. draw asks the virtual shown_text for the string and hands it to draw_text, so a derived
 * element changes only where its text comes from. The loading and storing methods have to agree on
 * the fields and their order.
 */
#include "views/text/text_view.h"

#include "framework/text/stream_strings.h"
#include "platform/color_dialog.h"
#include "platform/input_dialogs.h"

namespace views {

text_view::text_view(std::string type_name, std::string default_name, std::int32_t default_top)
    : generic_view(std::move(type_name))
{
    name = std::move(default_name);
    left = 100;
    top = default_top;
    width = 2000;
    height = 500;
}

void text_view::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    font_color = static_cast<std::uint32_t>(stream.read_int32());
}

void text_view::store_config(platform::config_stream& stream)
{
    generic_view::store_config(stream);
    stream.write_int32(static_cast<std::int32_t>(font_color));
}

void text_view::edit_color()
{
    platform::color_dialog dialog;
    dialog.colour = font_color;
    if (dialog.execute()) font_color = dialog.colour;
}

void text_view::edit()
{
    name = platform::input_box("Modify text", "Enter new text", name);
    edit_color();
}

void text_view::draw_text(platform::canvas& canvas, const view_scales& scales, const std::string& text) const
{
    canvas.set_text_align(platform::text_align::top_left);
    const platform::brush_desc brush = canvas.brush();
    const bool transparent = canvas.transparent_text();
    // The old brush and transparency were read just before and are put back at the end. Alignment,
    // text colour and font stay as set here for whatever is drawn next.
    canvas.set_brush({platform::brush_style::hollow, brush.colour});
    canvas.set_transparent_text(true);
    canvas.set_text_color(font_color);
    platform::font_desc font;
    font.face = "Times New Roman";
    font.height = to_pixel(height, scales.y);
    canvas.set_font(font);
    canvas.text_out(to_pixel(left, scales.x), to_pixel(top, scales.y), text);
    canvas.set_transparent_text(transparent);
    canvas.set_brush(brush);
}

void text_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    draw_text(canvas, scales, shown_text());
}

external_text_view::external_text_view() : text_view(label_type, "Label 1", 100)
{
    font_color = platform::colors::black;
}

void external_text_view::load_config(platform::config_stream& stream)
{
    // The base record is read directly, so both colour copies are handled here. Both have to be
    // consumed even though the second overwrites the first, or the text would be read from the
    // wrong place.
    generic_view::load_config(stream);
    font_color = static_cast<std::uint32_t>(stream.read_int32());
    font_color = static_cast<std::uint32_t>(stream.read_int32());
    display_text = framework::read_long_string(stream);
}

void external_text_view::store_config(platform::config_stream& stream)
{
    generic_view::store_config(stream);
    stream.write_int32(static_cast<std::int32_t>(font_color));
    stream.write_int32(static_cast<std::int32_t>(font_color));
    framework::write_long_string(display_text, stream);
}

void external_text_view::edit()
{
    // The name goes where text_view::edit passes a fixed title; it is not changed here.
    display_text = platform::input_box(name, "Enter new display text:", display_text);
    edit_color();
}

} // namespace views
