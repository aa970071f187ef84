// Commands that would change or recompute the model refuse while a fit runs: the fit thread owns the
// model until it stops.
#pragma once

namespace application {

inline constexpr const char* fit_running_text = "Not possible while a fit is running!";

/// True (after the refusal message) while the main window reports a running fit.
bool refused_while_fitting();

} // namespace application
