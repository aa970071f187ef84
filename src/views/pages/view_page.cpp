/*
 * Keeps a page's elements in one list whose order is also the stacking order: drawing runs
 * forward, while hit tests and lookups by name run backward, so the topmost match wins. Grid row r
 * shows the element at position r - 1, with row 0 as the header. Creation goes through new_item,
 * which hands main_window to the element as owner, so main_window must be set before elements are
 * made. Clicks go to the element first, and the main window is refreshed afterwards.
 */
#include "views/pages/view_page.h"

#include "framework/objects/deletion_question.h"
#include "framework/workbook/report_window.h"
#include "platform/dialogs.h"
#include "views/base/view_factory.h"
#include "views/pictures/picture_views.h"
#include "views/plot/field_view.h"
#include "views/plot/workbook_graph.h"
#include "views/text/text_view.h"

namespace views {

std::string element_not_created_warning(const std::string& type_name)
{
    return "View controller warning: Object of type " + type_name + " could not be created!";
}

generic_view* TView_list::element(int index) const
{
    // Callers pass row - 1 or a selected row - 1 unchecked and rely on this test: row 0 becomes -1
    // and gives null. The cast below is unchecked, so every item in the list must be a
    // generic_view.
    if (index < 0 || index >= item_count()) return nullptr;
    return static_cast<generic_view*>(items[static_cast<std::size_t>(index)].get());
}

void TView_list::new_item(const std::string& type_name)
{
    std::unique_ptr<generic_view> made = make_view_element(type_name, *this);
    if (!made) {
        platform::message_box(element_not_created_warning(type_name));
        return;
    }
    // The reference stays valid after the move into the list, since only the ownership moves and
    // not the object.
    generic_view& e = *made;
    e.owner = main_window;
    items.push_back(std::move(made));
    if (auto* graph = dynamic_cast<workbook_graph*>(&e)) {
        // Batch-control graphs read the main window's batch workbook, other workbook graphs the
        // global report window. The workbook is assigned before take_selection is called on the
        // graph.
        const bool batch = e.type_name() == batch_control_col_type || e.type_name() == batch_control_row_type;
        if (!batch) {
            graph->workbook = framework::report_window;
            graph->take_selection();
        } else if (main_window) {
            graph->workbook = main_window->batch_workbook();
            graph->take_selection();
        } else {
            platform::message_box("Error! ZENTO was not found as owner of this object.");
        }
    }
    // One row more than elements, for the header: two elements need three rows. The grid only
    // grows here; delete_item and clear_elements shrink it.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
}

generic_view* TView_list::place_new_element(const std::string& type_name)
{
    // new_item returns nothing, so an unchanged count is the sign that no element was made; the
    // user has then been told already.
    const int before = item_count();
    new_item(type_name);
    if (item_count() == before) return nullptr;
    generic_view* e = element(item_count() - 1);
    if (auto* pictured = dynamic_cast<default_picture_element*>(e)) pictured->load_default_picture();
    return e;
}

generic_view* TView_list::element_at(int x, int y, const view_scales& scales) const
{
    // Backward, because later elements are drawn over earlier ones.
    for (int i = item_count() - 1; i >= 0; --i)
        if (element(i)->hit_test(x, y, scales)) return element(i);
    return nullptr;
}

void TView_list::draw(platform::canvas& canvas, const view_scales& scales)
{
    for (int i = 0; i < item_count(); ++i)
        element(i)->draw(canvas, scales);
}

void TView_list::edit_object_at(int x, int y, const view_scales& scales)
{
    if (generic_view* e = element_at(x, y, scales)) e->edit();
}

void TView_list::paste_object_at(int x, int y, const view_scales& scales)
{
    if (generic_view* e = element_at(x, y, scales)) e->paste_action();
}

void TView_list::shift_object(int x0, int y0, int x1, int y1, const view_scales& scales)
{
    // The element is looked up at the start point, so the end point may lie outside it or over
    // another element.
    if (generic_view* e = element_at(x0, y0, scales)) e->shift_object(x0, y0, x1, y1, scales);
}

void TView_list::size_object(int x, int y0, int y1, const view_scales& scales)
{
    if (generic_view* e = element_at(x, y0, scales)) e->size_object(x, y0, y1);
}

generic_view* TView_list::click_element(int x, int y, const view_scales& scales)
{
    generic_view* e = element_at(x, y, scales);
    if (e) e->object_click(x, y, scales);
    return e;
}

void TView_list::object_click(int x, int y, const view_scales& scales)
{
    generic_view* e = click_element(x, y, scales);
    if (!e || !main_window) return;
    main_window->update_fit_para_list();
    main_window->update_data();
    main_window->update_plot();
    // Clicking an element other than a field view empties the name, so no field stays shown as
    // selected.
    main_window->set_view_object_name(dynamic_cast<field_view*>(e) ? e->name : std::string());
}

void TView_list::cursor(int x, int y, const view_scales& scales)
{
    if (!main_window) return;
    // Emptied first, so that no old read-out remains when the pointer is over something other than
    // a field view.
    main_window->set_cursor_position({});
    if (auto* f = dynamic_cast<field_view*>(element_at(x, y, scales)))
        main_window->set_cursor_position(f->cursor_text(x, y, scales));
}

void TView_list::set_label(const std::string& name, const std::string& text)
{
    // Names need not be unique: the topmost label with this name gets the text, and others of the
    // same name keep theirs. Elements of other classes with that name are passed over.
    for (int i = item_count() - 1; i >= 0; --i)
        if (auto* label = dynamic_cast<external_text_view*>(element(i)); label && label->name == name) {
            label->display_text = text;
            return;
        }
}

void TView_list::paste(const std::string& name)
{
    for (int i = item_count() - 1; i >= 0; --i)
        if (auto* p = dynamic_cast<picture_view*>(element(i)); p && p->name == name) {
            p->paste_action();
            return;
        }
}

void TView_list::rescale(const std::string& name, int a, int b, int c, int d)
{
    for (int i = item_count() - 1; i >= 0; --i)
        if (element(i)->name == name) {
            element(i)->rescale(a, b, c, d);
            return;
        }
}

void TView_list::modify_selected_field(const std::string& name, int action)
{
    for (int i = item_count() - 1; i >= 0; --i) {
        auto* f = dynamic_cast<field_view*>(element(i));
        if (!f || f->name != name) continue;
        // The search ends at the topmost field of that name even when it has no source; a lower
        // field with the same name is not tried. Action numbers other than 1 to 3 do nothing.
        if (!f->source) return;
        if (action == 1)
            f->source->auto_scale_graphics();
        else if (action == 2)
            f->source->edit_plotparameters();
        else if (action == 3)
            f->source->restore_graphics_parameters();
        return;
    }
}

void TView_list::select_first_field()
{
    if (!main_window) return;
    for (int i = item_count() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<field_view*>(element(i))) {
            main_window->set_view_object_name(f->name);
            return;
        }
}

void TView_list::add_object(const std::string& type_name)
{
    generic_view* made = place_new_element(type_name);
    if (!made) return;
    generic_view& e = *made;
    e.name = "New object";
    e.left = 4000;
    e.top = 4000;
    e.width = 2000;
    e.height = 2000;
    // The editor opens last, so that it starts from the name and position set above.
    e.edit();
}

void TView_list::create_view_element(const std::string& type_name, framework::list_object* source, int x,
                                     int y, const view_scales& scales)
{
    generic_view* made = place_new_element(type_name);
    if (!made) return;
    generic_view& e = *made;
    // Only the position comes from the drop point, converted from pixels to view units; the size
    // stays at the class default unless set_source changes it.
    e.left = to_view_units(x, scales.x);
    e.top = to_view_units(y, scales.y);
    e.set_source(source);
}

void TView_list::update_pointers()
{
    for (int i = 0; i < item_count(); ++i)
        element(i)->update_pointers();
}

void TView_list::update_int_quant_pointers()
{
    for (int i = 0; i < item_count(); ++i)
        element(i)->update_int_quant_pointers();
}

void TView_list::autoscale_fields()
{
    for (int i = 0; i < item_count(); ++i)
        element(i)->autoscale();
}

void TView_list::paste_action()
{
    if (generic_view* e = element(selected_row() - 1)) e->paste_action();
}

void TView_list::export_action()
{
    if (generic_view* e = element(selected_row() - 1)) e->export_action();
}

void TView_list::edit_item()
{
    if (generic_view* e = element(selected_row() - 1)) e->edit();
}

void TView_list::delete_item()
{
    const int r = selected_row();
    generic_view* e = element(r - 1);
    // The deletion question needs a living element, so it comes before the erase, after which e
    // must not be used.
    if (!e || !framework::may_be_deleted(*this, e)) return;
    items.erase(items.begin() + (r - 1));
    // Keeps the header and one row, even if empty: three elements in four rows become two in
    // three, but deleting the last element leaves two rows.
    if (grid->row_count() > 2) grid->set_row_count(grid->row_count() - 1);
}

bool TView_list::delete_ok(const framework::list_object* object)
{
    bool ok = true;
    // The call stands left of && so that each element is asked even after one has refused;
    // swapped, the first refusal would silence the others.
    for (int i = 0; i < item_count(); ++i)
        ok = element(i)->delete_ok(object) && ok;
    return ok;
}

std::string TView_list::column_name(int column)
{
    static const char* const titles[] = {"Name", "Left", "Top", "Width", "Height", "Source", "Type"};
    // Columns count from 1 because column 0 is not an element property; it and columns past 7 have
    // an empty title.
    if (column < 1 || column > 7) return {};
    return titles[column - 1];
}

std::string TView_list::cell_name(int row, int column)
{
    generic_view* e = element(row - 1);
    return e ? e->cell_name(column) : std::string();
}

std::uint32_t TView_list::cell_color(int row, int column)
{
    // Rows without an element, such as the header, take the colour of the base list.
    if (generic_view* e = element(row - 1)) return e->color;
    return Tgeneric_list::cell_color(row, column);
}

void TView_list::save_color(std::uint32_t colour, int row)
{
    if (generic_view* e = element(row - 1)) e->color = colour;
}

void TView_list::gridSetEditText(int column, int row, const std::string& text)
{
    generic_view* e = element(row - 1);
    // The list is marked as changed only when the element accepted the text.
    if (e && e->set_cell_text(column, text)) changed = 1;
}

} // namespace views

