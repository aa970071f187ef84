// The program's main window with every family's parts, as the program builds it, in a fresh program
// folder and registry; the headless host answers its dialogs.
#pragma once
#include <memory>

#include "acquisition/list/register_acquisition_parts.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/main_window/main_window_fixture.h"
#include "platform/user_input.h"
#include "views/pages/main_window_views.h"

namespace zento_test {

inline application::main_window_parts_registry all_program_parts()
{
    application::main_window_parts_registry parts;
    application::register_application_parts(parts);
    views::register_view_parts(parts);
    acquisition::register_acquisition_parts(parts);
    return parts;
}

class program_window_test : public main_window_test
{
  protected:
    application::TZENTO_98_main& start_program()
    {
        main = std::make_unique<application::TZENTO_98_main>(all_program_parts(),
                                                             application::start_options{{}, folder.path()});
        main->show();
        platform::user_resize(*main, 1000, 700);
        host().clear_messages();
        return *main;
    }
    application::Tfit_parameter_list& fit_list()
    {
        return dynamic_cast<application::Tfit_parameter_list&>(main->fit_parameters->window());
    }
    /// The dialogs since the last clear, with their kinds and captions.
    std::vector<platform::dialog_record> dialogs() const { return host().dialogs(); }
};

} // namespace zento_test
