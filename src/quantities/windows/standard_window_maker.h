// The window maker of the program: the colour windows, the tower window and the dialogs that the
// integral quantities open.
#pragma once
#include "quantities/base/quantity_windows.h"

namespace quantities {

class standard_window_maker : public quantity_window_maker
{
  public:
    std::unique_ptr<color_window_link> make_color_window() override;
    std::unique_ptr<color_plot_link> make_color_plot() override;
    std::unique_ptr<tower_window_link> make_tower_window(tvirtual_tower_object& quantity) override;
    void run_color_coordinate_dialog(std::int32_t& type, std::int32_t& illuminant,
                                     std::int32_t& observer) override;
    void run_u_options_dialog(u& quantity) override;
};

} // namespace quantities
