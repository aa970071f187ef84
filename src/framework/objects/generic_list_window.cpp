// The window of the list: its buttons, type selection, menu items and grid.
#include "framework/objects/generic_list.h"

namespace framework {

namespace {
// The captions of the list's buttons are long: two rows of wide buttons show them whole.
constexpr int list_button_width = 180;
constexpr int list_button_height = 25;

// Three buttons stand in a row, 2 pixels apart. Index 4 is row 1, column 1: left = 2 + 182 = 184
// and top = 2 + 27 = 29.
platform::rect list_button_place(int index)
{
    const int row = index / 3;
    const int left = 2 + (index % 3) * (list_button_width + 2);
    const int top = 2 + row * (list_button_height + 2);
    return {left, top, left + list_button_width, top + list_button_height};
}
} // namespace

void Tgeneric_list::build_list_window()
{
    printerbutton->hide();
    printersetupbutton->hide();
    OpenDialog1.filter = "Zento 98 object|*.z98|All files|*.*";

    button_bar = &add<platform::panel>("button_bar");
    button_bar->set_align(platform::align::top);
    // Room for two rows of buttons, 2 * 27 + 2 = 56 pixels. A sixth button would still fit; a
    // seventh would need a third row.
    button_bar->set_height(2 * (list_button_height + 2) + 2);
    const struct
    {
        const char* name;
        const char* text;
        void (Tgeneric_list::*click)();
    } buttons[] = {
        {"newbutton", "Create new object", &Tgeneric_list::NewClick},
        {"editbutton", "Edit selected object", &Tgeneric_list::EditClick},
        {"deletebutton", "Delete selected object", &Tgeneric_list::DeleteClick},
        {"upbutton", "Move selected object up", &Tgeneric_list::UpClick},
        {"downbutton", "Move selected object down", &Tgeneric_list::DownClick},
    };
    int index = 0;
    for (const auto& b : buttons) {
        // The member pointer is copied into the handler, because the table is local and gone when
        // a button is clicked.
        add_tool_button(*button_bar, b.name, b.text, b.text, list_button_place(index++),
                        [this, click = b.click] { (this->*click)(); });
    }

    Type_selection = &toolbar->add<platform::combo_box>("Type_selection");
    Type_selection->style = platform::combo_style::drop_down_list;
    Type_selection->set_bounds(214, 3, 200, 23);
    // NewClick passes the selected text unchanged to new_item, so an entry creates something only
    // if factory() knows it under exactly this name.
    Type_selection->set_items(
        {"Field of (x,y)-data", "Field of complex numbers", "Single data column field"});
    Type_selection->set_item_index(0);

    NewItem1 = &menu().insert(1, "New", [this] { NewClick(); });
    NewItem1->name = "NewItem1";
    EditItem1 = &menu().insert(2, "Edit", [this] { EditClick(); });
    EditItem1->name = "EditItem1";
    DeleteItem1 = &menu().insert(3, "Delete", [this] { DeleteClick(); });
    DeleteItem1->name = "DeleteItem1";
    Color1 = &menu().insert(4, "Color", [this] { ColorClick(); });
    Color1->name = "Color1";

    grid = &add<platform::draw_grid>("grid");
    grid->set_align(platform::align::client);
    grid->set_col_count(3);
    // Titles and one empty row: the smallest grid, which remove_one_row also keeps to.
    grid->set_row_count(2);
    grid->set_fixed_cols(1);
    grid->set_fixed_rows(1);
    grid->set_default_row_height(17);
    grid->set_col_width(0, 20);
    grid->set_col_width(1, 117);
    grid->set_col_width(2, 281);
    grid->options =
        platform::grid_option::defaults | platform::grid_option::col_sizing | platform::grid_option::editing;
    // gridDrawCell paints everything in a cell, background and selection included.
    grid->default_drawing = false;
    grid->on_draw_cell = [this](platform::canvas& c, int col, int row, const platform::rect& r,
                                unsigned state) { gridDrawCell(c, col, row, r, state); };
    // The grid passes the column first, while cell_name takes the row first. Both are int, so a
    // swap would compile unnoticed.
    grid->on_get_edit_text = [this](int col, int row, std::string& text) { text = cell_name(row, col); };
    grid->on_set_edit_text = [this](int col, int row, const std::string& text) {
        gridSetEditText(col, row, text);
    };
    grid->on_dbl_click = [this] { ColorClick(); };
    // A right click edits the object of the row under the mouse, while a double click opens the
    // colour dialog for the selected row.
    grid->on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        gridMouseDown(b, x, y);
    };
    realign();
}

} // namespace framework
