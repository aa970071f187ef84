/*
 * Lists the materials of a database folder in a grid, shows the selected one's description beside
 * it and plots a preview of its object file. refresh reads the folder into three vectors that
 * share one index, and grid row r stands for index r - 1. A selection goes through
 * StringGridSelectCell, which first saves an edited comment, then shows the entry and loads its
 * preview. plot_has_keyboard, set by mouse presses, decides whether the arrow keys go to the plot
 * or move the grid's cell.
 */
#include "materials/database/df_database_window.h"

#include <cmath>
#include <filesystem>

#include "framework/objects/database_root.h"
#include "framework/objects/print_page.h"
#include "materials/drag/material_drag.h"
#include "materials/list/df_list.h"
#include "materials/list/material_factory.h"
#include "platform/canvas.h"
#include "platform/config_stream.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/panels.h"
#include "platform/strict_number.h"
#include "platform/user_input.h"

namespace materials {

namespace {

// Widths, titles and the cases of TDF_Database::cell_text share one column order; a new column has
// to be added to each of them, to the column bound checked there and to the column count set in
// the constructor.
constexpr int grid_widths[] = {201, 63, 66, 57, 102, 85};
constexpr const char* grid_titles[] = {"Name", "Minimum", "Maximum", "Unit", "Author", "Date"};

platform::label& add_label(platform::control_parent& parent, const char* name, const char* caption, int left,
                           int top, int width)
{
    auto& l = parent.add<platform::label>(name);
    l.set_caption(caption);
    l.set_bounds(left, top, width, 17);
    return l;
}

// The type texts of the previous generation's files, at the file's start.
bool old_material_file(const std::string& text)
{
    return text == "Model dielectric function" || text == "Imported dielectric function" ||
           text == "KKR dielectric function" || text == "fixed";
}

} // namespace

TDF_Database::TDF_Database(platform::form* owner) : framework::Tgeneric_complex_field(owner)
{
    name = "DF_Database";
    set_caption("Dielectric functions database");
    object_color = 0x00FFFF00; // aqua
    for (std::size_t i = 0; i < menu().count(); ++i) menu().item(i).visible = false;
    preview = std::make_unique<TDielectric_function>(nullptr);
    file_list.clear_types();
    // These indices are the ones refresh uses: file 0 of an element is read as the description,
    // file 1, where it exists, is kept as the object file.
    file_list.set_type("oc", 0);
    file_list.set_type("b", 1);

    auto& top = add<platform::panel>("Panel1");
    top.set_align(platform::align::top);
    top.set_height(24);
    Panel1 = &top;
    Connect_Label = &add_label(top, "Connect_Label", "", 8, 4, 600);
    auto& left = add<platform::panel>("Panel3");
    left.set_align(platform::align::left);
    left.set_width(265);
    Panel3 = &left;
    name_label = &add_label(left, "name_label", "No item selected", 8, 8, 250);
    add_label(left, "Type_caption", "Type:", 8, 32, 90);
    type_label = &add_label(left, "type_label", "---", 100, 32, 160);
    add_label(left, "Range_caption", "Spectral range:", 8, 52, 90);
    minmax_label = &add_label(left, "minmax_label", "---", 100, 52, 160);
    add_label(left, "Author_caption", "Author:", 8, 72, 90);
    person_label = &add_label(left, "person_label", "---", 100, 72, 160);
    add_label(left, "Date_caption", "Date:", 8, 92, 90);
    date_label = &add_label(left, "date_label", "---", 100, 92, 160);
    add_label(left, "Comment_caption", "Comment:", 8, 112, 90);
    Comment_Memo = &left.add<platform::memo>("Comment_Memo");
    Comment_Memo->set_bounds(8, 130, 250, 80);
    Comment_Memo->on_change = [this] { comment_modified_ = true; };
    Matrix_label1 = &add_label(left, "Matrix_label1", "Matrix:", 8, 216, 90);
    Matrix_label = &add_label(left, "Matrix_label", "", 100, 216, 160);
    Particle_label1 = &add_label(left, "Particle_label1", "Particle:", 8, 236, 90);
    Particle_label = &add_label(left, "Particle_label", "", 100, 236, 160);
    for (auto* l : {Matrix_label1, Matrix_label, Particle_label1, Particle_label}) l->hide();

    // A press anywhere on the description gives the keyboard back to the grid.
    left.on_mouse_down = [this](platform::mouse_button, platform::shift_state, int, int) { Panel3MouseDown(); };
    // The handler goes to the children that exist now; a control added to this panel after the
    // loop would not give the keyboard back.
    for (const auto& child : left.children())
        child->on_mouse_down = [this](platform::mouse_button, platform::shift_state, int, int) {
            Panel3MouseDown();
        };

    auto& bottom = add<platform::panel>("Panel4");
    bottom.set_align(platform::align::bottom);
    bottom.set_height(160);
    Panel4 = &bottom;
    StringGrid = &bottom.add<platform::draw_grid>("StringGrid");
    StringGrid->set_align(platform::align::client);
    StringGrid->set_col_count(6);
    StringGrid->set_row_count(2);
    StringGrid->set_fixed_cols(0);
    StringGrid->set_fixed_rows(1);
    StringGrid->set_default_row_height(14);
    StringGrid->options = platform::grid_option::defaults | platform::grid_option::thumb_tracking;
    for (int c = 0; c < 6; ++c) StringGrid->set_col_width(c, grid_widths[c]);
    StringGrid->default_drawing = false;
    StringGrid->on_draw_cell = [this](platform::canvas& canvas, int col, int row, const platform::rect& r,
                                      unsigned) { canvas.text_out(r.left + 2, r.top, cell_text(col, row)); };
    StringGrid->on_select_cell = [this](int, int row, bool& can_select) {
        can_select = true;
        StringGridSelectCell(row);
    };
    StringGrid->on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int, int) {
        StringGridMouseDown(b);
    };
    // Every drag is accepted while it hovers; StringGridDrop decides whether the data is usable.
    StringGrid->drop.on_drag_over = [](const platform::drop_info&) { return true; };
    StringGrid->drop.on_drop = [this](const platform::drop_info& info) { StringGridDrop(info); };

