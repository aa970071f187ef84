/*
 * Keeps an ordered vector of owned items in step with a grid in which row 0 holds the titles.
 * Button and menu clicks reach the Click handlers, which change the vector through the virtual
 * item methods and then repaint the grid; cell texts and colours are read from the items at each
 * paint. Deleting and clearing go through release_item, which takes the item out first and puts
 * off the destruction of a window. The stream section holds the base record, the column widths, a
 * count and the items, and loading rebuilds the list through new_item in the same order.
 */
#include "framework/objects/generic_list.h"

#include <algorithm>

#include "framework/objects/deletion_question.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/colors.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/color_dialog.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

namespace framework {

std::string object_not_created_warning(std::string_view type_name)
{
    return "Warning: Object of type " + std::string(type_name) + " could not be created!";
}

Tgeneric_list::Tgeneric_list(platform::form* owner) : Tgeneric_zento_object(owner)
{
    build_list_window();
}

Tgeneric_list::~Tgeneric_list()
{
    // The items go with the list; a deferred release would only outlive it.
    items.clear();
}

// The title row, a negative row and the empty row below the last item give nullptr, so callers
// need no range check of their own. With 3 items, row 3 gives items[2] and row 4 gives nullptr.
list_object* Tgeneric_list::item_at_row(int row) const
{
    if (row < 1 || row > item_count()) return nullptr;
    return items[static_cast<std::size_t>(row - 1)].get();
}

// An empty row and a row with a plain item both give nullptr, since dynamic_cast passes a null
// pointer through.
Tgeneric_zento_object* Tgeneric_list::window_at_row(int row) const
{
    return dynamic_cast<Tgeneric_zento_object*>(item_at_row(row));
}

std::string Tgeneric_list::column_name(int column)
{
    if (column == 1) return "Name";
    if (column == 2) return "Type";
    return {};
}

std::string Tgeneric_list::row_name(int row)
{
    if (row > grid->row_count()) return {};
    return int_to_string(row, 3);
}

std::string Tgeneric_list::cell_name(int row, int column)
{
    auto* w = window_at_row(row);
    if (!w) return {};
    if (column == 1) return w->caption();
    if (column == 2) return w->type_name;
    return {};
}

std::uint32_t Tgeneric_list::cell_color(int row, int)
{
    if (auto* w = window_at_row(row)) return w->object_color;
    return button_face_color;
}

void Tgeneric_list::new_item(const std::string& type_name)
{
    const auto* make = factory().find(type_name);
    std::unique_ptr<list_object> item = make ? (*make)(*this) : nullptr;
    // An unknown name and a constructor that returns nothing end alike: a warning, with the vector
    // and the grid untouched. load_action recognises this by the missing index.
    if (!item) {
        platform::message_box(object_not_created_warning(type_name));
        return;
    }
    if (auto* w = dynamic_cast<Tgeneric_zento_object*>(item.get())) w->set_caption("Dummy name");
    // With row 2 selected the new item goes to index 1 and the selected one moves down to row 3.
    // Row 0 or the empty row appends.
    const int r = selected_row();
    if (r >= 1 && r <= item_count())
        items.insert(items.begin() + (r - 1), std::move(item));
    else
        items.push_back(std::move(item));
    // One title row and one row per item are needed. An empty list already shows a spare row, so
    // its first item adds none.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(grid->row_count() + 1);
}

void Tgeneric_list::edit_item()
{
    if (auto* w = window_at_row(selected_row())) w->show();
}

void Tgeneric_list::remove_one_row()
{
    // Two rows always remain, so deleting the only item leaves an empty row under the titles.
    if (grid->row_count() > 2) grid->set_row_count(grid->row_count() - 1);
}

void Tgeneric_list::release_item(std::size_t index)
{
    // The item leaves the vector before the window is hidden, so whatever hide() sets off no
    // longer finds it in the list. A plain item is destroyed when this method returns.
    std::unique_ptr<list_object> item = std::move(items.at(index));
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    if (auto* w = dynamic_cast<Tgeneric_zento_object*>(item.get())) {
        // A window may be the one whose handler runs now: it goes once the pending messages ran.
        w->hide();
        platform::release_later(std::move(item));
    }
}

void Tgeneric_list::delete_item()
{
    const int r = selected_row();
    auto* item = item_at_row(r);
    if (!item) return;
    if (!may_be_deleted(*this, item, "Object could not be deleted!")) return;
    release_item(static_cast<std::size_t>(r - 1));
    remove_one_row();
}

// Leaves out may_be_deleted: objects that still refer to the item are not asked.
void Tgeneric_list::delete_item_no_question()
{
    const int r = selected_row();
    if (!item_at_row(r)) return;
    release_item(static_cast<std::size_t>(r - 1));
    remove_one_row();
}

void Tgeneric_list::clear()
{
    // Released from the back, so that the items still waiting keep their index and row.
    while (!items.empty()) {
        release_item(items.size() - 1);
        remove_one_row();
    }
}

void Tgeneric_list::gridSetEditText(int column, int row, const std::string& text)
{
    // Only the name can be edited; text entered in the type column is dropped.
    if (column != 1) return;
    if (auto* w = window_at_row(row)) w->set_caption(text);
}

void Tgeneric_list::load_action(int index, platform::config_stream& stream)
{
    // The type name stands twice in the stream: here it chooses the constructor, and the item's
    // own load_config then reads and checks it again.
    const std::string name = read_type_name(stream);
    // With the title row selected new_item appends. Were an item row selected, the new object
    // would land before it and items[index] would be another one.
    grid->set_row(0);
    new_item(name);
    // Without the object nothing can read past its record, so the load has to stop here.
    if (index < 0 || index >= item_count())
        throw platform::stream_error("The list cannot be read on: object of type " + name + " unknown.");
    auto* w = dynamic_cast<Tgeneric_zento_object*>(items[static_cast<std::size_t>(index)].get());
    if (!w) throw std::logic_error("a list of plain objects must read its own item records");
    w->load_config(stream);
}

void Tgeneric_list::store_action(int index, platform::config_stream& stream)
{
    // A list whose items are not object windows must override both load_action and store_action.
    auto* w = dynamic_cast<Tgeneric_zento_object*>(items.at(static_cast<std::size_t>(index)).get());
    if (!w) throw std::logic_error("a list of plain objects must write its own item records");
    write_type_name(stream, w->type_name);
    w->store_config(stream);
}

bool Tgeneric_list::object_exists(const std::string&)
{
    return false;
}

evaluation_result Tgeneric_list::evaluate_string(const std::string&, const std::string&, float value)
{
    return {false, false, value};
}

void Tgeneric_list::save_color(std::uint32_t colour, int row)
{
    if (auto* w = window_at_row(row)) w->object_color = colour;
}

void Tgeneric_list::store_config(platform::config_stream& stream)
{
    Tgeneric_zento_object::store_config(stream);
    // The widths are written without a count, so the grid must have the same number of columns
    // when the stream is read.
    if (version_at_least(write_version, 2.13L))
        for (int c = 0; c < grid->col_count(); ++c)
            stream.write_int32(grid->col_width(c));
    // The count field holds at most 32767; a save must fail rather than drop items.
    if (item_count() > 32767)
        throw platform::stream_error("Too many objects in the list " + caption() + " to save");
    stream.write_int16(static_cast<std::int16_t>(item_count()));
    for (int i = 0; i < item_count(); ++i)
        store_action(i, stream);
}

void Tgeneric_list::load_config(platform::config_stream& stream)
{
    Tgeneric_zento_object::load_config(stream);
    // Cleared only after the base record was read: a record of another type throws there, while
    // the old items are still in place.
    clear();
    if (version_at_least(read_version, 2.13L))
        for (int c = 0; c < grid->col_count(); ++c)
            grid->set_col_width(c, std::max(0, static_cast<int>(stream.read_int32())));
    const int n = stream.read_int16();
    // One row: the grid has no fixed row now, so that the title row can be selected and every item
    // read is appended in stream order.
    grid->set_row_count(1);
    // A load that fails part-way leaves the items read so far under the title row as well.
    const auto restore_title_row = [this] {
        // With no item read, the grid gets an empty row under the titles before that first row is
        // fixed again. After 3 items it already has 4 rows.
        if (grid->row_count() == 1) grid->set_row_count(2);
        grid->set_fixed_rows(1);
    };
    try {
        for (int i = 0; i < n; ++i)
            load_action(i, stream);
    } catch (...) {
        restore_title_row();
        throw;
    }
    restore_title_row();
}

bool Tgeneric_list::delete_ok(const list_object* object)
{
    bool ok = true;
    // The call stands before the &&, so that every item is asked even after one has refused; the
    // other way round the first refusal would end the questions.
    for (auto& item : items)
        ok = item->delete_ok(object) && ok;
    return ok;
}

void Tgeneric_list::write_report(Treport_window& window, std::uint8_t mode)
{
    if (!report_window) return;
    auto& report = *report_window;
    const std::string sheet = caption();
    report.select_or_create_sheet(sheet);
    // Mode 1 writes the table: titles in sheet row 3, grid row 1 in sheet row 4 and so on. Other
    // modes only select the sheet and fit its cells.
    if (mode == 1) {
        auto& book = window;
        book.clear_sheet();
        book.write_cell_text(sheet, 1, 1, sheet);
        book.write_cell_text(sheet, 1, 5, date_time_text());
        const int rows = grid->row_count();
        const int cols = grid->col_count();
        for (int i = 1; i < rows; ++i)
            book.write_cell_text(sheet, i + 3, 1, row_name(i));
        for (int j = 1; j < cols; ++j)
            book.write_cell_text(sheet, 3, j + 1, column_name(j));
        for (int i = 1; i < rows; ++i)
            for (int j = 1; j < cols; ++j)
                book.write_cell_text(sheet, i + 3, j + 1, cell_name(i, j));
    }
    report.autosize_cells();
}

void Tgeneric_list::update_lists()
{
    if (visible()) grid->invalidate();
}

void Tgeneric_list::dopaint()
{
    Tgeneric_zento_object::dopaint();
    grid->invalidate();
}

void Tgeneric_list::NewClick()
{
    new_item(Type_selection->text());
    grid->invalidate();
}

void Tgeneric_list::EditClick()
{
    edit_item();
    grid->invalidate();
}

void Tgeneric_list::DeleteClick()
{
    delete_item();
    grid->invalidate();
}

void Tgeneric_list::UpClick()
{
    const int r = selected_row();
    // Row 1 has nothing above it. Row 3 swaps items[2] with items[1], and the selection follows
    // the moved item, so that repeated clicks carry it further.
    if (r >= 2 && r <= item_count()) {
        std::swap(items[static_cast<std::size_t>(r - 1)], items[static_cast<std::size_t>(r - 2)]);
        grid->set_row(r - 1);
    }
    grid->invalidate();
}

void Tgeneric_list::DownClick()
{
    const int r = selected_row();
    // The last item has no neighbour below, hence the bound of one less than the count. With 3
    // items, row 2 swaps items[1] with items[2].
    if (r >= 1 && r <= item_count() - 1) {
        std::swap(items[static_cast<std::size_t>(r - 1)], items[static_cast<std::size_t>(r)]);
        grid->set_row(r + 1);
    }
    grid->invalidate();
}

void Tgeneric_list::ColorClick()
{
    const int r = selected_row();
    const std::uint32_t preset = cell_color(r, grid->col());
    // The dialog shows the colour as the cell shows it: a system colour (the button face of a new
    // object) by its RGB value. A cancelled dialog gives back the stored value, so it stays as it was.
    const rgb_bytes shown = color_to_rgb_bytes(preset);
    platform::color_dialog dialog;
    dialog.colour = platform::rgb(shown.red, shown.green, shown.blue);
    save_color(dialog.execute() ? dialog.colour : preset, r);
    grid->invalidate();
}

void Tgeneric_list::gridDrawCell(platform::canvas& canvas, int column, int row, const platform::rect& r,
                                 unsigned state)
{
    const auto fill = [&](std::uint32_t colour) {
        const rgb_bytes c = color_to_rgb_bytes(colour);
        canvas.fill_rect(r, platform::rgb(c.red, c.green, c.blue));
    };
    canvas.set_transparent_text(true);
    // Titles and row numbers are silver; the corner cell gets no text.
    if (row == 0 || column == 0) {
        fill(platform::colors::silver);
        if (row == 0 && column > 0)
            canvas.text_out(r.left + 2, r.top + 2, column_name(column));
        else if (column == 0 && row > 0)
            canvas.text_out(r.left + 2, r.top + 2, row_name(row));
        return;
    }
    fill(cell_color(row, column));
    const std::string text = cell_name(row, column);
    canvas.text_out(r.left + 2, r.top + 2, text);
    // Inverting the cell also turns the pixels of the text, so the text is drawn again over the
    // inverted ground.
    if (state & platform::grid_state::selected) {
        canvas.invert_rect(r);
        canvas.text_out(r.left + 2, r.top + 2, text);
    }
}

void Tgeneric_list::gridMouseDown(platform::mouse_button button, int x, int y)
{
    if (button != platform::mouse_button::right) return;
    int c = -1;
    int r = -1;
    if (!grid->mouse_to_cell({x, y}, c, r) || !item_at_row(r)) return;
    // edit_item works on the selected row, so the clicked row has to be selected first.
    grid->set_row(r);
    edit_item();
}

} // namespace framework
