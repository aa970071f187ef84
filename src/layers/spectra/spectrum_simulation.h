// The simulated spectrum: one optical quantity of an assigned layer stack on the spectrum's own grid,
// at one angle or over an angle distribution, compared with measured data to give its deviation.
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/spectrum/y_field.h"
#include "layers/angles/angle_list.h"
#include "layers/optics/stack_optics_handle.h"
#include "layers/spectra/spectrometer_source.h"
#include "layers/spectra/spectrum_work.h"

namespace layers {

class Tlayer_controller;
class layer_stack_owner;

inline constexpr const char* spectrum_simulation_type = "R,T,ATR";
inline constexpr const char* spectrum_simulation_caption = "Spectrum simulation";

/// `spectrum_type_code`: the quantity a spectrum computes (the items of its type box in this order).
namespace spectrum_types {
inline constexpr std::uint8_t reflectance = 0;
inline constexpr std::uint8_t transmittance = 1;
inline constexpr std::uint8_t atr = 2;
inline constexpr std::uint8_t absorbance = 3;
inline constexpr std::uint8_t reflection_absorbance = 4;
inline constexpr std::uint8_t absorptance = 5;
inline constexpr std::uint8_t none = 6;
} // namespace spectrum_types

/// The items of the type box, indexed by `spectrum_type_code`.
inline constexpr std::array<const char*, 7> spectrum_type_items{
    "Reflectance", "Transmittance", "ATR", "Absorbance", "Refl.-Absorb.", "1-R-T", "None"};
inline constexpr std::array<const char*, 3> polarization_items{"s-pol.", "p-pol.", "mixed"};

/// The deviation of a spectrum whose last recalculation cannot be trusted: the largest 32-bit float,
/// so that no fit step gains by a failure.
inline constexpr float invalid_deviation = std::numeric_limits<float>::max();

class TSpectrum_simulation : public framework::Ty_field
{
  public:
    explicit TSpectrum_simulation(platform::form* owner = nullptr);
    ~TSpectrum_simulation() override;

    // Fields (the grid, values, weight and deviation are the inherited ones).
    std::string spectrum_drag_file;
    layer_stack_owner* stack_list = nullptr;  ///< not owned
    Tlayer_controller* layer_stack = nullptr; ///< not owned
    std::uint8_t spectrum_type = spectrum_types::reflectance;
    std::uint8_t polarization = 0;
    float atr_epsilon = 11.7f;
    float angle = 0;
    std::uint8_t back_side = 0;
    std::uint8_t angle_distribution_active = 0;
    std::unique_ptr<framework::Tgeneric_y_field> experiment;
    std::unique_ptr<framework::Ty_field> s_fraction;
    std::unique_ptr<framework::Ty_field> reference;
    std::unique_ptr<Tangle_list> angle_list;
    spectrometer_source* spectrometer = nullptr; ///< not owned
    std::int32_t spectrometer_number = 0;
    std::int32_t spectrum_number = 0;
    std::array<float, 6> parameters{1, 1, 1, 1, 1, 1};
    std::array<std::string, 6> parameter_names{"None", "None", "None", "None", "None", "None"};
    std::vector<float> difference;
    std::uint8_t difference_visible = 0;
    std::int32_t difference_pen = 2;
    std::int32_t difference_line_mode = 1;
    std::uint8_t weight_visible = 0;
    std::int32_t weight_pen = 3;
    std::int32_t weight_line_mode = 1;
    float fft_min = 500, fft_max = 5000, fft_d_min = 5.0f, fft_d_max = 50.0f, fft_index = 2.0f;
    float fft_thickness = 0, fft_peak = 0;
    std::int32_t fft_points = 2048;
    float resolution = 0;
    float smooth_min = 500, smooth_max = 5000;
    std::int32_t smooth_repeat = 1;
    std::uint8_t import_option = 1;
    /// The formula texts as committed from the editors (upper case); the recalculation reads these.
    std::string manipulation_text;
    std::string weight_text;
    /// The compiled formulas; compiled again only when their text changes.
    framework::formula_tree manipulation_tree;
    framework::formula_tree weight_tree;
    /// Whether the deviation of the last recalculation can be trusted; while not, `spectrum_deviation`
    /// holds invalid_deviation.
    bool deviation_valid = false;

