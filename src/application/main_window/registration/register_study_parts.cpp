// The main window's parts of this family: user functions, the batch control and the edit password. One line per part.
#include "application/batch/batch_control.h"
#include "application/functions/function_list.h"
#include "application/main_window/main_window_parts.h"
#include "application/password/edit_password.h"
#include "application/sliders/slider_operations.h"

namespace application {

void register_study_parts(main_window_parts_registry& parts)
{
    parts.batch_control = make_batch_control;
    parts.functions = make_function_list;
    parts.password = make_edit_password;
    set_fit_parameter_sliders(&fit_parameter_slider_operations());
}

} // namespace application
