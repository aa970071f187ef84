// The modal dialog "Fit parameter selection": a multi-select list that the caller fills and reads.
#pragma once
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/form.h"

namespace framework {

class Tfit_parameter_selector : public platform::form
{
  public:
    explicit Tfit_parameter_selector(platform::form* owner = nullptr);

    /// One line per offered item; after OK the caller reads which lines are selected.
    platform::list_box* the_list = nullptr;
    platform::button* ok_button = nullptr;
    platform::button* cancel_button = nullptr;
};

} // namespace framework