    on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        FormMouseDown(b, x, y);
    };
    on_key_down = [this](platform::key_code& key, platform::shift_state shift) {
        // True only while the grid has the keyboard: with the plot active the key is left
        // unchanged.
        const bool grid_key = !plot_has_keyboard && (key == platform::vk::left || key == platform::vk::right ||
                                                     key == platform::vk::up || key == platform::vk::down);
        process_key_input(key, shift);
        // The grid's current cell has moved already: the grid must not move it a second time.
        if (grid_key) key = 0;
    };
    on_resize = [this] { ResizeEvent(); };
    on_can_resize = [](int& w, int& h) { FormCanResize(w, h); };
    if (Update1) Update1->on_click = [this] { Update1Click(); };
}

TDF_Database::~TDF_Database() = default;

// Supplies the text for drawing the grid: row 0 is the header, row 3 is entries[2]. A column
// outside 0 to 5 or a row past the last entry gives an empty text, as for row 1 before anything is
// loaded.
std::string TDF_Database::cell_text(int column, int row) const
{
    if (column < 0 || column > 5) return {};
    if (row == 0) return grid_titles[column];
    if (row < 1 || static_cast<std::size_t>(row) > entries.size()) return {};
    const auto& e = entries[static_cast<std::size_t>(row - 1)];
    switch (column) {
    case 0: return e.name;
    case 1: return e.minimum_shown();
    case 2: return e.maximum_shown();
    case 3: return e.unit;
    case 4: return e.author;
    default: return e.date;
    }
}

void TDF_Database::update_database_path()
{
    // refresh passes this to scan_path with a closing slash: "db/films" becomes "db/films/". An
    // empty folder stays empty, which refresh takes as nothing to scan.
    if (!database_folder.empty() && database_folder.back() != '/') database_folder += '/';
    Connect_Label->set_caption(framework::database_root());
    refresh();
}

void TDF_Database::refresh()
{
    file_list.clear_elements();
    entries.clear();
    description_files.clear();
    object_files.clear();
    // Reset before row 1 is selected below: otherwise the memo text of the old list could be
    // written into whichever entry now has the old index.
    comment_modified_ = false;
    selected_entry = -1;
    if (!database_folder.empty()) file_list.scan_path(database_folder);
    for (int i = 0; i < file_list.element_count(); ++i) {
        const auto& element = file_list.element(i);
        const auto entry = read_description(element.file_names[0]);
        // An unreadable description is left out of all three vectors, so one index still means the
        // same material in each.
        if (!entry) {
            platform::message_box("I/O error during reading " + element.file_names[0]);
            continue;
        }
        entries.push_back(*entry);
        description_files.push_back(element.file_names[0]);
        object_files.push_back(element.exists[1] ? element.file_names[1] : std::string());
    }
    StringGrid->set_row_count(static_cast<int>(entries.size()) + 1);
    // A grid of the header alone drops its fixed row: the header comes back with the first entry.
    StringGrid->set_fixed_rows(1);
    if (!entries.empty()) {
        StringGrid->set_row(1);
        StringGridSelectCell(1);
    }
    invalidate();
}

