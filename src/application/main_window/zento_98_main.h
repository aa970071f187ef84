// The main window: creates and owns every top-level object, runs the command line and the recent files,
// recalculates and redraws the model, draws the current view page and loads and saves configurations.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/main_window/main_window_parts.h"
#include "framework/objects/generic_zento_object.h"
#include "framework/objects/main_window_services.h"
#include "framework/workbook/report_window.h"
#include "platform/basic_controls.h"
#include "platform/media_player.h"
#include "platform/paint_box.h"
#include "platform/panels.h"
#include "platform/timer.h"

namespace materials {
class Tdf_list;
}
namespace layers {
class Tlayer_stack_list;
class Tspectra_list;
class TDistribution_list;
} // namespace layers

namespace application {

struct fluctuation_statistics;

inline constexpr const char* close_question = "Are you sure? (Configuration and Workbook will be lost!)";
inline constexpr const char* computation_error_text = "An error occurred during the computation!";
inline constexpr const char* missing_file_text = "File doesn\xC2\xB4t exist!";
inline constexpr int recent_file_slots = 20;

/// How the program started the window.
struct start_options
{
    /// The command-line arguments after the program name.
    std::vector<std::string> arguments;
    /// The folder of the executable (start.zn2, new.zn2, the help file, the database).
    std::string program_folder;
};

/// The description of the first level whose threshold lies above the deviation (strictly); empty when
/// none does.
std::string rating_for(float deviation, const std::array<float, 5>& thresholds,
                       const std::array<std::string, 5>& descriptions);

/// Shows computation_error_text; from the fit thread once per failure, queued to the GUI thread.
void report_computation_error();

/// The version a save writes: 1.0 for a *.z98 name, else by the save dialog's filter (1 the newest
/// layout 2.31001, 2 2.20001, 3 2.0001).
float configuration_version_for(const std::string& file_name, int filter_index);

/// The extension, without regard to case, is that of a configuration file (zn2 or z98).
bool is_configuration_file_name(const std::string& name);

class TZENTO_98_main : public framework::Tgeneric_zento_object, public framework::main_window_services
{
  public:
    /// The creation handler: the workbooks, the parts (from `parts`, stand-ins for empty slots) and the
    /// lists in their order, the defaults, the recent files, the command line, the database root.
    /// Installs itself as framework::main_window() and its workbook as framework::report_window.
    TZENTO_98_main(const main_window_parts_registry& parts, start_options options);
    ~TZENTO_98_main() override;

    // Fields, in the order of the record's description.
    std::int32_t recent_count = 6;
    std::uint8_t move_active = 0, resize_active = 0, click_active = 0;
    std::uint8_t sync_batch_right = 0, sync_batch_bottom = 0, batch_on_top = 0;
    std::int32_t drag_x = 0, drag_y = 0, drag_x1 = 0, drag_y1 = 0;
    std::int32_t size_x = 0, size_y = 0, size_y1 = 0;
    std::string button_action;

    // The workbooks and the lists; created in this order and alive as long as the window.
    std::unique_ptr<framework::Treport_window> workbook;        ///< the global workbook report_window
    std::unique_ptr<framework::Treport_window> second_workbook; ///< handed to spectra and distributions
    std::unique_ptr<batch_control_part> batch_control;
    /// The picture area's media player, used by video views; outlives the views that play into it.
    std::unique_ptr<platform::media_player> the_player;
    std::unique_ptr<materials::Tdf_list> materials;
    std::unique_ptr<layers::Tlayer_stack_list> layer_stacks;
    std::unique_ptr<layers::Tspectra_list> spectra;
    std::unique_ptr<master_parameter_list_part> master_parameters;
    std::unique_ptr<view_list_part> views;
    std::unique_ptr<fp_set_list_part> fp_sets;
    std::unique_ptr<layers::TDistribution_list> distributions;
    std::unique_ptr<spectrometer_list_part> spectrometers;
    std::unique_ptr<function_list_part> functions;
    std::unique_ptr<fit_parameter_list_part> fit_parameters;
    std::unique_ptr<clock_part> clock;
    std::unique_ptr<fit_control_part> fit_control;
    std::unique_ptr<password_part> password;

