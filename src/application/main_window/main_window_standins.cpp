/*
 * Default parts for the main window, used where no family has installed a factory, so that the
 * window can call every part without null tests. with_standins puts a make function into each
 * empty slot and leaves installed ones alone; it has to run before the factories are called. The
 * list parts are real windows with captions and column titles, but their model operations do
 * nothing. The workbook window and the clock do work, and the free fit parameter carries its
 * loaded record through to the next save.
 */
#include "application/main_window/main_window_standins.h"

#include <array>

#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "application/main_window/zento_98_main.h"
#include "framework/fitting/fit_parameter.h"
#include "framework/objects/stream_version.h"
#include "framework/text/user_messages.h"

namespace application {

// The widths decide the number of columns, and column 0 has a width but no title, so there is one
// title fewer than widths. An empty type keeps the type name that the base class has set.
standin_list::standin_list(platform::form* owner, std::string caption, std::string type, std::vector<int> widths,
                           std::vector<std::string> titles)
    : Tgeneric_list(owner), titles_(std::move(titles))
{
    set_caption(std::move(caption));
    if (!type.empty()) type_name = std::move(type);
    grid->set_col_count(static_cast<int>(widths.size()));
    for (std::size_t c = 0; c < widths.size(); ++c)
        grid->set_col_width(static_cast<int>(c), widths[c]);
    // Leaves the type choice empty, so it offers nothing to select.
    Type_selection->set_items({});
}

// Titles belong to columns from 1 up, stored from index 0. With "Value", "Name", "Decimals",
// column 2 gives "Name", while columns 0 and 4 give an empty text instead of reading outside the
// vector.
std::string standin_list::column_name(int column)
{
    return column >= 1 && column <= static_cast<int>(titles_.size()) ? titles_[column - 1] : std::string{};
}

// The braces in the type position give an empty string, so the type name of the base class stays.
// Widths 20 and 234 make two columns, the second titled "Name".
standin_views::standin_views(platform::form* owner) : standin_list_part(owner, "Views", {}, {20, 234}, {"Name"}) {}

namespace {

// The two formula steps of the recalculation end here without effect, so no formula parameter
// changes the model. The count still comes from the window's own items, while sliders are reported
// as hidden and never created.
class standin_fit_parameters : public standin_list_part<fit_parameter_list_part>
{
  public:
    explicit standin_fit_parameters(platform::form* owner)
        : standin_list_part(owner, "Fit parameters", "Fit parameter list", {20, 80, 218, 95, 65, 60, 54, 33},
                            {"Value", "Name", "Variation", "Low limit", "High limit", "Factor", "Digits"})
    {
    }
    void prepare_formulas() override {}
    void compute_slaves() override {}
    void get_values_from_sources() override {}
    void update_list() override {}
    void do_all_grid_fits() override {}
    std::int32_t parameter_count() const override { return item_count(); }
    bool slider_shown(std::int32_t) const override { return false; }
    platform::point slider_position(std::int32_t) const override { return {}; }
    void create_slider(std::int32_t, int, int, bool) override {}
};

// The interface adds no pure methods to those of a list part, so the constructor with its columns
// is enough.
class standin_masters : public standin_list_part<master_parameter_list_part>
{
  public:
    explicit standin_masters(platform::form* owner)
        : standin_list_part(owner, "Master parameters", "Fit parameter list", {20, 107, 177, 75},
                            {"Value", "Name", "Decimals"})
    {
    }
};

// The number of sets is that of the window's items. A stop reason is dropped, so reading one back
// gives an empty text for any index, as does the inherited set_name.
class standin_fp_sets : public standin_list_part<fp_set_list_part>
{
  public:
    explicit standin_fp_sets(platform::form* owner)
        : standin_list_part(owner, "Fit parameter sets", "Fit parameter list", {20, 117, 55, 58, 61, 97},
                            {"Name", "Time", "Deviation", "Tolerance", "Filename"})
    {
    }
    std::int32_t set_count() const override { return item_count(); }
    void fit_stop_reason(const std::string&) override {}
    std::string reason_to_stop(std::int32_t) const override { return {}; }
};

// A new function's text is dropped and nothing is evaluated; the inherited write_to_workbook
// leaves the sheet as it is.
class standin_functions : public standin_list_part<function_list_part>
{
  public:
    explicit standin_functions(platform::form* owner)
        : standin_list_part(owner, "Optical functions", "Function list", {20, 117, 305, 53},
                            {"Value", "Function", "Decimals"})
    {
    }
    void new_function(const std::string&) override {}
    void evaluate_functions() override {}
};

// Nine titles, "Name", "Type" and "1" to "7", for columns 1 to 9; the ten widths of the
// constructor below include the untitled column 0. A free function, because the base constructor
// needs the list before the object exists.
std::vector<std::string> spectrometer_titles()
{
    std::vector<std::string> t{"Name", "Type"};
    for (int i = 1; i <= 7; ++i)
        t.push_back(std::to_string(i));
    return t;
}

/// The spectrometers without any: no spectrum finds a source.
class standin_spectrometers : public standin_list_part<spectrometer_list_part>
{
  public:
    explicit standin_spectrometers(platform::form* owner)
        : standin_list_part(owner, "Spectrometers", {}, {30, 75, 108, 68, 70, 65, 58, 65, 55, 53},
                            spectrometer_titles())
    {
    }
    // Count 0, a null source and index -1 must agree: together they describe an empty directory,
    // whatever number a spectrum asks for.
    std::int32_t spectrometer_count() const override { return 0; }
    layers::spectrometer_source* spectrometer_at(std::int32_t) const override { return nullptr; }
    std::int32_t index_of_spectrometer(const layers::spectrometer_source*) const override { return -1; }
    void measure_all() override {}
    void export_all() override {}
};

// Holds a real workbook window, because the main window positions it, shows it and reads cells
// from it without asking which kind of part it has.
class standin_batch_control : public batch_control_part
{
  public:
    explicit standin_batch_control(platform::form* owner) : window_(owner)
    {
        window_.set_caption("ZENTO batch fit control");
    }
    framework::Treport_window& window() override { return window_; }
    void set_on_top(bool) override {}

