// The main window's parts of this family: fit parameters, master parameters, sets, the clock and the free fit parameters. One line per part.
#include "application/fitting/parts/fit_list_parts.h"
#include "application/main_window/main_window_parts.h"

namespace application {

void register_fit_parts(main_window_parts_registry& parts)
{
    parts.master_parameters = make_master_parameter_list_part;
    parts.fp_sets = make_fp_set_list_part;
    parts.fit_parameters = make_fit_parameter_list_part;
    parts.clock = make_clock_part;
    parts.free_fit_parameters = make_free_fit_parameter;
}

} // namespace application