    float best_deviation = -1.0f;
    float grid_test_min = 0.0f, grid_test_max = 1.0f;
    std::int32_t grid_test_para = 0;
    std::int32_t grid_test_no_points = 10;
    float variation_min = 0.0f, variation_max = 1.0f;
    std::int32_t variation_no_points = 11;
    std::unique_ptr<free_fit_parameter> variation_parameter;
    float animation_min = 0.0f, animation_max = 1.0f;
    float animation_saved_value = 0.0f;
    std::int32_t animation_no_points = 11;
    std::int32_t animation_step = 0;
    std::unique_ptr<free_fit_parameter> animation_parameter;
    std::int32_t fluctuation_repetitions = 20;
    std::uint8_t sequence_running = 0;
    /// A fit thread runs; written by the fit control and the fit thread, read from both threads.
    std::atomic<bool> fitting_flag{false};
    std::atomic<float> average_iteration_time{0.0f};
    float fit_tolerance = 1e-5f;
    float fit_time_limit = 0.0f;
    float target_deviation = 0.0f;
    std::int32_t import_format = 1;
    std::vector<std::string> recent_files;
    /// Empty, or a verifier of the edit password (never the typed form).
    std::string edit_password;
    std::uint8_t show_method_button = 1, show_import_button = 1, show_start_button = 1,
                 show_export_button = 1, show_workbook_button = 1, show_view_button = 1,
                 show_autoscale_button = 1, show_menu_button = 1;
    std::uint8_t show_acquire_button = 0;
    std::uint8_t menu_visible_at_start = 1;
    std::uint8_t rating_shown = 1;
    std::uint8_t save_acquired_spectra = 0;
    std::uint8_t start_fit_after_acquire = 0;
    std::string sample_id = "No sample ID";
    std::string rating_text;
    std::string user_name_text;
    std::array<float, 5> rating_thresholds{1e-5f, 1e-4f, 1e-3f, 1e-2f, 0.1f};
    std::array<std::string, 5> rating_descriptions{"Excellent", "Good", "Acceptible", "Bad", "Rejected"};
    std::uint8_t store_workbook = 0, store_batch_control = 0;
    std::array<std::int32_t, 3> reserved_values{};
    std::string presentation_folder;
    std::uint8_t automation_locked = 0;
    /// The application's help file: "zento2.hlp" in the program folder.
    std::string help_file;
    /// The check states of "Show sliders after loading" and "Show spectra after loading".
    std::uint8_t show_sliders_after_loading = 0, show_spectra_after_loading = 0;

    // Controls.
    platform::image* Image1 = nullptr;           ///< the picture over the whole client area
    platform::label* deviation_label = nullptr;  ///< "Deviation:"
    platform::label* deviation_string = nullptr; ///< "---" until the first redraw
    platform::label* rating_label = nullptr;     ///< "No rating yet"
    platform::label* sample_label = nullptr;     ///< "No sample ID"
    platform::label* view_object_name = nullptr; ///< the selected graph, "---" at start
    platform::label* cursor_position = nullptr;
    platform::label* fit_label = nullptr; ///< the fit's progress line
    platform::timer fp_set_timer{"fp_set_timer", 500, false};
    platform::timer animation_timer{"animation_timer", 200, false};
    /// The five guide buttons of the hidden panel on the picture; made by the commands, may be null.
    std::array<platform::tool_button*, 5> guide_buttons{};
    /// The File menu's recent entries (1 to 6); made by the commands, may be null.
    std::array<platform::menu_item*, 6> recent_items{};
    /// Option items whose check marks show a field; made by the commands, each may be null.
    struct option_items
    {
        platform::menu_item* rating_show = nullptr;
        platform::menu_item* statusbar = nullptr;
        platform::menu_item* menu_visible_at_start = nullptr;
        platform::menu_item* show_sliders = nullptr;
        platform::menu_item* show_spectra = nullptr;
        platform::menu_item* save_acquired = nullptr;
        platform::menu_item* start_fit_after_acquire = nullptr;
        platform::menu_item* sync_batch_right = nullptr;
        platform::menu_item* sync_batch_bottom = nullptr;
        platform::menu_item* batch_on_top = nullptr;
    } options_menu;
    /// Lays the toolbar out (set by the commands); the resize handling calls it.
    std::function<void()> arrange_toolbar;
    /// The next and the previous view page ("View", the page buttons of the views); set by the
    /// commands, may be empty.
    std::function<void()> show_next_view;
    std::function<void()> show_previous_view;
    /// What update_presentation runs; set by the commands, may be empty.
    std::function<void()> presentation_page_hook;

    // main_window_services.
    bool delete_ok(const framework::list_object* object) override;
    void update_data() override;
    void update_plot() override;
    void objects_deleted(std::span<const framework::list_object* const> objects) override;
    std::string user_name() const override { return user_name_text; }
    /// A fit thread runs, or a grid scan: commands that would change the model refuse meanwhile.
    bool fitting() const override { return fitting_flag.load() || (fit_control && fit_control->scanning()); }

    // Fit control (forwarded to the fit-control part).
    virtual void start();
    virtual void stop();
    virtual void write_results() {}
    virtual void global_start();
    virtual void global_stop();
    virtual void global_fit_finished();
    virtual void load_fp_set();
    virtual void AcquireClick();
    virtual void acquire_spectra();
    // Recalculation and display.
    virtual float fit_deviation();
    /// True when fit_deviation compares a model with something (here: the spectra list holds a
    /// spectrum); without that the deviation is 0 and rates nothing.
    virtual bool deviation_compares_data();
    virtual void export_reflectance() {}
    virtual void export_transmittance() {}
    virtual void execute_command(const std::string& text);
    virtual void set_parameter(std::int32_t index, double value)
    {
        (void)index;
        (void)value;
    }
    virtual double get_parameter(std::int32_t index)
    {
        (void)index;
        return 0.0;
    }
    virtual void grid_test();
    virtual void view_update();
    virtual void external_view_update(platform::image& picture);
    // The studies' workbook output (by default the sheets of every spectrum).
    virtual void prepare_writing_variation_results(const std::string& parameter_name);
    /// Column step + 2 of the variation sheets: the parameter's value and what the model gives for it.
    virtual void write_variation_results(std::int32_t step, float value);
    virtual void prepare_writing_fluctuation_results();
    /// Column repetition + 5 (repetition from 1) of the fluctuation sheets and their running statistics.
    virtual void write_fluctuation_results(std::int32_t repetition, fluctuation_statistics& statistics);
    virtual void read_material_properties() {}
    virtual void write_material_properties() {}
    virtual void compute_rating();
    /// Answers name(argument) from the material list, the layer-stack list and the spectra list.
    virtual bool function_evaluation(const std::string& request, float& value);
    /// Loads the selected presentation page (through the commands' presentation hook).
    virtual void update_presentation()
    {
        if (presentation_page_hook) presentation_page_hook();
    }

