// The workbook window: a spreadsheet grid with an edit bar and sheet tabs, its menus, and the
// workbook operations of report_workbook.
#pragma once
#include "framework/workbook/report_workbook.h"
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/draw_grid.h"
#include "platform/file_dialogs.h"
#include "platform/form.h"

namespace framework {

class Tcollector_main;
class Treport_window;

/// The items of the workbook window's "Graph" menu, in menu order.
enum class graph_command {
    xy_downwards,
    columns_downwards,
    parameter_columns_downwards,
    xy_left_to_right,
    rows_left_to_right,
    parameter_rows_left_to_right,
    open,
    clear,
};

/// How the workbook window makes its collector and runs a Graph item on it. The collector library
/// fills it (register_graphics_window); without it the Graph items do nothing.
struct graphics_window_hook
{
    /// A new collector owned by the workbook window.
    Tcollector_main* (*create)(Treport_window& owner) = nullptr;
    void (*destroy)(Tcollector_main* window) = nullptr;
    void (*run)(Tcollector_main& window, graph_command command) = nullptr;
};
void set_graphics_window_hook(const graphics_window_hook& hook);

class Treport_window : public platform::form, public report_workbook
{
  public:
    /// Caption "Workbook", the edit bar shown, the sheet "Object info" in front.
    explicit Treport_window(platform::form* owner = nullptr);
    ~Treport_window() override;

    /// Copies the grid's selected range into the current sheet's selection (the grid is where the user
    /// selects; the sheet is what the program reads).
    void take_grid_selection();
    /// Shows the current sheet again: sheet tabs, grid size, column widths, current cell, edit bar.
    void refresh_grid();

    // Menu handlers.
    void Open1Click();
    void SaveAs1Click();
    void ShowEditbar1Click();
    void Copy1Click();
    void Paste1Click();
    void Clear1Click();
    void Autosizecells1Click();
    void Test1Click() {}
    /// A "Graph" item: the imports and "Open graphics window" first make the collector when there is
    /// none; "Clear graphics window" acts only on an existing one.
    void Graph1Click(graph_command command);

    /// The collector that plots workbook columns and rows; made on first use, owned by this window.
    Tcollector_main* graphics_window = nullptr;
    /// graphics_window, made now when there is none (nullptr when no collector can be made).
    Tcollector_main* open_graphics_window();

    bool show_edit_bar() const { return show_edit_bar_; }
    void set_show_edit_bar(bool on);

    // Controls and menu items.
    platform::edit& edit_bar;
    platform::draw_grid& grid;
    platform::combo_box& sheet_tabs;
    platform::menu_item& File1;
    platform::menu_item& Open1;
    platform::menu_item& SaveAs1;
    platform::menu_item& ShowEditbar1;
    platform::menu_item& Copy1;
    platform::menu_item& Paste1;
    platform::menu_item& Clear1;
    platform::menu_item& Graph1;
    platform::menu_item& Autosizecells1;
    platform::menu_item& Test1;

    platform::open_dialog open_dialog;
    platform::save_dialog save_dialog;

  protected:
    void book_replaced() override { refresh_grid(); }

  private:
    void draw_cell(platform::canvas& c, int col, int row, const platform::rect& r, unsigned state);
    void cell_edited(int col, int row, const std::string& text);

    bool show_edit_bar_ = true;
    void (*destroy_graphics_window_)(Tcollector_main*) = nullptr;
};

/// The global workbook window, created first by the main window; most objects report into it.
extern Treport_window* report_window;

} // namespace framework
