// The guard of the GUI commands that would change the model or the fit-parameter lists while the fit
// thread moves them.
#pragma once

namespace application {

inline constexpr const char* not_while_fitting_text = "Not possible while a fit is running!";

/// True while a fit runs, after the message "Not possible while a fit is running!".
bool refused_while_fitting();

} // namespace application
