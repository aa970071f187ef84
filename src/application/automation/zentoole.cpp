/*
 * Carries out automation calls on the main window and its lists. A call by name is looked up in
 * the member table and goes on by index, where the arguments are checked and a running fit, the
 * lock or the index guard can end it before the member runs. While the member runs, a call_capture
 * collects the messages raised, and a single message is enough to make the call fail. user_dialog
 * uses the capture_ pointer that call sets to reach the host the call replaced.
 */
#include "application/automation/zentoole.h"

#include "application/automation/batch_operations.h"
#include "application/automation/call_capture.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/main_window/zento_98_main.h"
#include "application/password/password_verifier.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"
#include "platform/errors.h"
#include "platform/float32.h"
#include "platform/registry.h"

namespace application {

std::string list_index_message(std::int64_t index)
{
    return "List index out of bounds (" + std::to_string(index) + ")";
}

float float32_argument(double value)
{
    // The check must come before the cast: converting a double beyond the float range is undefined
    // behaviour.
    if (!platform::fits_float32(value))
        throw automation_error(automation_failure::invalid_args, "The number is no finite 32-bit float");
    return static_cast<float>(value);
}

automation_value empty_value(automation_type type)
{
    switch (type) {
    case automation_type::int32:
        return std::int32_t{0};
    case automation_type::float32:
        return 0.0f;
    case automation_type::text:
        break;
    }
    return std::string{};
}

std::string load_pass_phrase_verifier(std::string* store_fault)
{
    std::string stored = platform::registry_read_string(automation_key, pass_phrase_value);
    if (stored.empty()) return {};
    const bool is_verifier = stored.size() == password_verifier_length && stored[0] == password_verifier_mark;
    if (is_verifier) return stored;
    // A clear text an administrator put there: kept from now on only as its verifier.
    std::string verifier = new_password_verifier(stored).value_or(std::string{});
    // The clear text is wiped as soon as the verifier is made from it, before the write that may
    // fail.
    wipe_text(stored);
    // Without a verifier the stored text is left as it is, and the empty result means that no
    // phrase matches.
    if (verifier.empty()) return {};
    try {
        platform::registry_write_string(automation_key, pass_phrase_value, verifier);
    } catch (const platform::stream_error& e) {
        // The phrase still works from memory; only the stored text stays as the administrator wrote it.
        if (store_fault) *store_fault = pass_phrase_store_message(e.what());
    }
    return verifier;
}

std::string pass_phrase_store_message(const std::string& why)
{
    return std::string{"The setting "} + pass_phrase_value + " cannot be stored as its verifier (" + why +
           "); it stays in clear text in the settings file, and the automation server uses it as read.";
}

Tzentoole::Tzentoole(TZENTO_98_main& main) : main_(main)
{
    pass_phrase_verifier = load_pass_phrase_verifier(&pass_phrase_store_fault);
    a_file_dialog.filter = "All file types|*.*";
    ole_open_dialog.allow_multi_select = true;
    ole_open_dialog.file_must_exist = true;
}

namespace {

bool has_type(const automation_value& v, automation_type t)
{
    switch (t) {
    case automation_type::int32:
        return std::holds_alternative<std::int32_t>(v);
    case automation_type::float32:
        return std::holds_alternative<float>(v);
    case automation_type::text:
        break;
    }
    return std::holds_alternative<std::string>(v);
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

/// The item a 1-based index names; nullptr (outside the list) fails with the list's message.
template <class T> T& checked(T* item, std::int32_t index)
{
    // The message counts from 0 although the client counts from 1, so index 0 is reported as
    // "(-1)". The 64-bit subtraction keeps the smallest 32-bit index from overflowing.
    if (!item)
        throw automation_error(automation_failure::index_out_of_range,
                               list_index_message(std::int64_t(index) - 1));
    return *item;
}

} // namespace

automation_value Tzentoole::call(std::size_t index, automation_args args)
{
    const auto& members = automation_members();
    if (index >= members.size()) throw automation_error(automation_failure::invalid_args, "No such member");
    const automation_member& m = members[index];
    if (args.size() != m.args.size())
        throw automation_error(automation_failure::invalid_args,
                               m.bus_name() + ": wrong number of arguments");
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!has_type(args[i], m.args[i]))
            throw automation_error(automation_failure::invalid_args, m.bus_name() + ": wrong argument type");
    // A member without a result still returns a value here: an int32 of 0.
    const automation_value none = m.result ? empty_value(*m.result) : automation_value{std::int32_t{0}};
    // The fit is tested before the lock, so a model member called during a fit fails even while
    // automation is locked; with the lock alone it quietly returns the empty value.
    if (m.model && main_.fitting())
        throw automation_error(automation_failure::fit_running, "Not possible while a fit is running!");
    if (m.lock && main_.automation_locked) return none;
    // A guarded member has a 1-based index as its first argument. Outside 1 to count the call
    // returns the empty value and raises no error, unlike the lookups below, which throw.
    if (m.guarded()) {
        const std::int32_t i = int_arg(args, 0);
        if (i < 1 || i > m.count(*this)) return none;
    }
    // The destructor clears the flag on a throw as well, so a failed call cannot leave calling()
    // true.
    struct calling_flag
    {
        bool& flag;
        explicit calling_flag(bool& f) : flag(f) { flag = true; }
        ~calling_flag() { flag = false; }
    } running{calling_};
    call_capture capture;
    // Declared after capture and therefore destroyed before it: capture_ is null again by the time
    // the object it pointed to goes away.
    struct capture_pointer
    {
        call_capture*& p;
        ~capture_pointer() { p = nullptr; }
    } current{capture_};
    capture_ = &capture;
    automation_value result;
    try {
        result = m.call(*this, args);
    } catch (const automation_error& e) {
        // Errors of another kind, such as a bad index, keep their kind for the client, and a
        // failure without messages needs nothing added. Otherwise the captured messages come first
        // and the error's own text last.
        if (e.kind != automation_failure::failed || capture.messages().empty()) throw;
        std::vector<std::string> lines = capture.messages();
        lines.push_back(e.what());
        throw automation_error(automation_failure::failed, joined(lines));
    } catch (const std::exception& e) {
        std::vector<std::string> lines = capture.messages();
        lines.push_back(e.what());
        throw automation_error(automation_failure::failed, joined(lines));
    }
    // The member returned normally but raised messages. Its result is dropped and the call fails,
    // while what it changed stays changed.
    if (!capture.messages().empty())
        throw automation_error(automation_failure::failed, joined(capture.messages()));
    return result;
}

automation_value Tzentoole::call(const std::string& bus_name, automation_args args)
{
    const auto& members = automation_members();
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].bus_name() == bus_name) return call(i, args);
    throw automation_error(automation_failure::invalid_args, "No member " + bus_name);
}

