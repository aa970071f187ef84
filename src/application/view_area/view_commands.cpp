/*
 * Carries the window's view commands to the list of view pages and, for most of them, asks for a
 * redraw afterwards. The class keeps no selection of its own: the caption of the name label says
 * which graph the buttons and scroll bars act on. Page changes therefore clear that caption before
 * the first graph of the new page is selected.
 */
#include "application/view_area/view_commands.h"

#include <utility>

namespace application {

void view_commands::show_view(int row)
{
    views_.set_current_row(row);
    update_plot_();
    if (controls_.view_object_name) controls_.view_object_name->set_caption("");
    views_.select_first_field();
}

void view_commands::show_next_view()
{
    const int r = views_.current_row();
    const int n = views_.page_count();
    // Without pages or with no current row there is nothing to switch. Otherwise the rows run in a
    // circle: of 3 pages, 3 is followed by 1.
    if (r < 1 || r > n) return;
    show_view(r == n ? 1 : r + 1);
}

void view_commands::show_previous_view()
{
    const int r = views_.current_row();
    const int n = views_.page_count();
    if (r < 1 || r > n) return;
    show_view(r == 1 ? n : r - 1);
}

std::string view_commands::selected_name() const
{
    // Without a label the name is empty, and the commands still pass it on.
    return controls_.view_object_name ? controls_.view_object_name->caption() : std::string{};
}

void view_commands::rescale_selected_field_view()
{
    const auto position = [](const platform::scroll_bar* bar, int fallback) {
        // A missing bar counts as full scale (100) or centred (50), the same positions
        // auto_button_click sets.
        return bar ? bar->position() : fallback;
    };
    views_.rescale(selected_name(), position(controls_.x_scale_bar, 100), position(controls_.x_move_bar, 50),
                   position(controls_.y_scale_bar, 100), position(controls_.y_move_bar, 50));
    update_plot_();
}

void view_commands::restore_button_click()
{
    // The scroll bars keep their positions here, unlike after autoscaling.
    views_.modify_selected_field(selected_name(), field_action::restore_parameters);
    update_plot_();
}

void view_commands::auto_button_click()
{
    views_.modify_selected_field(selected_name(), field_action::autoscale);
    // The bars return to their home positions so that they agree with the autoscaled graph, and
    // the next bar change starts from there.
    const std::pair<platform::scroll_bar*, int> home[] = {{controls_.x_scale_bar, 100},
                                                          {controls_.y_scale_bar, 100},
                                                          {controls_.x_move_bar, 50},
                                                          {controls_.y_move_bar, 50}};
    for (auto [bar, position] : home)
        if (bar) bar->set_position(position);
    update_plot_();
}

void view_commands::edit_button_click()
{
    views_.modify_selected_field(selected_name(), field_action::edit_parameters);
    update_plot_();
}

void view_commands::edit_current_view()
{
    views_.edit_current_view();
}

void view_commands::autoscale_view_graphs()
{
    views_.autoscale_fields();
    update_plot_();
}

void view_commands::create_view_of_spectra()
{
    // Neither of the two create commands calls update_plot_ itself.
    views_.create_view_of_spectra();
    views_.select_first_field();
}

void view_commands::create_view_of_optical_constants()
{
    views_.create_view_of_optical_constants();
    views_.select_first_field();
}

void view_commands::add_to_view(const std::string& type_name)
{
    views_.add_view_object(type_name);
    // The columns display is added without a redraw; the next redraw shows it.
    if (type_name != "Workbook graph (columns)") update_plot_();
}

} // namespace application
