// The parts the main window owns but other families build: each is a small interface with what the
// main window (and its commands and picture area) call on it, created from a factory that the family
// installs in main_window_parts_registry. An empty slot gets a stand-in (main_window_standins.h).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "framework/objects/generic_list.h"
#include "framework/workbook/report_window.h"
#include "layers/spectra/spectrometer_source.h"
#include "platform/canvas.h"
#include "platform/config_stream.h"
#include "platform/form.h"

namespace framework {
struct plot_parameters;
class Tfit_parameter_selector;
} // namespace framework

namespace application {

class TZENTO_98_main;

/// A part that is a list window: its record (list_record), grid, show and hide, clear, update_lists
/// and deletion check come from the window itself.
class list_part
{
  public:
    virtual ~list_part() = default;
    virtual framework::Tgeneric_list& window() = 0;
    /// These objects were deleted without the deletion protocol: whatever refers to them lets go.
    virtual void objects_deleted(std::span<const framework::list_object* const> objects) { (void)objects; }
};

/// The fit-parameter list "Fit parameters" (its window's type name "Fit parameter list").
class fit_parameter_list_part : public list_part
{
  public:
    /// Master-parameter names and values into the formula variables; compiles the formula parameters.
    virtual void prepare_formulas() = 0;
    /// Evaluates every formula parameter and sends its value to its source.
    virtual void compute_slaves() = 0;
    /// Every fit parameter reads its value back from its source.
    virtual void get_values_from_sources() = 0;
    /// Repaints the grid when visible and updates every slider.
    virtual void update_list() = 0;
    /// Grid scans of every parameter with a grid variation (before every simplex fit).
    virtual void do_all_grid_fits() = 0;
    virtual std::int32_t parameter_count() const = 0;
    /// The parameter at a 0-based position has a slider window and it is visible.
    virtual bool slider_shown(std::int32_t index) const = 0;
    /// Left and top of that slider window.
    virtual platform::point slider_position(std::int32_t index) const = 0;
    /// Creates the slider window of that parameter, places it and shows it when `show`.
    virtual void create_slider(std::int32_t index, int left, int top, bool show) = 0;
    /// The parameter at a 0-based position: its `get_name` and its value (empty and 0 outside).
    virtual std::string parameter_name(std::int32_t index) const
    {
        (void)index;
        return {};
    }
    virtual float parameter_value(std::int32_t index) const
    {
        (void)index;
        return 0.0f;
    }
    /// Sets the value of the parameter at a 0-based position and sends it to its source.
    virtual void send_parameter_value(std::int32_t index, float value)
    {
        (void)index;
        (void)value;
    }
};

/// The master-parameter list "Master parameters" (type name "Fit parameter list").
class master_parameter_list_part : public list_part
{
};

/// The fit-parameter-set list "Fit parameter sets" (type name "Fit parameter list").
class fp_set_list_part : public list_part
{
  public:
    virtual std::int32_t set_count() const = 0;
    /// The stop reason of the current set (written by the fit thread).
    virtual void fit_stop_reason(const std::string& reason) = 0;
    /// The stop reason of set i (1-based); empty outside the list.
    virtual std::string reason_to_stop(std::int32_t index) const = 0;
    /// The name of set i (1-based); empty outside the list.
    virtual std::string set_name(std::int32_t index) const
    {
        (void)index;
        return {};
    }
};

/// The stop-watch window "Clock" of fits.
class clock_part
{
  public:
    virtual ~clock_part() = default;
    virtual platform::form& window() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    /// Elapsed seconds of the last or running fit; readable from the fit thread.
    virtual double time_in_secs() const = 0;
    virtual double time_since_start_in_secs() const = 0;
};

/// One of the main window's two free fit parameters (the varied and the animated quantity).
class free_fit_parameter
{
  public:
    virtual ~free_fit_parameter() = default;
    /// Bound to nothing (kind -1).
    virtual void unbind() = 0;
    /// The five int32 of the fit-parameter reference, the binding to the objects it names, then the
    /// fit-parameter record.
    virtual void load(platform::config_stream& stream) = 0;
    /// The reference computed from the bound objects, then the record.
    virtual void store(platform::config_stream& stream) = 0;
    virtual std::int32_t kind() const = 0;
    virtual std::string get_name() const = 0;
    virtual float value() const = 0;
    virtual void set_value(float value) = 0;
    virtual float low_limit() const = 0;
    virtual float high_limit() const = 0;
    /// Reads the value from the source.
    virtual void get_value() = 0;
    /// Writes the value into the source.
    virtual void send_value() = 0;
    /// Runs the selection dialog of the fit-parameter list in its single mode (the caller has set its
    /// caption and range flag) and binds the chosen quantity, reading its value. False on Cancel.
    virtual bool select(framework::Tfit_parameter_selector& selector)
    {
        (void)selector;
        return false;
    }
};

/// The main window's fit control: starting, sequencing and stopping fits, grid scans, acquisitions.
class fit_control_part
{
  public:
    virtual ~fit_control_part() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void global_start() = 0;
    virtual void global_stop() = 0;
    virtual void global_fit_finished() = 0;
    virtual void load_fp_set() = 0;
    virtual void grid_test() = 0;
    virtual void acquire_spectra() = 0;
    /// The toolbar's "Import": the sample ID, the import of every spectrum marked for it, the
    /// recalculation.
    virtual void import_spectra() = 0;
    /// Ends a running fit and its sequence before the model is replaced (open, new, recent files,
    /// presentation pages, closing); nothing when none runs.
    virtual void stop_if_running() = 0;
    /// The set timer ticked.
    virtual void fp_set_timer_tick() = 0;
    /// True while a grid scan runs on the GUI thread, serving its messages between its points.
    virtual bool scanning() const { return false; }
};

/// The list of user functions "Optical functions" (type name "Function list").
class function_list_part : public list_part
{
  public:
    /// Appends a function with that text and evaluates all functions.
    virtual void new_function(const std::string& text) = 0;
    virtual void evaluate_functions() = 0;
    /// Writes the function texts into column 1 and their values into `column` of the sheet, both from
    /// `row` down.
    virtual void write_to_workbook(framework::Treport_window& window, const std::string& sheet, int column, int row)
    {
        (void)window;
        (void)sheet;
        (void)column;
        (void)row;
    }
};

/// The batch control "ZENTO batch fit control": a workbook window of its own.
class batch_control_part
{
  public:
    virtual ~batch_control_part() = default;
    virtual framework::Treport_window& window() = 0;
    /// The window stays above the others (true) or is a normal window.
    virtual void set_on_top(bool on_top) = 0;
};

/// The edit password in its stored form (an empty text or a verifier) and its dialogs.
class password_part
{
  public:
    virtual ~password_part() = default;
    /// A new verifier with a new salt for a password of at most 30 characters (longer ones are cut).
    virtual std::string make_verifier(const std::string& password) = 0;
    /// The typed password gives the verifier.
    virtual bool matches(const std::string& verifier, const std::string& typed) = 0;
    /// The dialog "Enter password:"; true on OK with a matching password.
    virtual bool ask_password(const std::string& verifier) = 0;
    /// The menu item "Password": asks old, new and new again; changes the verifier on success.
    virtual void change_password(std::string& verifier) = 0;
};

/// A page of the view list as the parameter fluctuation fills it.
class view_page_part
{
  public:
    virtual ~view_page_part() = default;
    virtual std::string caption() const = 0;
    /// Removes every element.
    virtual void clear_elements() = 0;
    /// Adds a "Workbook graph (columns)" over the whole page showing the global workbook's selection,
    /// with a copy of the plot record and the given title.
    virtual void add_workbook_columns_graph(const framework::plot_parameters& plot, const std::string& title) = 0;
};

/// The list of views "Views": the pages and the current page's operations on the picture.
class view_list_part : public list_part
{
  public:
    virtual std::int32_t page_count() const = 0;
    /// 1-based row of the current page (the view list's selected row); 0 or less when none.
    virtual std::int32_t current_row() const = 0;
    virtual void set_current_row(std::int32_t row) = 0;
    /// The caption of the current page; empty when there is none.
    virtual std::string current_view() const = 0;
    /// The last page with that caption becomes current; with none the selection stays.
    virtual void select_view(const std::string& name) = 0;
    /// The page with that caption, or nullptr.
    virtual view_page_part* find_page(const std::string& caption) = 0;
    /// A new page appended at the end, captioned, made current.
    virtual view_page_part* append_page(const std::string& caption) = 0;