  private:
    framework::Treport_window window_;
};

// Uses the steady clock, so a change of the system time does not disturb the result. Started at 0
// s, stopped at 5 s and read at 8 s, time_in_secs gives 5 and time_since_start_in_secs gives 8.
// Before the first start the former gives 0 and the latter counts from the creation.
class standin_clock : public clock_part
{
  public:
    explicit standin_clock(platform::form* owner) : window_(owner) { window_.set_caption("Clock"); }
    platform::form& window() override { return window_; }
    void start() override
    {
        start_ = clock::now();
        running_ = true;
    }
    void stop() override
    {
        // A second stop without a start in between keeps the first stop time, so the measured
        // duration does not grow.
        if (running_) stop_ = clock::now();
        running_ = false;
    }
    double time_in_secs() const override { return seconds(running_ ? clock::now() : stop_); }
    double time_since_start_in_secs() const override { return seconds(clock::now()); }

  private:
    using clock = std::chrono::steady_clock;
    double seconds(clock::time_point end) const { return std::chrono::duration<double>(end - start_).count(); }
    platform::form window_;
    clock::time_point start_ = clock::now();
    // Initialized from start_, so it must stay declared after it: members are initialized in the
    // order of their declaration.
    clock::time_point stop_ = start_;
    bool running_ = false;
};

/// An unbound fit parameter that keeps the reference it read, so that a save writes it back unchanged.
class standin_free_fit_parameter : public free_fit_parameter
{
  public:
    void unbind() override
    {
        // Resets the kind and the three entries behind it but keeps the parameter number; the
        // value and limits in parameter_ stay too.
        reference_ = {framework::fit_parameter_kinds::none, -1, -1, -1, parameter_.parameter_number};
        parameter_.kind = framework::fit_parameter_kinds::none;
    }
    // Reads in the order in which store writes: five int32, then the record. Both methods must
    // change together, or whatever follows in the stream is read from the wrong position.
    void load(platform::config_stream& stream) override
    {
        std::array<std::int32_t, 5> r{};
        for (auto& v : r)
            v = stream.read_int32();
        parameter_.kind = r[0];
        parameter_.parameter_number = r[4];
        parameter_.load(stream);
        // Taken over only after the record has been read, so an exception while reading leaves the
        // previous reference in place.
        reference_ = r;
    }
    void store(platform::config_stream& stream) override
    {
        for (std::int32_t v : reference_)
            stream.write_int32(v);
        parameter_.store(stream);
    }
    // Reports no binding even when the loaded reference names a kind, because nothing is bound
    // here. The reference itself stays in reference_ for the next store.
    std::int32_t kind() const override { return framework::fit_parameter_kinds::none; }
    std::string get_name() const override { return "Noname"; }
    float value() const override { return parameter_.value; }
    void set_value(float value) override { parameter_.value = value; }
    float low_limit() const override { return parameter_.low_limit; }
    float high_limit() const override { return parameter_.high_limit; }
    void get_value() override {}
    void send_value() override {}

