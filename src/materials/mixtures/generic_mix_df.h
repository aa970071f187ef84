// The effective-medium material: a dielectric function computed point by point on its own grid from two
// other materials of the material list, a matrix and a particle material mixed with a volume fraction.
// Base of the closed-form mixtures and of the Bergman representation; the components are dropped on
// the labels of the mixture's parameter window.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "materials/core/dielectric_function.h"
#include "materials/mixtures/mix_parameter_window.h"
#include "materials/mixtures/notice_latch.h"

namespace materials {

class Tdf_list;

inline constexpr const char* components_undefined_text = " One or two dielectric functions undefined ! ";
/// Shown when a material would become a component of itself, directly or through other mixtures.
inline constexpr const char* mixture_cycle_text =
    "A mixture cannot be its own component, neither directly nor through other mixtures!";

/// True exactly for the type names of the four mixtures (exact comparison).
bool is_mixture_type(std::string_view type_name);

/// True when `material` is `target` or has it among its components, directly or through other
/// mixtures.
bool material_contains(const TDielectric_function& material, const TDielectric_function& target);

/// The Bergman variable t = eps_m / (eps_m - eps_p); when |eps_m - eps_p|^2 < 1e-10 (equal components)
/// t = (-1e10, -1e10), with which the formulas give eps_m. Returns whether the guard applied.
bool bergman_variable(float& t_re, float& t_im, float em_re, float em_im, float ep_re, float ep_im);

/// Lossless components (eps_m and t real, so eps_p real as well) make a mixture equation with real
/// coefficients, whose complex roots come in conjugate pairs: the passive one, Im eps >= 0, is the limit
/// of the mixtures of slightly absorbing neighbours. `im` becomes |im| for such components; otherwise it
/// stays as computed.
void lossless_limit(float em_im, float t_im, float& im);

class Tgeneric_mix_df : public TDielectric_function
{
  public:
    explicit Tgeneric_mix_df(platform::form* owner = nullptr);
    ~Tgeneric_mix_df() override;

    Tdf_list* df_list = nullptr;     ///< the list that holds the mixture and its components
    std::int32_t matrix_index = -1;  ///< as last read or imported; used only to bind the components
    std::int32_t particle_index = -1;

    // New virtual operations.
    virtual void calc_t(float& t_re, float& t_im, float em_re, float em_im, float ep_re, float ep_im);
    /// The parameter window; the base has none and says so.
    virtual TGeneric_Para_mix_df* pointer_to_para();
    /// The parameter window without a message (nullptr in the base).
    const TGeneric_Para_mix_df* para() const { return para_.get(); }
    bool components_set() const { return para_ && para_->matrix_set && para_->particle_set; }

    void attach_to_list(framework::Tgeneric_list& list) override;
    /// Grid, unit and axis texts, then recalc.
    void set_range(std::int32_t n, framework::spectral_unit unit, float xmin, float xmax) override;

    // The behaviour of the closed-form mixtures.
    /// recalc, then the colour mix.
    void update_data() override;
    /// Components first brought up to date, then the formula at every grid point; the mixture is marked
    /// changed. Without both components the message (once) and the values stay.
    void recalc() override;
    /// The formula at one wavenumber from the components' values there; nothing without both.
    void calculate_explicitly(float& re, float& im, float wavenumber) override;
    /// Refuses to lose a component.
    bool delete_ok(const framework::list_object* object) override;
    /// Binds the components from matrix_index and particle_index (the list calls it after loading, the
    /// database import after setting both); a reference that would close a cycle is refused with a
    /// message and the component stays unassigned.
    void update_after_loading() override;
    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;
    std::int32_t no_of_fit_parameters() override { return 1; }
    std::string name_of_fit_parameter(std::int32_t index) override;
    framework::fit_parameter_value get_fit_parameter(std::int32_t index) override;
    /// The fraction clamped into [0, 1] (not a number: 0); the editor shows it at the next update_plot.
    void set_fit_parameter(std::int32_t index, float value) override;
    /// The material's redraw, then editors that a fit changed show their new values.
    void update_plot() override;

    void Parameters1Click();
    void Update1Click_mix();
    platform::menu_item* Parameters1 = nullptr;

  protected:
    /// The subclass's window, owned by the mixture; drops on it refuse cycles.
    void set_para_window(std::unique_ptr<TGeneric_Para_mix_df> window);
    /// eps at one point from eps_m, eps_p, t and f; the base gives eps_m.
    virtual void mixture_formula(float em_re, float em_im, float ep_re, float ep_im, float t_re, float t_im,
                                 float f, float& re, float& im);
    /// Called after the points of a recalculation.
    virtual void formula_done() {}
    /// Every grid point from the components' interpolated values.
    void compute_grid(float f);
    /// Each channel of the colour becomes c_m + f (c_p - c_m); nothing without both components.
    void mix_colour();
    /// The component of list index `index` (none outside the list) into the slot.
    void bind_component(mixture_slot slot, std::int32_t index);
    /// Writes the editors from the values (GUI thread, from update_plot).
    virtual void refresh_editors();
    /// update_data of a component, its changed flag cleared.
    static void update_component(TDielectric_function& component);
    /// A fraction as the fit and the record take it: into [0, 1], not a number as 0.
    static float clamp_fraction(float value);
    /// The stored reference of a component: its list index, -1 when none.
    std::int32_t reference_of(bool set, const TDielectric_function* component) const;

    std::atomic<bool> editors_stale_{false};
    notice_latch undefined_notice_{components_undefined_text};
    /// Set while the mixture brings its components up to date: a cycle that slipped in ends there.
    bool updating_ = false;

  private:
    std::unique_ptr<TGeneric_Para_mix_df> para_;
};

} // namespace materials