    // Overrides of the base window.
    void SaveAs1Click() override;
    bool load_configuration() override;
    void save_configuration() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

    // Further operations.
    void Update1Click();
    void update_fit_para_list();
    void create_view_element(const std::string& type_name, framework::list_object* source, int x, int y);
    void update_spectrometer_pointers();
    std::string current_view_name() const;
    void smooth_data_like_batch_control();
    /// Sets framework::database_root from database_path: the default folder when empty, empty when its
    /// structure is incomplete; then the material list and the layer stacks re-read it.
    void update_database_path();
    /// The three subfolders of database_path exist.
    bool database_structure_ok() const;
    /// The database root; empty means the default folder "database" beside the program.
    std::string database_path;
    /// The folder the database root defaults to: the program folder followed by "database".
    std::string default_database_path() const;
    void checkregistry();
    void Update_Menus();
    /// The caption of recent entry 1..6: "&", the number, a blank and the file name.
    std::string recent_caption(int entry) const;
    void load_old_configuration(const std::string& file_name);
    /// "&New": loads new.zn2 from the program folder when it exists.
    virtual void New1Click();
    /// The close question; false keeps the window open.
    bool FormCloseQuery();
    void FormClose();
    /// The picture gets the whole client area, the toolbar is laid out, the window is redrawn
    /// (update_plot: the page is drawn for the picture's new size).
    void Onresize();
    /// Shows the option fields as the check marks of their menu items.
    void show_option_checks();
    /// Attaches or removes the main menu (the commands keep it).
    std::function<void(bool)> set_menu_attached;

    /// The first argument was "-Embedding": the window stays hidden.
    bool start_hidden() const { return start_hidden_; }
    const std::string& program_folder() const { return options_.program_folder; }
    const std::vector<std::string>& start_arguments() const { return options_.arguments; }
    /// view_scale_y for a picture of that client height: the toolbar and a visible status panel are
    /// taken off, so that y = 0 stays at the top.
    double picture_scale_y(int client_height) const;

    /// The record as the newest layout with both workbooks: what a failed load restores.
    std::vector<std::uint8_t> configuration_snapshot();

  protected:
    /// Tag of the creation that stops before the start handling.
    struct deferred_start
    {
    };
    /// The creation without its start handling: a subclass creates what its own configuration needs
    /// and then calls run_start, so that the start files and the command line already reach it.
    TZENTO_98_main(const main_window_parts_registry& parts, start_options options, deferred_start);
    /// The rest of the creation: read_material_properties, the start file or the command line, the
    /// database root, the drag flags, the first field of the current page.
    void run_start();
    /// The rows of the record (load_config without the after-loading steps). Loading a file and
    /// restoring the copy after a failed load both read through it, so a subclass that appends to
    /// store_config reads its part here.
    virtual void read_configuration_record(platform::config_stream& stream);
    /// The sliders' blocks of the record: when there is no view page and `show_spectra`, every spectrum
    /// window is shown; then per fit parameter an int32 flag and, for 1, the left and top of its slider,
    /// which is created there (and shown when `show_sliders`).
    void read_slider_blocks(platform::config_stream& stream, bool show_spectra, bool show_sliders);
    /// The record being read is the copy that configuration_snapshot took before a load, not a file.
    bool reading_snapshot() const { return reading_snapshot_; }
    /// The steps of update_data (formulas, materials, spectra, distributions) without its protected
    /// block: a failure throws.
    void recompute_model();
    /// What load_configuration does; false, after its message, when the file did not load.
    bool open_configuration();
    /// What save_configuration does; false, after its message, when no file was written.
    bool write_configuration();

  private:
    void build_picture_area();
    /// The picture over the whole client area and the toolbar laid out, without redrawing.
    void lay_out_picture_area();
    /// The view pages re-bind, a first page of spectra when there is none, the toolbar is laid out.
    void after_loading();
    /// Loads the file all or nothing; false, after its message, when nothing changed.
    bool read_configuration_file(const std::string& file_name);
    void restore_configuration(const std::vector<std::uint8_t>& snapshot, std::uint8_t workbook_flag,
                               std::uint8_t batch_flag, const std::string& database);
    void run_command_line();
    void write_recent_files();

    start_options options_;
    bool start_hidden_ = false;
    bool reading_snapshot_ = false;
};

} // namespace application