    // Controls.
    platform::label* Stack_name = nullptr;
    platform::combo_box* spectrum_type_editor = nullptr;
    platform::edit* angle_editor = nullptr;
    platform::label* angle_label = nullptr;
    platform::tool_button* angle_up = nullptr;
    platform::tool_button* angle_down = nullptr;
    platform::combo_box* polarization_editor = nullptr;
    platform::button* param_button = nullptr;
    platform::edit* atr_n_editor = nullptr;
    platform::panel* bottom_panel = nullptr;
    platform::tool_button* s_button = nullptr;
    platform::tool_button* e_button = nullptr;
    platform::label* deviation_text = nullptr;
    platform::edit* weight_editor = nullptr;
    platform::menu_item* difference_show = nullptr;
    platform::menu_item* weight_show = nullptr;
    platform::menu_item* import_measured = nullptr;

    // New virtual operations.
    virtual bool parameters_ok();
    /// Commits the editors to the fields (GUI thread), with the messages of unreadable entries.
    virtual void controls_to_parameters();
    /// Shows the fields in the editors.
    virtual void parameters_to_controls();
    virtual void update_angles();
    void Import1Click();
    virtual void after_import_action();
    virtual void angle_upClick();
    virtual void angle_downClick();
    virtual float value1_interpol(float x);
    virtual float value2_interpol(float x);
    virtual void do_FFT_thickness_analysis();
    virtual void do_data_smoothing();
    virtual void do_resolution_smoothing();
    virtual void Smoothexperimentaldata1Click();
    virtual void Repeatdatasmooting1Click();
    virtual void get_acquired_spectrum();
    /// "value at", "simulated value at", "measured value at" followed by a number and a unit.
    virtual framework::evaluation_result evaluate_request(std::string_view request, float value);
    virtual void export_original_experiment(const std::string& file_name, std::int32_t format);

    // The recalculation in steps, so that a spectrum's points can be split over threads: begin, then
    // compute_points over sub-ranges that together cover the grid (ranges of spectra that share a stack
    // must not run at the same time), then finish. recalc does all three for the whole grid; spectra
    // of other quantities override the steps.
    /// Steps before the points: preparation, formulas, lookups of the sub-spectra. False (with
    /// "Check layer parameters" unless there is no stack) when the points must not be computed.
    virtual bool begin_recalc();
    /// begin_recalc of a plain simulated spectrum whose stack the spectrum before it in the same
    /// recalculation has just prepared, for one side (`prepared_back`), with nothing run since: the
    /// stack is not prepared again when this spectrum needs that side only. Without a stack
    /// (`prepared` null) as begin_recalc.
    bool begin_recalc_after(const Tlayer_controller* prepared, bool prepared_back);
    /// After a begin_recalc that returned true: the side the stack stands prepared for when this
    /// spectrum needs one side only; otherwise none.
    std::optional<bool> prepared_side() const;
    /// The simulated values of points first..last-1 into the spectrum's work arrays.
    virtual void compute_points(std::int32_t first, std::int32_t last);
    /// compute_points on a work area of the caller's, built (optics::build_area) for these points after
    /// begin_recalc; touches neither the stack nor its rows, so ranges on areas of their own run side
    /// by side. Only when points_on_areas.
    void compute_points_on(std::int32_t first, std::int32_t last, optics::stack_optics_handle& area);
    /// After begin_recalc: whether this spectrum is a plain simulated spectrum whose points can be
    /// computed on work areas (its stack keeps no per-point state in its rows, one side only).
    bool points_on_areas() const;
    /// The weighted squared differences of points first..last-1 (after the smoothing), summed into
    /// their blocks (spectrum_work::term_block): first is a block's first point, last a block's end or
    /// the spectrum's.
    virtual void compute_terms(std::int32_t first, std::int32_t last);
    /// Takes the values over, smooths them, sums the deviation in point order, sets the plot texts.
    virtual void finish_recalc();
    /// The values of the work arrays stored, smoothed and compared (finish_recalc without the terms).
    virtual void commit_values();
    /// The deviation from the blocks' sums of the terms, added in block order.
    void sum_deviation();
    /// The last step of finish_recalc: the deviation summed, the plot texts.
    void complete_recalc();
    /// complete_recalc without the sum: the plot texts.
    void set_plot_texts();
    /// Whether the resolution smoothing leaves the values as they are: then the value of a point once
    /// taken over is its work value, and its term can be computed before the others are taken over.
    bool values_taken_unchanged() const;
    /// For values_taken_unchanged: compute_terms of points first..last-1 from the work values, their
    /// differences kept in the work arrays until commit_differences; reads and writes only these points.
    void compute_terms_of_values(std::int32_t first, std::int32_t last);
    /// The differences of compute_terms_of_values stored, once every range has its terms.
    void commit_differences();
    /// For values_taken_unchanged, when the stored values and differences have room for every point:
    /// the ranges of a recalculation may then write them in place (compute_points_in_place), and
    /// nothing is copied when the values are taken over.
    bool values_in_place() const;
    /// compute_points_on straight into the stored values, after keeping the stored values and
    /// differences of points first..last-1 in the work arrays; the terms then come from compute_terms.
    void compute_points_in_place(std::int32_t first, std::int32_t last, optics::stack_optics_handle& area);
    /// Puts back the stored values and differences that compute_points_in_place kept, for points
    /// first..last-1: a range of the recalculation failed, and the spectrum stays as it was.
    void restore_stored_values(std::int32_t first, std::int32_t last);

