// Members of the fit control, the fit parameters and the fit-parameter sets.
#include <type_traits>

#include "application/automation/member_builders.h"
#include "application/automation/zentoole.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/fitting/sets/fp_set.h"
#include "application/main_window/zento_98_main.h"
#include "framework/fitting/fit_parameter.h"

namespace application::detail {

namespace {

/// A field of the main window as a get and a put, refused while a fit runs.
template <class T> void add_field(member_list& list, const char* name, T TZENTO_98_main::*field)
{
    // Every type other than float is declared as int32. A field of a third type does not compile,
    // because std::get<T> below accepts only the alternatives of automation_value.
    constexpr automation_type type = std::is_same_v<T, float> ? F : I;
    // The lambda keeps a pointer to member and no address of a field, so it reads the main window
    // of whichever object the call is made on.
    list.push_back(get(name, {}, type, [field](Tzentoole& z, automation_args) {
                       return automation_value{z.main().*field};
                   }).model());
    list.push_back(put(name, {type}, [field](Tzentoole& z, automation_args a) {
                       // The value is stored as it comes, without a range test;
                       // grid_test_no_points, for example, is tested only when grid_test runs.
                       z.main().*field = std::get<T>(a[0]);
                       return nothing();
                   }).model());
}

/// A float of fit parameter i as a get and a put; the put repaints the list.
void add_parameter_float(member_list& list, const char* name, float framework::fit_parameter::*field)
{
    list.push_back(get(name, {I}, F, [field](Tzentoole& z, automation_args a) {
                       return automation_value{z.fit_parameter_at(int_arg(a, 0)).*field};
                   }).model());
    list.push_back(put(name, {I, F}, [field](Tzentoole& z, automation_args a) {
                       z.fit_parameter_at(int_arg(a, 0)).*field = float_arg(a, 1);
                       // The list is updated after the assignment, so that it shows the new
                       // number.
                       z.fit_list().update_list();
                       return nothing();
                   }).model());
}

// Adds the variation mode as a get and a put under the given name. It is called for two names, and
// both work on the same field of the parameter, so a value written through one is read back
// through the other.
void add_variation(member_list& list, const char* name)
{
    list.push_back(get(name, {I}, I, [](Tzentoole& z, automation_args a) {
                       return automation_value{z.fit_parameter_at(int_arg(a, 0)).variation};
                   }).model());
    // The variation is stored with the configuration: only the modes the list knows are taken.
    list.push_back(put(name, {I, I}, [](Tzentoole& z, automation_args a) {
                       framework::fit_parameter& p = z.fit_parameter_at(int_arg(a, 0));
                       const std::int32_t mode = int_arg(a, 1);
                       // Tested before the assignment, so a refused mode leaves the parameter
                       // unchanged: -1 and 5 are accepted, -2 and 6 raise invalid_args.
                       if (mode < -1 || mode > 5)
                           throw automation_error(automation_failure::invalid_args,
                                                  "The variation mode lies outside -1 to 5");
                       p.variation = mode;
                       z.fit_list().update_list();
                       return nothing();
                   }).model());
}

} // namespace

// Adds the fit entries. Those that touch parameters or settings carry the model mark and are
// refused during a fit. Starting, stopping, the progress values, the counts and the names go
// without it, so a client can follow and end a running fit.
void add_fitting_members(member_list& list)
{
    list.push_back(method("start", {}, [](Tzentoole& z, automation_args) {
        z.main().global_start();
        return nothing();
    }));
    // Must stay without the model mark: with it, the call would be refused in exactly the state it
    // is meant to end.
    list.push_back(method("stop", {}, [](Tzentoole& z, automation_args) {
        z.main().global_stop();
        return nothing();
    }));
    list.push_back(get("fitting", {}, I, [](Tzentoole& z, automation_args) {
        return automation_value{std::int32_t(z.main().fitting() ? 1 : 0)};
    }));
    // The table order lists "fitting g p", so a put has to exist or building the table throws. It
    // accepts the value and ignores it; fits are controlled through start and stop.
    list.push_back(no_effect("fitting", {I}));
    // While a fit runs the spectra belong to the fit thread: the deviation it published last is read.
    list.push_back(get("fit_deviation", {}, F, [](Tzentoole& z, automation_args) {
        TZENTO_98_main& m = z.main();
        return automation_value{m.fitting() ? m.best_deviation : m.fit_deviation()};
    }));
    list.push_back(no_effect("fit_deviation", {F}));
    // Read through load() and without the model mark, so the figure can be queried while
    // iterations are still running.
    list.push_back(get("average_time", {}, F, [](Tzentoole& z, automation_args) {
        return automation_value{z.main().average_iteration_time.load()};
    }));
    list.push_back(no_effect("average_time", {F}));
    add_field(list, "tolerance", &TZENTO_98_main::fit_tolerance);
    add_field(list, "grid_test_min", &TZENTO_98_main::grid_test_min);
    add_field(list, "grid_test_max", &TZENTO_98_main::grid_test_max);
    add_field(list, "grid_test_para", &TZENTO_98_main::grid_test_para);
    add_field(list, "grid_test_no_points", &TZENTO_98_main::grid_test_no_points);
    list.push_back(method("grid_test", {}, [](Tzentoole& z, automation_args) {
                       // The lower bound is 1 here in place of the range dialogs' minimum. A
                       // stored count of 0 raises invalid_args before the grid test begins, as
                       // does one above max_range_points.
                       check_point_count(z.main().grid_test_no_points, 1); // one point only sets the value
                       z.main().grid_test();
                       return nothing();
                   }).model());

    list.push_back(get("number_of_fit_parameters", {}, I, [](Tzentoole& z, automation_args) {
        return automation_value{z.fit_parameter_count()};
    }));
    list.push_back(get("fit_parameter_value", {I}, F, [](Tzentoole& z, automation_args a) {
                       return automation_value{z.fit_parameter_at(int_arg(a, 0)).value};
                   }).model());
    // The value goes to its source; the model is recalculated only by update_data.
    list.push_back(put("fit_parameter_value", {I, F}, [](Tzentoole& z, automation_args a) {
                       // The reference leads to the parameter itself, so the assignment changes
                       // the list's own entry. It has to come before send_value, which takes no
                       // argument and works from the parameter. Unlike the limits and the mode,
                       // this put does not update the list.
                       framework::fit_parameter& p = z.fit_parameter_at(int_arg(a, 0));
                       p.value = float_arg(a, 1);
                       p.send_value();
                       return nothing();
                   }).model());
    list.push_back(get("fit_parameter_name", {I}, S, [](Tzentoole& z, automation_args a) {
        return automation_value{z.fit_parameter_at(int_arg(a, 0)).get_name()};
    }));
    list.push_back(no_effect("fit_parameter_name", {I, S}));
    // Two names for one setting; the table order lists both, so both must be added.
    add_variation(list, "fit_parameter_var_mode");
    add_variation(list, "fit_parameter_mode");
    add_parameter_float(list, "fit_parameter_value_max", &framework::fit_parameter::high_limit);
    add_parameter_float(list, "fit_parameter_value_min", &framework::fit_parameter::low_limit);
    list.push_back(method("clear_fit_parameters", {}, [](Tzentoole& z, automation_args) {
                       z.fit_list().DeleteAllClick();
                       z.fit_list().update_list();
                       return nothing();
                   }).model());
    // Gives the upper end of the 1-based index that fp_set_name takes.
    list.push_back(get("number_of_fp_sets", {}, I, [](Tzentoole& z, automation_args) {
        return automation_value{z.main().fp_sets->set_count()};
    }));
    list.push_back(get("fp_set_name", {I}, S, [](Tzentoole& z, automation_args a) {
        const std::int32_t i = int_arg(a, 0);
        auto& items = z.main().fp_sets->window().items;
        // The index is tested here and not through a guard. With three items, 1 reads items[0] and
        // 3 reads items[2], while 0 and 4 give an empty text. The test for less than 1 comes first
        // because 0 would pass the size comparison and then wrap around in i - 1.
        if (i < 1 || std::size_t(i) > items.size()) return automation_value{std::string{}};
        // The window's items are held by a more general type; one that is not an fp_set makes the
        // cast null and also yields an empty text.
        const auto* set = dynamic_cast<const fp_set*>(items[std::size_t(i - 1)].get());
        return automation_value{set ? set->name : std::string{}};
    }));
}

} // namespace application::detail
