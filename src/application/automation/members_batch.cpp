// Members of the batch control. While the batch family offers no operations, reads give 0 or an empty
// text and the other members do nothing.
#include "application/automation/batch_operations.h"
#include "application/automation/member_builders.h"
#include "application/automation/zentoole.h"

namespace application::detail {

namespace {

/// A member that needs the batch operations; without them the empty value of its result.
member_builder on_batch(member_builder b,
                        std::function<automation_value(batch_operations&, automation_args)> call)
{
    // The result type is copied into the new call, since the builder is gone by the time a client
    // uses the member. It selects the empty value: 0 for batch_status, 0.0 for
    // batch_fit_deviation, an empty text for batch_input_path.
    const std::optional<automation_type> result = b.m.result;
    b.m.call = [call = std::move(call), result](Tzentoole& z, automation_args a) {
        // The operations are looked up on every call and not when the table is built, so the one
        // static table follows whatever z.batch() returns at that moment.
        batch_operations* batch = z.batch();
        if (!batch) return result ? empty_value(*result) : nothing();
        return call(*batch, a);
    };
    return b;
}

// Fills the call argument that get, put and method require; on_batch replaces it in every entry
// below, so it never runs.
const member_call unset = [](Tzentoole&, automation_args) { return automation_value{}; };

} // namespace

// Adds the batch entries, each wrapped by on_batch so that its lambda can count on existing
// operations. Arguments are fetched by position, and the type list must agree with the lambda:
// std::get throws when the type differs, and a position past the end is not checked. No entry here
// is guarded, so indexes reach the batch operations exactly as the client gave them.
void add_batch_members(member_list& list)
{
    // text_arg returns a reference into the call's arguments, so the file name is valid only until
    // this call returns.
    list.push_back(
        on_batch(put("batch_configuration_file", {S}, unset), [](batch_operations& b, automation_args a) {
            b.open_workbook(text_arg(a, 0));
            return nothing();
        }));
    list.push_back(
        on_batch(get("batch_number_of_spectra", {}, I, unset), [](batch_operations& b, automation_args) {
            return automation_value{b.number_of_spectra()};
        }));
    list.push_back(
        on_batch(get("batch_name_of_spectrum", {I}, S, unset), [](batch_operations& b, automation_args a) {
            return automation_value{b.name_of_spectrum(int_arg(a, 0))};
        }));
    list.push_back(
        on_batch(method("batch_clear_samples", {}, unset), [](batch_operations& b, automation_args) {
            b.prepare_new_batch_fit();
            return nothing();
        }));
    // The number that add_sample returns is dropped, because a method entry has no result type to
    // pass it on with.
    list.push_back(
        on_batch(method("batch_add_sample", {S}, unset), [](batch_operations& b, automation_args a) {
            b.add_sample(text_arg(a, 0));
            return nothing();
        }));
    list.push_back(
        on_batch(get("batch_sample_parameter", {S}, F, unset), [](batch_operations& b, automation_args a) {
            return automation_value{b.get_sample_parameter(text_arg(a, 0))};
        }));
    // Same name as the get above but a separate entry, with the value added as last argument: a[0]
    // is the sample, a[1] the new number.
    list.push_back(
        on_batch(put("batch_sample_parameter", {S, F}, unset), [](batch_operations& b, automation_args a) {
            b.set_sample_parameter(text_arg(a, 0), float_arg(a, 1));
            return nothing();
        }));
    list.push_back(on_batch(
        get("batch_spectrum_filename", {S, I}, S, unset), [](batch_operations& b, automation_args a) {
            return automation_value{b.get_sample_spectrumfile(text_arg(a, 0), int_arg(a, 1))};
        }));
    // The put's value is again last, so the file comes at position 2, after the sample name and
    // the index that the get also takes.
    list.push_back(on_batch(put("batch_spectrum_filename", {S, I, S}, unset),
                            [](batch_operations& b, automation_args a) {
                                b.set_sample_spectrumfile(text_arg(a, 0), int_arg(a, 1), text_arg(a, 2));
                                return nothing();
                            }));
    list.push_back(
        on_batch(get("batch_prefit_result", {S}, S, unset), [](batch_operations& b, automation_args a) {
            return automation_value{b.get_prefit_result(text_arg(a, 0))};
        }));
    list.push_back(
        on_batch(get("batch_fit_deviation", {S}, F, unset), [](batch_operations& b, automation_args a) {
            return automation_value{b.get_sample_deviation(text_arg(a, 0))};
        }));
    // This count takes no sample name, and neither does the name lookup that follows; only the
    // value of a fit parameter is asked for per sample.
    list.push_back(on_batch(
        get("batch_number_of_fitparameters", {}, I, unset),
        [](batch_operations& b, automation_args) { return automation_value{b.number_of_fitparameters()}; }));
    list.push_back(
        on_batch(get("batch_fitparameter_name", {I}, S, unset), [](batch_operations& b, automation_args a) {
            return automation_value{b.get_fitparameter_name(int_arg(a, 0))};
        }));
    list.push_back(on_batch(
        get("batch_fitparameter_value", {S, I}, F, unset), [](batch_operations& b, automation_args a) {
            return automation_value{b.get_fitparameter_value(text_arg(a, 0), int_arg(a, 1))};
        }));
    list.push_back(
        on_batch(get("batch_input_path", {I}, S, unset), [](batch_operations& b, automation_args a) {
            return automation_value{b.get_input_path(int_arg(a, 0))};
        }));
    list.push_back(
        on_batch(put("batch_input_path", {I, S}, unset), [](batch_operations& b, automation_args a) {
            b.set_input_path(int_arg(a, 0), text_arg(a, 1));
            return nothing();
        }));
    // The model mark is set on the builder before on_batch receives it and survives, since
    // on_batch changes nothing but the call. With it the member is refused while a fit runs.
    list.push_back(on_batch(method("batch_go", {}, unset).model(), [](batch_operations& b, automation_args) {
        b.batch_fit();
        return nothing();
    }));
    // The interface has no boolean type, so running is passed as 1 and idle as 0. There is no
    // model mark, which lets a client poll the status during a fit.
    list.push_back(on_batch(get("batch_status", {}, I, unset), [](batch_operations& b, automation_args) {
        return automation_value{std::int32_t(b.running() ? 1 : 0)};
    }));
    // Carries the model mark like batch_go, so results cannot be restored while a fit runs.
    list.push_back(on_batch(method("batch_restore_fit_results", {S}, unset).model(),
                            [](batch_operations& b, automation_args a) {
                                b.restore_fit_results(text_arg(a, 0));
                                return nothing();
                            }));
    list.push_back(on_batch(get("batch_fp_set_stop_reason", {S, I}, S, unset),
                            [](batch_operations& b, automation_args a) {
                                return automation_value{b.get_reason_to_stop(text_arg(a, 0), int_arg(a, 1))};
                            }));
}

} // namespace application::detail