    /// Binds the spectrum to a stack of its stack list (nullptr: none) and shows its caption.
    void assign_stack(Tlayer_controller* stack);
    /// The spectra list has made this spectrum and bound it to its stack list and first stack: what
    /// depends on the stack is set up (nothing here).
    virtual void created_in_list() {}
    /// Binds the spectrometer of a stored 1-based position; a position outside the list binds nothing.
    void bind_spectrometer(const spectrometer_directory& spectrometers);
    /// The menu commands of the window.
    void Recalc1Click();
    void Button1Click();
    void Resolution1Click();
    void FFTthicknessanalysis1Click();
    void RepeatFFTthicknessanalysis1Click();
    void Exportxy1Click();
    void Showspectrometerassignment1Click();
    void Resetspectrometerassignment1Click();
    void drop_on_experiment_button(const platform::drop_info& info);
    void drag_spectrum(bool measured);

    // Overrides.
    void recalc() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    void process_key_input(platform::key_code key, platform::shift_state shift) override;
    void update_data() override;
    void update_plot() override;
    std::int32_t no_of_fit_parameters() override;
    std::string name_of_fit_parameter(std::int32_t index) override;
    framework::fit_parameter_value get_fit_parameter(std::int32_t index) override;
    void set_fit_parameter(std::int32_t index, float value) override;
    void do_plot() override;
    void auto_scale_graphics() override;
    bool delete_ok(const framework::list_object* object) override;
    void free_resources() override {}
    void restore_resources() override {}
    void change_no_points(std::int32_t n) override;
    void set_range(std::int32_t n, framework::spectral_unit unit, float range_min, float range_max) override;

    /// The measured spectrum at a wavenumber: linear between its points, its end values outside its range
    /// (also within the first interval beyond an end, where the spectrum's own lookup extrapolates).
    float measured_at(float w);
    /// The label text of the deviation: width 9 with 7 decimals, "---" while it is not valid.
    std::string deviation_label_text() const;
    /// The work arrays of the recalculation (sized with the grid).
    const spectrum_work& work() const { return work_; }

  protected:
    /// Marks the deviation not valid, before anything of a recalculation can fail.
    void invalidate_deviation();
    /// Compiles a formula text into a tree unless `compiled` holds that text already.
    static void compile(framework::formula_tree& tree, std::optional<std::string>& compiled,
                        const std::string& text);
    /// The angle entries of this recalculation and the sides they fall on.
    void take_angles();
    /// Prepares `layer_stack` for every side that is computed; false when a side does not prepare.
    bool prepare_stack(const Tlayer_controller* prepared = nullptr, bool prepared_back = false);
    /// Formulas, grid and the sub-spectra at the points (no_points >= 1; needs no stack).
    void prepare_points();
    spectrum_work& work_arrays() { return work_; }

  private:
    void build_controls();
    void build_menus();
    /// The stack's R and T of one side of the angle distribution (or the single angle) added into the
    /// work arrays for points first..last-1.
    void add_optics(std::int32_t first, std::int32_t last, std::uint8_t code, bool back,
                    optics::stack_optics_handle* area);
    /// The values of points first..last-1 into `values` (the work values or the stored ones).
    void compute_range(std::int32_t first, std::int32_t last, optics::stack_optics_handle* area,
                       float* values);
    /// The terms of points first..last-1 of the values `y` into the work arrays' block sums, the
    /// differences into `differences`.
    void terms_of(const float* y, float* differences, std::int32_t first, std::int32_t last);
    spectrum_work work_;
    float last_reference_ = 0;         ///< the reference at the last grid point
    float shown_angle_ = 0;            ///< the angle the editor was last given
    std::uint32_t scaled_imports_ = 0; ///< the experiment's imports_taken when its data were last scaled
    std::optional<std::string> manipulation_compiled_, weight_compiled_;
};

} // namespace layers