  private:
    framework::fit_parameter parameter_;
    std::array<std::int32_t, 5> reference_{framework::fit_parameter_kinds::none, -1, -1, -1, 0};
};


/// Without the password family no typed text can be checked: a set password locks for good, and no
/// new one can be set.
class standin_password : public password_part
{
  public:
    // The result is the same for any password and is not empty, so it counts as a set password,
    // and matches accepts no text for it.
    std::string make_verifier(const std::string&) override { return std::string(1, '\x01') + std::string(28, '-'); }
    bool matches(const std::string&, const std::string&) override { return false; }
    bool ask_password(const std::string&) override { return false; }
    // Leaves the verifier as it was and tells the user so.
    void change_password(std::string&) override { framework::message_box("Password has not been changed!"); }
};

} // namespace

// The functions from here on fit the factory signature of the registry. Parts with a window get
// the main window as its owner; those without one ignore the argument.
std::unique_ptr<batch_control_part> make_standin_batch_control(TZENTO_98_main& main)
{
    return std::make_unique<standin_batch_control>(&main);
}
std::unique_ptr<master_parameter_list_part> make_standin_master_parameters(TZENTO_98_main& main)
{
    return std::make_unique<standin_masters>(&main);
}
std::unique_ptr<view_list_part> make_standin_views(TZENTO_98_main& main)
{
    return std::make_unique<standin_views>(&main);
}
std::unique_ptr<fp_set_list_part> make_standin_fp_sets(TZENTO_98_main& main)
{
    return std::make_unique<standin_fp_sets>(&main);
}
std::unique_ptr<spectrometer_list_part> make_standin_spectrometers(TZENTO_98_main& main)
{
    return std::make_unique<standin_spectrometers>(&main);
}
std::unique_ptr<function_list_part> make_standin_functions(TZENTO_98_main& main)
{
    return std::make_unique<standin_functions>(&main);
}
std::unique_ptr<fit_parameter_list_part> make_standin_fit_parameters(TZENTO_98_main& main)
{
    return std::make_unique<standin_fit_parameters>(&main);
}
std::unique_ptr<clock_part> make_standin_clock(TZENTO_98_main& main)
{
    return std::make_unique<standin_clock>(&main);
}
// Makes a new object on each call, so the variation and the animation parameter share no state.
std::unique_ptr<free_fit_parameter> make_standin_free_fit_parameter(TZENTO_98_main&)
{
    return std::make_unique<standin_free_fit_parameter>();
}
std::unique_ptr<fit_control_part> make_standin_fit_control(TZENTO_98_main&)
{
    return std::make_unique<standin_fit_control>();
}
std::unique_ptr<password_part> make_standin_password(TZENTO_98_main&)
{
    return std::make_unique<standin_password>();
}

// Takes the registry by value and returns the completed copy, so the caller's own registry keeps
// its empty slots. The commands slot is not filled.
main_window_parts_registry with_standins(main_window_parts_registry parts)
{
    // Generic, because each slot is a std::function of another part type. An empty std::function
    // tests false, so only unset slots are written.
    const auto fill = [](auto& slot, auto make) {
        if (!slot) slot = make;
    };
    fill(parts.batch_control, make_standin_batch_control);
    fill(parts.master_parameters, make_standin_master_parameters);
    fill(parts.views, make_standin_views);
    fill(parts.fp_sets, make_standin_fp_sets);
    fill(parts.spectrometers, make_standin_spectrometers);
    fill(parts.functions, make_standin_functions);
    fill(parts.fit_parameters, make_standin_fit_parameters);
    fill(parts.clock, make_standin_clock);
    fill(parts.free_fit_parameters, make_standin_free_fit_parameter);
    fill(parts.fit_control, make_standin_fit_control);
    fill(parts.password, make_standin_password);
    return parts;
}

} // namespace application
