// The view commands of the main window: page switching, the selected graph's controls in the status
// panel and the view items of the Actions menu.
#pragma once
#include <functional>
#include <string>

#include "application/main_window/main_window_parts.h"
#include "platform/basic_controls.h"
#include "platform/range_controls.h"

namespace application {

/// How modify_selected_field changes the selected graph.
namespace field_action {
inline constexpr int autoscale = 1;
inline constexpr int edit_parameters = 2;
inline constexpr int restore_parameters = 3;
} // namespace field_action

/// The selected graph's controls of the status panel.
struct selected_graph_controls
{
    platform::label* view_object_name = nullptr;
    platform::scroll_bar* x_scale_bar = nullptr;
    platform::scroll_bar* x_move_bar = nullptr;
    platform::scroll_bar* y_scale_bar = nullptr;
    platform::scroll_bar* y_move_bar = nullptr;
};

class view_commands
{
  public:
    view_commands(view_list_part& views, selected_graph_controls controls, std::function<void()> update_plot)
        : views_(views), controls_(controls), update_plot_(std::move(update_plot))
    {
    }

    /// "View" and the next-page buttons: the next page, after the last the first.
    void show_next_view();
    /// The previous page, before the first the last.
    void show_previous_view();

    /// Any scroll bar change: the selected graph follows the four positions.
    void rescale_selected_field_view();
    /// "R", "A", "E".
    void restore_button_click();
    void auto_button_click();
    void edit_button_click();

    void edit_current_view();
    void autoscale_view_graphs();
    void create_view_of_spectra();
    void create_view_of_optical_constants();
    /// "Add to view ..." items: "Text view", "Metafile view", "Workbook graph (columns)",
    /// "Workbook graph (rows)".
    void add_to_view(const std::string& type_name);

  private:
    void show_view(int row);
    std::string selected_name() const;

    view_list_part& views_;
    selected_graph_controls controls_;
    std::function<void()> update_plot_;
};

} // namespace application
