#include "framework/fitting/fit_parameter_selector.h"

namespace framework {

Tfit_parameter_selector::Tfit_parameter_selector(platform::form* owner) : platform::form(owner)
{
    name = "fit_parameter_selector";
    set_caption("Fit parameter selection");
    set_client_size(360, 330);
    the_list = &add<platform::list_box>("the_list");
    the_list->multi_select = true;
    the_list->set_bounds(8, 8, 344, 276);
    ok_button = &add<platform::button>("ok_button");
    ok_button->set_caption("OK");
    ok_button->modal_result = platform::mr::ok;
    ok_button->is_default = true;
    ok_button->set_bounds(80, 294, 89, 25);
    cancel_button = &add<platform::button>("cancel_button");
    cancel_button->set_caption("Cancel");
    cancel_button->modal_result = platform::mr::cancel;
    cancel_button->is_cancel = true;
    cancel_button->set_bounds(190, 294, 89, 25);
}

} // namespace framework