    /// Elements re-bind to the model objects after a load.
    virtual void update_pointers() = 0;
    /// The topmost field view of the current page names itself in the main window.
    virtual void select_first_field() = 0;
    /// "Create view of spectra" and "Create view of optical constants".
    virtual void create_view_of_spectra() = 0;
    virtual void create_view_of_optical_constants() = 0;
    /// The pixels per view unit of the output that the next drawing or mouse action is for (screen,
    /// printer, bitmap, metafile); the pages keep no scales of their own.
    virtual void set_view_scales(double x, double y)
    {
        (void)x;
        (void)y;
    }
    /// Draws the current page (the view scales are set).
    virtual void draw(platform::canvas& canvas) = 0;
    virtual void create_view_element(const std::string& type_name, framework::list_object* source, int x, int y) = 0;

    // The mouse and commands of the picture area, on the current page.
    virtual void edit_object_at(int x, int y) = 0;
    virtual void paste_object_at(int x, int y) = 0;
    virtual void shift_object(int x0, int y0, int x1, int y1) = 0;
    virtual void size_object(int x0, int y0, int y1) = 0;
    virtual void object_click(int x, int y) = 0;
    virtual void cursor(int x, int y) = 0;
    virtual void rescale(const std::string& name, int x_scale, int x_move, int y_scale, int y_move) = 0;
    /// 1 autoscale, 2 edit the plot parameters, 3 restore them.
    virtual void modify_selected_field(const std::string& name, int action) = 0;
    virtual void autoscale_fields() = 0;
    virtual void add_view_object(const std::string& type_name) = 0;
    virtual void edit_current_view() = 0;
};

/// The spectrometer list "Spectrometers"; as a spectrometer_directory the spectra find their sources.
class spectrometer_list_part : public list_part, public layers::spectrometer_directory
{
  public:
    /// Every spectrometer measures, in list order.
    virtual void measure_all() = 0;
    /// Every spectrometer exports its data.
    virtual void export_all() = 0;
    /// While a spectrometer measures, its objects must stay: shows "Spectrometer " + name + " busy" and
    /// returns true. Asked before the list is cleared or a configuration is loaded.
    virtual bool refuse_while_busy() { return false; }
};

/// The factories of the parts; an empty slot gets its stand-in. Each factory is called once by the
/// main window's creation, with the main window (not yet complete: only what was created before the
/// part may be used, see TZENTO_98_main).
struct main_window_parts_registry
{
    template <class Part> using factory = std::function<std::unique_ptr<Part>(TZENTO_98_main&)>;

    factory<batch_control_part> batch_control;
    factory<master_parameter_list_part> master_parameters;
    factory<view_list_part> views;
    factory<fp_set_list_part> fp_sets;
    factory<spectrometer_list_part> spectrometers;
    factory<function_list_part> functions;
    factory<fit_parameter_list_part> fit_parameters;
    factory<clock_part> clock;
    /// Called twice: the variation and the animation parameter.
    factory<free_fit_parameter> free_fit_parameters;
    factory<fit_control_part> fit_control;
    factory<password_part> password;
    /// Builds the main menu, the toolbar and the picture area's handlers; called once by the creation
    /// after every part exists. Empty: the base window's menu and toolbar only.
    std::function<void(TZENTO_98_main&)> commands;
};

// One registration function per family of subsystem 4; each installs its factories (one line each).
// Views and spectrometers register from their own subsystems into the same registry.
void register_fit_parts(main_window_parts_registry& parts);
void register_fit_control_parts(main_window_parts_registry& parts);
void register_study_parts(main_window_parts_registry& parts);
void register_command_parts(main_window_parts_registry& parts);
/// All four above.
void register_application_parts(main_window_parts_registry& parts);

} // namespace application
