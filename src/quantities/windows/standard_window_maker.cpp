/*
 * Forwards each request for a window or dialog to the free function that builds or runs it, so
 * code that holds only the quantity_window_maker interface needs none of the window classes. The
 * object has no state of its own.
 */
#include "quantities/windows/standard_window_maker.h"

#include "quantities/tower/tower_window_link.h"
#include "quantities/u_options/u_parameter_dialog.h"
#include "quantities/windows/color_windows.h"

namespace quantities {

std::unique_ptr<color_window_link> standard_window_maker::make_color_window()
{
    return make_color_window_link();
}

std::unique_ptr<color_plot_link> standard_window_maker::make_color_plot()
{
    return make_color_plot_link();
}

std::unique_ptr<tower_window_link> standard_window_maker::make_tower_window(tvirtual_tower_object& quantity)
{
    return make_tower_window_link(quantity);
}

// All three parameters have the same type, so exchanging two of them would still compile and would
// silently swap the quantity's indexes.
void standard_window_maker::run_color_coordinate_dialog(std::int32_t& type, std::int32_t& illuminant,
                                                        std::int32_t& observer)
{
    run_color_coordinate_choice(type, illuminant, observer);
}

void standard_window_maker::run_u_options_dialog(u& quantity)
{
    run_u_parameter_dialog(quantity);
}

} // namespace quantities