std::string TDF_Database::current_entry_name() const
{
    // The header row and an empty database give an empty name, which keeps StringGridMouseDown
    // from starting a drag.
    const int r = StringGrid->row();
    if (r < 1 || static_cast<std::size_t>(r) > entries.size()) return {};
    return entries[static_cast<std::size_t>(r - 1)].name;
}

// Saves the memo as the comment of one entry. The memo is read here, so the call has to come
// before it gets another entry's text.
void TDF_Database::write_comment(std::size_t index)
{
    // The entry is the file it was read from; its other lines go back as they were written.
    TDF_Parameter entry = entries[index];
    std::string joined;
    // The memo's lines become one comment line, joined by three spaces: "thin" and "film" give
    // "thin   film".
    for (const auto& line : Comment_Memo->lines()) joined += (joined.empty() ? "" : "   ") + line;
    entry.comment = std::string(platform::trim_blanks(joined));
    if (!write_text_lines(description_files[index], description_lines(entry))) {
        platform::message_box("I/O error during exporting " + entry.name);
        return;
    }
    // Updated only after a successful write, so the entry in memory does not show a comment the
    // file lacks.
    entries[index] = entry;
}

void TDF_Database::StringGridSelectCell(int row)
{
    if (row < 1 || static_cast<std::size_t>(row) > entries.size()) return;
    const auto index = static_cast<std::size_t>(row - 1);
    // The memo still holds the text of the entry being left, so it is saved under selected_entry
    // and before show_entry overwrites it.
    if (comment_modified_) {
        comment_modified_ = false;
        if (selected_entry >= 0 && static_cast<std::size_t>(selected_entry) < entries.size())
            write_comment(static_cast<std::size_t>(selected_entry));
    }
    show_entry(index);
    selected_entry = static_cast<std::int32_t>(index);
}

void TDF_Database::show_entry(std::size_t index)
{
    const auto& e = entries[index];
    name_label->set_caption(e.name);
    type_label->set_caption(e.type);
    minmax_label->set_caption(e.minimum_shown() + " - " + e.maximum_shown() + " " + e.unit);
    person_label->set_caption(e.author);
    date_label->set_caption(e.date);
    Comment_Memo->set_text(e.comment);
    // Filling the memo is no edit by the user, so a flag that on_change may have set meanwhile is
    // cleared.
    comment_modified_ = false;
    const bool mixture = is_mixture_type(e.type);
    Matrix_label->set_caption(e.matrix);
    Particle_label->set_caption(e.particle);
    for (auto* l : {Matrix_label1, Matrix_label, Particle_label1, Particle_label}) l->set_visible(mixture);
    // An entry with no object file leaves the current preview as it is.
    if (!object_files[index].empty()) preview_file(object_files[index]);
    invalidate();
}

// Loads an object file into a fresh material and swaps it in only when loading has succeeded; an
// unknown type or an exception shows a message and keeps the previous preview.
void TDF_Database::preview_file(const std::string& path)
{
    platform::hourglass busy;
    try {
        auto stream = platform::config_stream::from_file(path);
        const bool old = old_material_file(leading_type_text(stream));
        // The preview is a material of the file's own class, so that a record of any kind reads in
        // step; the previous generation's files are read by the plain material.
        std::unique_ptr<TDielectric_function> fresh;
        if (old) {
            fresh = std::make_unique<TDielectric_function>(nullptr);
        } else {
            // The type name is a 31-byte field after the first four bytes; c_str() ends it at its
            // first zero byte.
            stream.skip(4);
            const std::string type = stream.read_string_bytes(31).c_str();
            const auto* make = material_factory().find(type);
            // The factory function takes the list by reference, so without material_list a file
            // that is not of the old kind counts as not recognized.
            if (make && material_list) {
                auto item = (*make)(*material_list);
                // Ownership passes to fresh only after the cast succeeds; an item of another class
                // is destroyed with its unique_ptr.
                if (auto* m = dynamic_cast<TDielectric_function*>(item.get())) {
                    item.release();
                    fresh.reset(m);
                }
            }
        }
        if (!fresh) {
            platform::message_box(preview_not_recognized_text);
            return;
        }
        fresh->close();
        fresh->OpenDialog1.file_name = path;
        fresh->OpenDialog1.filter_index = old ? 2 : 1;
        fresh->load_configuration();
        preview = std::move(fresh);
    } catch (const std::exception&) {
        platform::message_box(preview_not_recognized_text);
    }
}

