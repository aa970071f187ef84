/*
 * Lets a page element show the plot of a model object that it does not own. The record holds no
 * pointer: store_config searches the owner's lists for source and writes list and index,
 * load_config reads those two numbers back, and update_pointers turns them into source again, so
 * it has to run after loading and with owner set. Drawing, editing, scaling and the cursor text
 * are passed on to source if there is one.
 */
#include "views/plot/field_view.h"

#include "framework/objects/deletion_question.h"
#include "framework/objects/generic_list.h"
#include "framework/objects/print_page.h"
#include "framework/plot/drawing_state.h"
#include "platform/dialogs.h"

namespace views {

field_view::field_view() : generic_view(field_view_type)
{
    left = 100;
    top = 100;
    width = 5000;
    height = 5000;
}

void field_view::store_config(platform::config_stream& stream)
{
    // Reset first, so that an unbound element, a missing owner or a source found in no list is
    // written as none with index 0 and the record keeps its layout.
    source_list = source_lists::none;
    source_index = 0;
    if (!owner) {
        platform::message_box("Error: ZENTO not found as owner of this object!");
    } else if (source) {
        for (std::int32_t which :
             {source_lists::materials, source_lists::spectra, source_lists::distributions}) {
            framework::Tgeneric_list* list = owner->source_list(which);
            if (!list) continue;
            for (int i = 0; i < list->item_count(); ++i)
                if (list->items[static_cast<std::size_t>(i)].get() == source) {
                    source_list = which;
                    source_index = i;
                    break;
                }
            if (source_list != source_lists::none) break;
        }
    }
    generic_view::store_config(stream);
    stream.write_int32(source_list);
    stream.write_int32(source_index);
}

void field_view::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    source_list = stream.read_int32();
    source_index = stream.read_int32();
}

void field_view::edit()
{
    if (source) source->show();
}

void field_view::update_pointers()
{
    // Without an owner the old source stays; past this test it is cleared first, so a bad list or
    // index leaves it null.
    if (!owner) {
        platform::message_box("Error: ZENTO not found as owner of this list!");
        return;
    }
    source = nullptr;
    if (source_list == source_lists::none) return;
    framework::Tgeneric_list* list = owner->source_list(source_list);
    if (!list || source_index < 0 || source_index >= list->item_count()) return;
    // The stored index counts from 0, the row from 1: index 0 asks for row 1.
    source = list->window_at_row(source_index + 1);
}

std::string field_view::cell_name(int column)
{
    if (column == 6) return source ? source->caption() : std::string();
    return generic_view::cell_name(column);
}

void field_view::autoscale()
{
    if (source) source->auto_scale_graphics();
}

bool field_view::delete_ok(const framework::list_object* object)
{
    // The null test matters: with no source bound, a null object would compare equal to it and be
    // refused.
    if (object && object == source) {
        framework::refuse_deletion(used_in_view_message);
        return false;
    }
    return true;
}

void field_view::rescale(int a, int b, int c, int d)
{
    if (source) source->rescale_graph(a, b, c, d);
}

std::string field_view::cursor_text(int x, int y, const view_scales& scales)
{
    if (!source || width == 0 || height == 0 || !scales.usable()) return {};
    // Pixels become view units, then a fraction of the element: x 260 at scale 0.1 is 2600 units,
    // and with left 100 and width 5000 u is 0.5.
    const double u = (x / static_cast<double>(scales.x) - left) / width;
    const double v = (y / static_cast<double>(scales.y) - top) / height;
    return source->cursor_position(u, v);
}

void field_view::set_source(framework::list_object* object)
{
    auto* window = dynamic_cast<framework::Tgeneric_zento_object*>(object);
    if (!window) return;
    source = window;
    name = window->caption();
}

void field_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    framework::scoped_drawing_device keep;
    const platform::rect r = pixel_bounds(scales);
    framework::set_drawing_device(&canvas, &canvas, r.left, r.top, r.width(), r.height());
    if (source) {
        // The repaint setting outlives this call, so the old value is put back after the plot.
        const int repaint = framework::full_repaint();
        framework::set_full_repaint(10);
        source->do_plot();
        framework::set_full_repaint(repaint);
    }
    framework::select_pen(1);
}

} // namespace views
