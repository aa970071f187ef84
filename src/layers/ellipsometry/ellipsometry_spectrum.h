// The ellipsometry spectrum: tan Ψ, cos Δ and sin Δ of the assigned layer stack over the grid, in one of
// four representations, as two curves compared with two measured curves of a grid of their own.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layers/ellipsometry_files/ellipsometry_record.h"
#include "layers/spectra/spectrum_simulation.h"

namespace framework {
class list_item_factory;
}

namespace platform {
class check_box;
}

namespace layers {

inline constexpr const char* ellipsometry_type = "Ellipsometry spectrum";
inline constexpr const char* ellipsometry_caption = "Ellipsometry spectrum";

/// `ellipsometry_type_code`: the representation of the two curves (the items of the type box).
namespace ellipsometry_types {
inline constexpr std::uint8_t tan_psi_cos_delta = 0;
inline constexpr std::uint8_t psi_delta = 1;
inline constexpr std::uint8_t sin_2psi = 2;
inline constexpr std::uint8_t test = 3;
} // namespace ellipsometry_types

inline constexpr std::array<const char*, 4> ellipsometry_type_items{
    "tan(Psi), cos(Delta)", "Psi, Delta", "sin(2Psi)cos(Delta), sin(2Psi)sin(Delta)", "Test"};

/// The two curves of one point in a representation. Ψ and Δ are in degrees; Δ from arccos of cos Δ
/// limited to -1 .. 1, 360 - Δ when sin Δ < 0. `stack_average` is the stack average's form: code 2 from
/// the angles in degrees, code 3 keeps tan Ψ and cos Δ. False when tan Ψ has no arctangent (no number):
/// the first value then stays tan Ψ.
bool ellipsometry_representation(std::uint8_t code, bool stack_average, float tan_psi, float cos_delta,
                                 float sin_delta, float& first, float& second);

class TEllipsometry : public TSpectrum_simulation
{
  public:
    explicit TEllipsometry(platform::form* owner = nullptr);
    ~TEllipsometry() override;

    // Fields (`y_values` hold the first curve, `spectrum_type` an ellipsometry_type_code).
    std::unique_ptr<framework::Tgeneric_y_field> opus_helper;
    std::vector<float> value2_array;       ///< the second simulated curve, one value per grid point
    std::vector<float> psi_exp, delta_exp; ///< the measured curves, exp_count values each
    framework::plot_parameters delta_plotpara;
    framework::plot_parameters delta_plotpara_backup;
    std::int32_t exp_count = 100;
    std::int32_t reserved_value = 0;
    float exp_min = 500, exp_max = 5000;
    /// The Delta formula and the Delta weight as committed from their editors.
    std::string delta_manipulation_text;
    std::string delta_weight_text;
    framework::formula_tree delta_formula_tree;
    framework::formula_tree delta_weight_tree;

    // Controls.
    platform::edit* formula_editor2 = nullptr;
    platform::edit* weight_editor2 = nullptr;
    platform::check_box* lock_graphics = nullptr;

    // New virtual operations.
    virtual void import_mm302(const std::string& file_name);
    virtual void import_sopra_ascii(const std::string& file_name);
    virtual void import_opus_ellipsometry(const std::string& file_name, bool delta);
    virtual void exp_range_dialog();
    virtual void change_no_exp_points(std::int32_t n);
    virtual float psi_exp_interpol(float x);
    virtual float delta_exp_interpol(float x);

    /// The measured grid as the readers take it, and back.
    ellipsometry_record measured_record() const;
    void take_measured(const ellipsometry_record& record);

    /// The menu commands of the window.
    void Import1Click();
    void Export1Click();
    void Psi1Click();
    void Delta1Click();
    void import_workbook() override;
    void export_measured_workbook();
    void export_simulated_workbook();

    // Overrides.
    bool begin_recalc() override;
    void compute_points(std::int32_t first, std::int32_t last) override;
    void compute_terms(std::int32_t first, std::int32_t last) override;
    void commit_values() override;
    void finish_recalc() override;
    void controls_to_parameters() override;
    void parameters_to_controls() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    void process_key_input(platform::key_code key, platform::shift_state shift) override;
    void update_plot() override;
    void restore_graphics_parameters() override;
    void do_plot() override;
    void move_graphic_view_up() override;
    void move_graphic_view_down() override;
    void move_graphic_view_left() override;
    void move_graphic_view_right() override;
    void move_graphic_view_left_up() override;
    void move_graphic_view_left_down() override;
    void move_graphic_view_right_up() override;
    void move_graphic_view_right_down() override;
    void auto_scale_graphics() override;
    void key_zoom() override;
    void key_dezoom() override;
    void mouse_zoom(int x, int y) override;
    void mouse_dezoom(int x, int y) override;
    void rescale_graph(double x_zoom, double x_centre, double y_zoom, double y_centre) override;
    std::string cursor_position(double x_fraction, double y_fraction) override;
    void change_no_points(std::int32_t n) override;
    void import_standard(const std::string& file_name) override;
    void import_xy(const std::string& file_name) override;
    void export_standard(const std::string& file_name) override;
    void export_xy(const std::string& file_name) override;
    void set_spectrum_axis() override;
    float value1_interpol(float x) override;
    float value2_interpol(float x) override;
    void do_resolution_smoothing() override;
    framework::evaluation_result evaluate_request(std::string_view request, float value) override;

  protected:
    /// What the points need beyond the simulated spectrum's preparation: the Delta formulas, the
    /// arrays and the sum of the angle weights.
    void prepare_ellipsometry_points();
    /// The curves of points first..last-1 of `layer_stack` into the work arrays, in the
    /// representation of the ellipsometry spectrum or of the stack average.
    void compute_curves(std::int32_t first, std::int32_t last, bool stack_average);
    /// The y-axis texts of the representation.
    void set_axis_texts();
    /// The second curve's work values (sized with the grid).
    std::vector<float>& second_values() { return second_; }

  private:
    void build_ellipsometry_controls();
    void build_ellipsometry_menus();
    /// The first graph's ranges copied to the second graph's.
    void copy_ranges(bool x, bool y, bool ticks);
    void locked(bool x, bool y, bool ticks = false);
    /// Reads a file of one of the text layouts into the measured grid, with the window's messages.
    template <class Reader> void import_text(const std::string& file_name, Reader read);
    void redraw_all();
    std::vector<float> tan_psi_, cos_delta_, sin_delta_, second_;
    float weight_sum_ = 0; ///< of the angle entries; the sums are divided by it when it is positive
    std::atomic<bool> arctan_reported_{false};
    std::optional<std::string> delta_formula_compiled_, delta_weight_compiled_;
};

/// The ellipsometry spectrum and the ellipsometry stack average.
void register_ellipsometry_spectra(framework::list_item_factory& factory);

} // namespace layers
