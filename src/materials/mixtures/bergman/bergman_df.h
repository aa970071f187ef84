// The Bergman representation: an effective-medium material whose eps = eps_m (1 - f F(t)) comes from
// a spectral density shaped by the user and normalised by the sum rules (spec_dens.h), with a
// percolation strength g0 and a window that shows t.
#pragma once
#include <memory>

#include "materials/mixtures/bergman/bergman_parameter_window.h"
#include "materials/mixtures/bergman/bergman_t_function.h"
#include "materials/mixtures/bergman/spec_dens.h"
#include "materials/mixtures/generic_mix_df.h"

namespace materials {

inline constexpr const char* bergman_type_name = "Bergman representation";

class Tbergman_df : public Tgeneric_mix_df
{
  public:
    explicit Tbergman_df(platform::form* owner = nullptr);
    ~Tbergman_df() override;

    TPara_bergman_df* bergman_para = nullptr; ///< the parameter window (owned by the base)
    std::unique_ptr<Tspec_dens> spec_dens;
    std::unique_ptr<TBergman_t_function> t_function;

    /// The base's t; the density learns whether the components are equal.
    void calc_t(float& t_re, float& t_im, float em_re, float em_im, float ep_re, float ep_im) override;
    /// With both components: they are brought up to date, then recalc; then the colour mix.
    void update_data() override;
    /// A density marked for it is renormalised first; then eps at every point from the components'
    /// current values. Without both components the message (once) and the values stay.
    void recalc() override;
    void update_plot() override;
    void Range1Click_bergman();

    /// Volume fraction, percolation strength, then one value per knot.
    std::int32_t no_of_fit_parameters() override;
    std::string name_of_fit_parameter(std::int32_t index) override;
    framework::fit_parameter_value get_fit_parameter(std::int32_t index) override;
    /// f and g0 clamped into [0, 1]; a knot's marker moves to the value; numbers outside the knots
    /// are ignored. The density is marked for renormalisation; editors follow at the next update_plot.
    void set_fit_parameter(std::int32_t index, float value) override;

    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;

    platform::menu_item* VolumePercolation1 = nullptr;
    platform::menu_item* Spectraldensity1 = nullptr;
    platform::menu_item* Views1 = nullptr;
    platform::menu_item* tfunction1 = nullptr;

  protected:
    void mixture_formula(float em_re, float em_im, float ep_re, float ep_im, float t_re, float t_im, float f,
                         float& re, float& im) override;
    void refresh_editors() override;
};

} // namespace materials
