/*
 * Keeps a list of function requests, has the owning main window compute their values, and shows or
 * exports both. Requests arrive by grid editing, from the stream or as drops of materials, spectra
 * and views, and each dropped text becomes one function. Values are results rather than input:
 * evaluate_functions overwrites them, and the value export calls it first. Function numbers count
 * from 1 and so match the grid rows below the titles.
 */
#include "application/functions/function_list.h"

#include "application/main_window/zento_98_main.h"
#include "application/view_area/view_source_drag.h"
#include "framework/text/number_text.h"
#include "layers/spectra/spectrum_drag.h"
#include "materials/drag/material_drag.h"
#include "materials/core/dielectric_function.h"
#include "platform/drag_drop.h"
#include "platform/errors.h"

namespace application {

namespace {
constexpr int column_widths[4] = {20, 117, 305, 53};
// What a drag of a function row carries; no window acts on it.
constexpr const char* user_function_drag_type = "User function";
} // namespace

Tfunction_list::Tfunction_list(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "function_list";
    set_caption(function_list_caption);
    type_name = function_list_type_name;
    grid->set_col_count(4);
    for (int c = 0; c < 4; ++c) grid->set_col_width(c, column_widths[c]);
    Type_selection->hide();
    Update1->on_click = [this] {
        // The button's regular action is kept and runs first; the values are computed after it and
        // then repainted.
        Update1Click();
        evaluate_functions();
        grid->invalidate();
    };
    grid->on_mouse_down = [this](platform::mouse_button button, platform::shift_state, int x, int y) {
        if (button == platform::mouse_button::left) {
            if (auto* f = function(selected_row()))
                platform::begin_drag(*grid, platform::drag_data::of_object(f, user_function_drag_type));
            // A left press ends here even on a row without a function; just the other buttons
            // reach gridMouseDown.
            return;
        }
        gridMouseDown(button, x, y);
    };
    // Everything is accepted while hovering, and the drop handler sorts it out. Data of a kind it
    // does not recognise adds no function.
    grid->drop.on_drag_over = [](const platform::drop_info&) { return true; };
    grid->drop.on_drop = [this](const platform::drop_info& info) {
        if (const auto* m = materials::material_drag_of(info.data); m && m->material)
            for (const auto& text : materials::function_texts_of_material(m->material->caption()))
                new_function(text);
        if (const auto* s = layers::spectrum_drag_of(info.data); s && s->spectrum)
            for (const auto& text : layers::function_texts_of_spectrum(*s)) new_function(text);
        if (const auto* v = view_source_drag_of(info.data))
            for (const auto& text : v->function_texts) new_function(text);
    };
}

user_function* Tfunction_list::function(int i) const
{
    // Row 0, the title row, and rows past the last function give nullptr, which the cell methods
    // rely on.
    if (i < 1 || i > item_count()) return nullptr;
    return static_cast<user_function*>(items[static_cast<std::size_t>(i - 1)].get());
}

void Tfunction_list::new_user_function()
{
    items.push_back(std::make_unique<user_function>());
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
    grid->invalidate();
}

void Tfunction_list::new_function(const std::string& text)
{
    new_user_function();
    // The item was just appended, so its 1-based number equals the count and the pointer cannot be
    // null.
    user_function& f = *function(item_count());
    // Only the placeholder is replaced, so an override of new_user_function that fills in its own
    // text keeps it.
    if (f.text == "---") f.text = text;
    evaluate_functions();
    grid->invalidate();
}

void Tfunction_list::evaluate_functions()
{
    // The values come from the main window alone. With another owner, or none, they stay as they
    // are.
    auto* main = dynamic_cast<TZENTO_98_main*>(owner());
    if (!main) return;
    for (int i = 1; i <= item_count(); ++i) {
        user_function& f = *function(i);
        float value = 0.0f;
        // A failed request gives 0 instead of leaving the result of an earlier evaluation on
        // display.
        f.value = main->function_evaluation(f.text, value) ? value : 0.0f;
    }
}

void Tfunction_list::export_vertical(framework::Treport_window& window, const std::string& sheet, int column,
                                     int row, export_what what)
{
    // The sheet must be selected before current() is taken, as the reference below is to whichever
    // sheet is current. This also happens for an empty list, which writes no cells.
    window.select_or_create_sheet(sheet);
    platform::sheet& target = window.book().current();
    for (int i = 1; i <= item_count(); ++i) {
        const user_function& f = *function(i);
        // Function 1 lands in the given row itself: from row 5, three functions fill rows 5, 6 and
        // 7.
        if (what == export_what::values) target.set_number(row + i - 1, column, f.value);
        else target.set_text(row + i - 1, column, f.text);
    }
    target.set_current(row, column);
    window.refresh_grid();
}

void Tfunction_list::export_to_workbook_vertical(framework::Treport_window& window, const std::string& sheet,
                                                 int column, int row)
{
    // Requests may have been edited since the last evaluation, so the values are refreshed before
    // they are written.
    evaluate_functions();
    export_vertical(window, sheet, column, row, export_what::values);
}

void Tfunction_list::export_functions_to_workbook_vertical(framework::Treport_window& window,
                                                           const std::string& sheet, int column, int row)
{
    export_vertical(window, sheet, column, row, export_what::texts);
}

std::string Tfunction_list::column_name(int column)
{
    if (column == 1) return "Value";
    if (column == 2) return "Function";
    if (column == 3) return "Decimals";
    return {};
}

std::string Tfunction_list::cell_name(int row, int column)
{
    const user_function* f = function(row);
    if (!f) return {};
    if (column == 1) return framework::real_to_string(f->value, 10, f->decimals);
    if (column == 2) return f->text;
    if (column == 3) return framework::int_to_string(f->decimals, 10);
    return {};
}

std::uint32_t Tfunction_list::cell_color(int row, int)
{
    const user_function* f = function(row);
    // Rows without a function are grey, the same colour a function gets when its record holds
    // none.
    return f ? static_cast<std::uint32_t>(f->color) : 0xC0C0C0u;
}

void Tfunction_list::save_color(std::uint32_t colour, int row)
{
    if (user_function* f = function(row)) f->color = static_cast<std::int32_t>(colour);
}

void Tfunction_list::new_item(const std::string&) { new_user_function(); }

void Tfunction_list::delete_item() { delete_item_no_question(); }

void Tfunction_list::gridSetEditText(int column, int row, const std::string& text)
{
    // set_cell refuses the value column, so a number typed there is dropped and the repaint brings
    // the computed one back.
    if (user_function* f = function(row); f && f->set_cell(column, text)) changed = 1;
    grid->invalidate();
}

void Tfunction_list::load_action(int index, platform::config_stream& stream)
{
    new_user_function();
    // After the append, the position must exist: with one function in the list, index 0 passes and
    // index 1 throws before any of the record is read.
    if (index < 0 || index >= item_count()) throw platform::stream_error("The function list cannot be read on.");
    function(index + 1)->load(stream);
    changed = 1;
}

void Tfunction_list::store_action(int index, platform::config_stream& stream) { function(index + 1)->store(stream); }

std::unique_ptr<function_list_part> make_function_list(TZENTO_98_main& main)
{
    // The main window has to be the owner, because evaluate_functions finds it through owner().
    return std::make_unique<Tfunction_list>(&main);
}

} // namespace application
