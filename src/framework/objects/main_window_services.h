// What the object windows need of the main window: the deletion check over everything that may refer
// to an object, and the two calls that end every change (recalculate, redraw). The main window
// implements it; it is reached through main_window().
#pragma once
#include <span>
#include <string>

#include "framework/objects/list_object.h"

namespace framework {

class main_window_services
{
  public:
    virtual ~main_window_services() = default;

    /// Asks the material list, the layer-stack list, the spectra list, the fit-parameter list and the
    /// list of views in this order; stops at the first refusal. Shows no message of its own.
    virtual bool delete_ok(const list_object* object) = 0;
    /// Recalculates everything; catches and reports a computation error itself. May run on the fit
    /// thread.
    virtual void update_data() = 0;
    /// Redraws the plots, the lists and the current view.
    virtual void update_plot() = 0;
    /// A list deleted these objects without the deletion protocol (the material list's
    /// clear_except_vacuum): whatever refers to them lets go. They are out of their list and still
    /// alive until the pending messages run.
    virtual void objects_deleted(std::span<const list_object* const> objects) { (void)objects; }
    /// The user name of the configuration; empty when none is set.
    virtual std::string user_name() const { return {}; }
    /// True while a fit thread runs; GUI commands that would change the model then refuse.
    virtual bool fitting() const { return false; }
};

/// The refusal of a command that would change or recompute the model while a fit runs.
inline constexpr const char* fit_running_refusal = "Not possible while a fit is running!";
/// True, after showing fit_running_refusal, when the main window is fitting; false otherwise (also
/// without a main window). Commands call it first and stop on true.
bool refused_while_fitting();

/// The main window, or nullptr while there is none.
main_window_services* main_window();
/// Installs the main window (not owned); nullptr removes it.
void set_main_window(main_window_services* window);

} // namespace framework
