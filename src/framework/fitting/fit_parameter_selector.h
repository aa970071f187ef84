// The modal dialog "Fit parameter selection": a multi-select list that the caller fills and reads, and
// for the callers that pick one parameter over a range the editors of that range.
#pragma once
#include <cstdint>

#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/form.h"
#include "platform/panels.h"

namespace framework {

class Tfit_parameter_selector : public platform::form
{
  public:
    explicit Tfit_parameter_selector(platform::form* owner = nullptr);

    /// One line per offered item; after OK the caller reads which lines are selected.
    platform::list_box* the_list = nullptr;
    platform::panel* bottom_panel = nullptr;
    platform::button* ok_button = nullptr;
    platform::button* cancel_button = nullptr;
    platform::label* range_label = nullptr; ///< "Parameter range:"
    platform::label* min_label = nullptr;
    platform::label* points_label = nullptr;
    platform::label* max_label = nullptr;
    platform::edit* min_editor = nullptr;       ///< "0"
    platform::edit* no_points_editor = nullptr; ///< "11"
    platform::edit* max_editor = nullptr;       ///< "1"

    /// Set: one parameter is picked over a range (the range controls are shown); 0 after creation.
    std::uint8_t range_flag = 0;
    /// Lays the bottom panel out for range_flag: 82 pixels with the range controls and the buttons at
    /// top 57, else 30 pixels with the buttons at top 5.
    void re_scale();
};

} // namespace framework