void TDF_Database::Update1Click()
{
    framework::Tgeneric_zento_object::Update1Click();
    refresh();
}

// The rectangle left for the plot between the panels, which FormMouseDown tests presses against.
// With a client area of 900 by 600, the top panel 24 high, the left one 265 wide, the bottom one
// 160 high and no status panel, the height is 600 - 24 - 160 = 416 and the result is (265, 24,
// 900, 440). The max calls keep it from turning inside out in a small window.
platform::rect TDF_Database::page_area() const
{
    const int top = Panel1->top() + Panel1->height();
    const int status = status_panel && status_panel->visible() ? status_panel->height() : 0;
    const int height = std::max(0, client_height() - top - status - Panel4->height());
    return {Panel3->width(), top, std::max(Panel3->width(), client_width()), top + height};
}

void TDF_Database::FormMouseDown(platform::mouse_button button, int x, int y)
{
    const platform::rect area = page_area();
    plot_has_keyboard = x > area.left && x < area.right && y > area.top && y < area.bottom;
    framework::Tgeneric_zento_object::FormMouseDown(button, x, y);
}

void TDF_Database::Panel3MouseDown()
{
    plot_has_keyboard = false;
}

void TDF_Database::StringGridMouseDown(platform::mouse_button button)
{
    plot_has_keyboard = false;
    if (button != platform::mouse_button::left) return;
    // Kept in a member, not a local: the drag data is given its address, which has to stay valid
    // after this handler returns.
    entry_drag_.name = current_entry_name();
    if (!entry_drag_.name.empty())
        platform::begin_drag(*StringGrid, platform::drag_data::of_object(&entry_drag_, database_entry_drag_type));
}

void TDF_Database::StringGridDrop(const platform::drop_info& info)
{
    // Other data, or a material from a list other than the one this window is tied to, is ignored.
    const auto* drag = material_drag_of(info.data);
    if (!drag || !material_list || drag->list != material_list) return;
    // The list exports its selected material, which is the dragged one, and refreshes this window.
    material_list->Ex1Click();
}

void TDF_Database::process_key_input(platform::key_code key, platform::shift_state shift)
{
    namespace vk = platform::vk;
    if (plot_has_keyboard) {
        // The page shows the preview: its plot records are the ones the keys move and zoom.
        if (preview) preview->process_key_input(key, shift);
        framework::set_full_repaint(10);
        invalidate();
        return;
    }
    // Rows are clamped between the first and the last entry: with 3 entries, down at row 3 stays
    // there, and up at row 1 does not reach the header.
    const int last_row = static_cast<int>(entries.size());
    int col = StringGrid->col(), row = StringGrid->row();
    if (key == vk::left) col = std::max(0, col - 1);
    else if (key == vk::right) col = std::min(StringGrid->col_count() - 1, col + 1);
    else if (key == vk::up) row = std::max(1, row - 1);
    else if (key == vk::down) row = std::min(last_row, row + 1);
    else return;
    if (last_row < 1) return;
    StringGrid->select_cell_by_user(col, row);
}

void TDF_Database::ResizeEvent()
{
    const int h = height();
    if (visible() && h > 5) {
        // The grid gets about 40 percent of the height: 627 gives (627 - 27) * 0.4 = 240.
        const int grid_height = static_cast<int>(std::lround((h - 27) * 0.4));
        // The panel is aligned to the bottom: the layout puts it right above the status panel.
        Panel4->set_height(grid_height);
        StringGrid->set_top(0);
    }
    framework::set_full_repaint(10);
    invalidate();
}

void TDF_Database::FormCanResize(int&, int& h)
{
    if (h < database_window_min_height) h = database_window_min_height;
}

// Plotting is left to the preview material, the same object that receives the plot keys.
void TDF_Database::do_plot()
{
    if (preview) preview->do_plot();
}

} // namespace materials
