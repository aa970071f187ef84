// The electric-field distribution: for one layer stack, angle of incidence and polarisation, the modulus
// of the electric field over the height z in the stack, one curve per spectral position, gathered in a
// collector window. Base of the absorption distribution and of the growth and etching monitors.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/collector/collector_main.h"
#include "framework/spectrum/equidistant_grid.h"
#include "layers/distributions/field_profile.h"
#include "layers/stack/prepared_layer.h"

namespace framework {
class Treport_window;
}
namespace platform {
class label;
class edit;
class combo_box;
class panel;
} // namespace platform

namespace layers {

class Tlayer_controller;
class layer_stack_owner;

inline constexpr const char* field_distribution_type_name = "Electric field distribution";
inline constexpr const char* no_stack_caption = "---";
inline constexpr const char* last_distribution_sheet = "Last distribution";
inline constexpr const char* transmittance_too_low = "Transmittance too low!";

class TElectric_field_distribution : public framework::Tcollector_main
{
  public:
    explicit TElectric_field_distribution(platform::form* owner = nullptr);
    ~TElectric_field_distribution() override;

    // Fields.
    layer_stack_owner* stack_list = nullptr; ///< not owned
    Tlayer_controller* stack = nullptr;      ///< not owned; none: nothing is computed
    std::int32_t polarization = 0;           ///< 0 s, 1 p
    std::int32_t position_count = 10;
    float angle = 0; ///< degrees in the incidence medium
    float first_position = 200;
    float last_position = 800;
    framework::spectral_unit position_unit = framework::spectral_units::nanometre;
    std::uint8_t show_interfaces = 0;
    std::uint8_t report_mode = 0;
    framework::Treport_window* workbook = nullptr; ///< not owned

    // Controls.
    platform::panel* parameter_panel = nullptr;
    platform::label* stack_caption_label = nullptr;
    platform::label* stack_label = nullptr;
    platform::label* angle_label = nullptr;
    platform::edit* angle_edit = nullptr;
    platform::label* pol_label = nullptr;
    platform::combo_box* pol_box = nullptr;
    platform::label* range_label = nullptr;
    platform::edit* zmin_edit = nullptr;
    platform::label* dots_label = nullptr;
    platform::edit* zmax_edit = nullptr;
    platform::label* points_label = nullptr;
    platform::edit* points_edit = nullptr;
    platform::menu_item* Automaticupdate1 = nullptr;

    // New virtual operations.
    /// Polarisation, angle, z range and point count from the controls; bad texts give their messages
    /// and defaults.
    virtual void controls_to_parameters();
    virtual void parameters_to_controls();
    /// The element of the computation list (0 the incidence medium) that holds height z (cm).
    virtual std::int32_t calc_index_of_layer(double z);
    /// The plotted quantity from the field modulus at height z (cm): the modulus itself here.
    virtual float recompute(float value, float wavenumber, double z);
    /// The interface lines of the last computation.
    virtual void plot_interfaces();

    // Overrides.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// recalc, then the redraw on the GUI thread.
    void update_data() override;
    void do_plot() override;
    /// The curves of every spectral position; nothing without a stack or when its preparation fails.
    void recalc() override;

    /// Whether "Automatic update" is checked (kept beside the menu item for the fit thread).
    bool automatic_update() const { return automatic_update_; }
    void set_automatic_update(bool on);
    /// Binds the stack and shows its caption ("---" without one).
    void set_stack(Tlayer_controller* s);

    // Menu commands.
    void Update1Click();
    void Report1Click();
    /// The spectral positions through the range dialog; the z grid stays.
    void Range1Click();

    /// Position k of the current settings.
    float position(std::int32_t k) const;
    /// The interface positions of the last computation, in the unit of the x axis.
    const std::vector<double>& interface_positions() const { return shown_interfaces_; }

  protected:
    /// One curve of a computation, handed to the window on the GUI thread.
    struct curve
    {
        framework::equidistant_grid grid;
        std::string name;
        std::string parameter;
    };

    /// The stack's front list, or false (nothing computed). Shows the stack's messages only on the GUI
    /// thread.
    bool prepare_computation();
    /// Reads the controls on the GUI thread; elsewhere the fields stand as they are.
    void take_controls();
    /// The z grid of the field: its range and at least 2 points.
    std::int32_t point_count() const;
    /// A message shown after the computation, each text once.
    void note(const std::string& text);
    /// Starts the sheet "Last distribution" of the global workbook in report mode.
    void start_report();
    void report_cell(int row, int col, double value);
    void report_text(int row, int col, const std::string& text);
    /// A new curve of n zeros for position k, its name and parameter set.
    curve& add_pending(std::int32_t k, std::int32_t n);
    /// The interface lines at the top of each inner element of the list, from the exit medium up (µm).
    void find_layer_tops();
    /// On the GUI thread: the curves replace the window's, the parameter axis, the sort, the interface
    /// lines and the messages of this computation.
    void publish();

    prepared_layer_list front_;
    field_profile profile_;
    std::vector<curve> pending_;
    std::vector<double> interfaces_; ///< found by the computation
    std::vector<std::string> messages_;

  private:
    void build_controls();
    void set_defaults();
    bool automatic_update_ = false;
    std::vector<double> shown_interfaces_;
};

/// An axis from `minimum` to `maximum` with its text, unit, ticks and decimals.
void set_axis(framework::axis_parameters& axis, const char* text, const char* unit, float minimum,
              float maximum, float ticks, std::int16_t decimals);

/// The text of an edit as a float, when it is one.
std::optional<float> edit_number(const std::string& text);

} // namespace layers