Tfit_parameter_list& Tzentoole::fit_list()
{
    // A window of another type makes this reference cast throw std::bad_cast, which call reports
    // as a plain failure.
    return dynamic_cast<Tfit_parameter_list&>(main_.fit_parameters->window());
}

std::int32_t Tzentoole::fit_parameter_count()
{
    return main_.fit_parameters->window().item_count();
}

framework::fit_parameter& Tzentoole::fit_parameter_at(std::int32_t index)
{
    return checked(index >= 1 ? fit_list().parameter(index - 1) : nullptr, index);
}

std::int32_t Tzentoole::material_count()
{
    return main_.materials->item_count();
}

materials::TDielectric_function& Tzentoole::material_at(std::int32_t index)
{
    // The test for 1 comes before the conversion: index 0 would otherwise wrap to the largest
    // size_t.
    return checked(index >= 1 ? main_.materials->material(std::size_t(index - 1)) : nullptr, index);
}

std::int32_t Tzentoole::spectrum_count()
{
    return main_.spectra->item_count();
}

layers::TSpectrum_simulation& Tzentoole::spectrum_at(std::int32_t index)
{
    return checked(index >= 1 && index <= spectrum_count() ? main_.spectra->spectrum(index - 1) : nullptr,
                   index);
}

std::int32_t Tzentoole::stack_count()
{
    return main_.layer_stacks->item_count();
}

layers::Tlayer_controller& Tzentoole::stack_at(std::int32_t index)
{
    return checked(index >= 1 ? main_.layer_stacks->stack(std::size_t(index - 1)) : nullptr, index);
}

batch_operations* Tzentoole::batch()
{
    // This casts from one base class of the batch window across to another. It gives nullptr both
    // when there is no batch control and when its class lacks the operations.
    return dynamic_cast<batch_operations*>(main_.batch_control.get());
}

bool Tzentoole::user_dialog(platform::file_dialog& dialog)
{
    if (!main_.visible())
        throw automation_error(automation_failure::no_user, "No user sees the program: it runs hidden");
    // The dialog is the one thing of a call the user sees: it runs over the host the call replaced.
    platform::host& during_call = platform::current_host();
    // During a call the current host is the capturing one, so the inner host is put in place for
    // the dialog. Outside a call capture_ is null and the current host stays.
    if (capture_) platform::set_host(&capture_->inner());
    // Puts the call's host back on return and on a throw, so later messages of the same call are
    // captured again.
    struct restore
    {
        platform::host& h;
        ~restore() { platform::set_host(&h); }
    } back{during_call};
    if (run_user_dialog) return run_user_dialog(dialog);
    return dialog.execute();
}

} // namespace application