namespace views {

void TView_list::clear_elements()
{
    items.clear();
    // Two rows are the header and one empty row, the least the grid keeps.
    grid->set_row_count(2);
}

void TView_list::add_workbook_columns_graph(const framework::plot_parameters& plot, const std::string& title)
{
    const int before = item_count();
    new_item(workbook_col_type);
    if (item_count() == before) return;
    // The unchecked cast relies on this type name being made as a workbook_graph; the count test
    // above ensures that the last element is the new one.
    auto& graph = static_cast<workbook_graph&>(*element(item_count() - 1));
    graph.left = 0;
    graph.top = 0;
    graph.width = view_units_across;
    graph.height = view_units_across;
    graph.plot_record = plot;
    // Set after the copy, which would otherwise overwrite it; the caller's record keeps its own
    // title.
    graph.plot_record.title.set(title);
}

void TView_list::objects_deleted(std::span<const framework::list_object* const> objects)
{
    // Only addresses are compared, so the listed objects are not read. A field whose source is
    // cleared stays on the page, and modify_selected_field then leaves it alone.
    for (int i = 0; i < item_count(); ++i)
        if (auto* f = dynamic_cast<field_view*>(element(i)))
            for (const framework::list_object* gone : objects)
                if (static_cast<const framework::list_object*>(f->source) == gone) f->source = nullptr;
}

} // namespace views
