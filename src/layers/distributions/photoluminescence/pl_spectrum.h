// The photoluminescence spectrum: the light that an active layer of a stack emits, excited by one
// wavelength at one angle, carried out of the stack at the observation angle into the incidence medium
// ("Reflectance") or the exit medium ("Transmittance"), compared with a measured spectrum and fitted.
// y(x) = η(x) Σ_i T(x, a_i) A_exc(z_i) d / S over S point sources evenly spread through the layer.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "layers/distributions/photoluminescence/pl_internal_efficiency.h"
#include "layers/distributions/pl_absorption_distribution.h"
#include "layers/spectra/spectrum_simulation.h"

namespace framework {
class list_item_factory;
}

namespace layers {

inline constexpr const char* pl_spectrum_type_name = "Photoluminescence spectrum";
inline constexpr const char* pl_spectrum_short_type_name = "PL spectrum";
inline constexpr const char* no_pl_stack = "Layer stack undefined in PL spectrum simulation!";

/// The heights of an active layer, all in µm.
struct active_boundaries
{
    double z_first = 0, z_last = 0, d = 0, z_top = 0, z_bottom = 0;
};

class TPL_Spectrum_Simulation : public TSpectrum_simulation
{
  public:
    explicit TPL_Spectrum_Simulation(platform::form* owner = nullptr);
    ~TPL_Spectrum_Simulation() override;

    // Fields.
    std::int32_t active_layer_selection = -1;
    float excitation_wavelength = 633; ///< nm
    float observation_angle = 45;      ///< degrees in the outer medium
    std::int32_t reserved = 0;
    std::int32_t source_count = 10;
    std::int32_t active_layer = -1; ///< element of the computation list, 0 the incidence medium
    std::unique_ptr<TPL_Absorption_distribution> absorption_distribution;
    std::uint8_t emission_polarization = 0; ///< 0 s, 1 p, 2 mixed
    std::unique_ptr<TPL_internal_efficiency> internal_efficiency;

    // Controls.
    platform::edit* wavelength_edit = nullptr;
    platform::label* active_label = nullptr;
    platform::edit* sources_edit = nullptr;
    platform::edit* observation_edit = nullptr;
    platform::combo_box* emission_pol_box = nullptr;

    void controls_to_parameters() override;
    void parameters_to_controls() override;
    /// The label of the active layer; an index that is no inner element selects none.
    void Refresh_active_label(std::int32_t index);
    /// The arrow buttons of the active layer: next (+1) or previous (-1), wrapping over the inner layers.
    void UpDown1Click(bool next);
    void angle_out_upClick();
    void angle_out_downClick();
    /// The excitation angle in steps of 5 degrees, up to 85 and down to 0.
    void angle_upClick() override;
    void angle_downClick() override;
    /// The absorption distribution takes the spectrum's stack, prepared, so that the active layer can
    /// be chosen at once.
    void created_in_list() override;
    /// The distribution follows the spectrum's stack and excitation.
    void update_dependencies();
    /// Whether the settings allow a computation (see the .cpp).
    bool check();
    active_boundaries calc_boundaries_active_layer() const;
    double z_position_source(std::int32_t i, double z_last, double z_first) const;

    void recalc() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    void update_plot() override;
    std::int32_t no_of_fit_parameters() override;
    std::string name_of_fit_parameter(std::int32_t index) override;
    framework::fit_parameter_value get_fit_parameter(std::int32_t index) override;
    void set_fit_parameter(std::int32_t index, float value) override;

    /// The weights of the sources from the last excitation (µm-weighted absorbed fractions).
    const std::vector<double>& weights() const { return weights_; }

  private:
    void build_pl_controls();
    /// The excitation weights; false when the stack cannot be prepared.
    bool excitation_profile();
    void accumulate_excitation(std::int32_t pol, const active_boundaries& b);
    /// The emitted fraction at x summed over the sources; nothing when the lists cannot be built.
    std::optional<double> emission_at(float x, std::int32_t pol, const active_boundaries& b);
    std::int32_t element_count() const;
    /// The distribution follows the spectrum's stack (created, dropped): prepared, the controls filled.
    void follow_stack();
    std::vector<double> weights_;
    float shown_observation_angle_ = 0; ///< the observation angle its editor was last given
};

/// The two type names of the photoluminescence spectrum.
void register_pl_spectra(framework::list_item_factory& factory);

} // namespace layers
