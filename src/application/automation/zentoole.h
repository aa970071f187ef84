// The automation object: every member of the table acts on the one main window and the lists it owns.
// Calls run one at a time on the GUI thread; the messages a call raises become its failure text.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "application/automation/automation_member.h"
#include "platform/file_dialogs.h"

namespace framework {
class fit_parameter;
}
namespace materials {
class TDielectric_function;
}
namespace layers {
class TSpectrum_simulation;
class Tlayer_controller;
} // namespace layers

namespace application {

class TZENTO_98_main;
class Tfit_parameter_list;
class batch_operations;
class call_capture;

/// The registry key and value of the automation pass phrase (a verifier of the edit-password form).
inline constexpr const char* automation_key = "Software\\Zento98";
inline constexpr const char* pass_phrase_value = "AutomationPassPhrase";

/// Reads the pass phrase's verifier; a clear text found there is replaced by its verifier first. When
/// that replacement cannot be stored, the verifier is still returned and `store_fault` says why. Empty
/// when none is set (then no phrase matches).
std::string load_pass_phrase_verifier(std::string* store_fault = nullptr);
/// The report that the pass phrase's verifier could not be stored, for the reason given.
std::string pass_phrase_store_message(const std::string& why);

class Tzentoole
{
  public:
    explicit Tzentoole(TZENTO_98_main& main);

    TZENTO_98_main& main() { return main_; }

    /// Carries out member `index` of automation_members() with arguments of its types. Throws
    /// automation_error: invalid_args for wrong argument types, fit_running, index_out_of_range, and
    /// failed with the messages the call raised (in order, one a line) after their effects.
    automation_value call(std::size_t index, automation_args args);
    /// The same by bus name ("put_<name>" for a put); invalid_args for an unknown name.
    automation_value call(const std::string& bus_name, automation_args args);

    /// Runs a dialog the client asked for (a_filename, searchfiles) while the main window is shown;
    /// set by the backend to one that cancels itself after a while. Hidden: no_user.
    std::function<bool(platform::file_dialog&)> run_user_dialog;
    /// Set while a call runs (a nested loop of a call serves no second call).
    bool calling() const { return calling_; }

    // Automation state the members keep.
    std::vector<std::string> report{"ol", "e_", "re", "p", "or", "t"};
    platform::open_dialog a_file_dialog;
    platform::open_dialog ole_open_dialog;
    std::string fit_parameter_set_name;
    /// The verifier of the pass phrase; empty: no phrase matches.
    std::string pass_phrase_verifier;
    /// Why the verifier of a clear-text pass phrase could not be stored; empty when it was (or needed not be).
    /// The server reports it once, at its start.
    std::string pass_phrase_store_fault;

    // Lookups of the members; a bad 1-based index fails with the list's message.
    Tfit_parameter_list& fit_list();
    framework::fit_parameter& fit_parameter_at(std::int32_t index);
    materials::TDielectric_function& material_at(std::int32_t index);
    layers::TSpectrum_simulation& spectrum_at(std::int32_t index);
    layers::Tlayer_controller& stack_at(std::int32_t index);
    /// Counts for the guards.
    std::int32_t material_count();
    std::int32_t spectrum_count();
    std::int32_t stack_count();
    std::int32_t fit_parameter_count();
    /// The batch control's operations; nullptr while the batch family offers none.
    batch_operations* batch();
    /// Runs a dialog for the client: no_user while the main window is hidden.
    bool user_dialog(platform::file_dialog& dialog);

  private:
    TZENTO_98_main& main_;
    bool calling_ = false;
    call_capture* capture_ = nullptr;
};

} // namespace application
