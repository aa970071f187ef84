/*
 * Ties a stored picture to a spectrometer that is saved as a position in the model's spectrometer
 * list and used as a pointer while the program runs. Loading yields the position alone, so
 * update_pointers has to run before the name, the clicks or the editing find a spectrometer.
 * Storing goes the other way and derives the position from the pointer. Without a spectrometer the
 * element still draws its picture, and clicks and edit do nothing.
 */
#include "views/objects/spectrometer_view.h"

#include "framework/objects/deletion_question.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "views/parameters/model_access.h"
#include "views/parameters/parameter_view.h"
#include "views/pictures/picture_clipboard.h"

namespace views {

spectrometer_view::spectrometer_view() : generic_view("Spectrometer view") {}

void spectrometer_view::load_default_picture()
{
    // The current picture is replaced only when the file yields one.
    if (auto p = program_metafile("spectrometer.emf", true)) picture = std::move(*p);
}

void spectrometer_view::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    spectrometer_index = stream.read_int32();
    picture = read_metafile_image(stream);
}

void spectrometer_view::store_config(platform::config_stream& stream)
{
    // The position is derived afresh because the list may have been reordered since loading. With
    // no main window, no list or no match, -1 is written, which update_pointers later turns into
    // no spectrometer.
    spectrometer_index = -1;
    model_access* models = models_of(owner);
    if (!models) {
        platform::message_box(spectrometer_owner_text);
    } else if (view_spectrometer_list* list = models->spectrometer_list(); list && spectrometer) {
        for (std::int32_t i = 0; i < list->spectrometer_count(); ++i)
            if (list->spectrometer_at(i) == spectrometer) spectrometer_index = i;
    }
    // The order must mirror load_config: base record, position, picture. A change on one side
    // alone makes the reader take the wrong bytes.
    generic_view::store_config(stream);
    stream.write_int32(spectrometer_index);
    write_metafile_image(stream, picture);
}

void spectrometer_view::edit()
{
    if (spectrometer) spectrometer->edit_spectrometer();
}

void spectrometer_view::paste_action()
{
    if (auto p = clipboard_metafile()) picture = std::move(*p);
}

void spectrometer_view::update_pointers()
{
    model_access* models = models_of(owner);
    // Without a main window the earlier pointer stays as it was. With one, a missing list or a
    // position outside it clears the pointer.
    if (!models) {
        platform::message_box(spectrometer_owner_text);
        return;
    }
    view_spectrometer_list* list = models->spectrometer_list();
    spectrometer = list && spectrometer_index >= 0 && spectrometer_index < list->spectrometer_count()
                       ? list->spectrometer_at(spectrometer_index)
                       : nullptr;
}

std::string spectrometer_view::cell_name(int column)
{
    if (column == 1) return spectrometer ? spectrometer->spectrometer_name() : "No reference";
    if (column == 6) return "Spectrometer view";
    return generic_view::cell_name(column);
}

bool spectrometer_view::delete_ok(const framework::list_object* object)
{
    // Objects other than the shown spectrometer may go as far as this view is concerned. The null
    // test comes first so that a view without a spectrometer does not refuse a null object.
    if (!object || object != spectrometer) return true;
    framework::refuse_deletion(used_in_view_text);
    return false;
}

void spectrometer_view::object_click(int x, int y, const view_scales& scales)
{
    // The fit thread uses the measured data while a fit runs: nothing is measured then.
    if (!spectrometer || (owner && owner->fitting())) return;
    // The comparison is strict. With top 2000, height 4000 and a scale of 0.125 the middle lies at
    // pixel 500, so y = 500 does nothing and y = 501 measures. On the vertical middle line the
    // dark spectrum is taken.
    if (!(y - (top + 0.5 * height) * scales.y > 0)) return;
    if (x - (left + 0.5 * width) * scales.x > 0)
        spectrometer->measure_reference();
    else
        spectrometer->measure_dark();
}

void spectrometer_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    if (!picture.drawn.bytes.empty()) canvas.draw_image(pixel_bounds(scales), picture.drawn);
    if (!spectrometer) return;
    const platform::brush_desc brush = canvas.brush();
    // The hollow brush keeps the text from being backed by a filled box; the caller's brush is put
    // back at the end.
    canvas.set_brush({platform::brush_style::hollow, brush.colour});
    canvas.set_text_align(platform::text_align::top_left);
    canvas.set_text_color(platform::colors::black);
    platform::font_desc font;
    font.face = "Times New Roman";
    font.height = static_cast<int>(round_half_even(height * static_cast<double>(scales.y) * 0.25));
    canvas.set_font(font);
    const std::string name_text = spectrometer->spectrometer_name();
    const int w = canvas.text_extent(name_text).width;
    // Half the measured text width is taken off the element's centre. With left 1000, width 2000,
    // scale 0.25 and a text 81 pixels wide, the text starts at 500 - 40 = 460.
    canvas.text_out(static_cast<int>(round_half_even((left + 0.5 * width) * scales.x)) - w / 2,
                    static_cast<int>(round_half_even((top + 0.1 * height) * scales.y)), name_text);
    canvas.set_brush(brush);
}

} // namespace views
