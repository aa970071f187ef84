// A whole Kramers-Kronig model inside another model as one term: its ε, interpolated on the nested
// model's own grid, is the term's contribution; its terms' parameters are the term's fit parameters.
#pragma once
#include <memory>

#include "materials/core/susceptibility.h"
#include "materials/kkr/kkr_df.h"

namespace materials {

inline constexpr const char* kkr_suscept_type_name = "KKR susceptibility";
inline constexpr const char* kkr_suscept_ii_type_name = "KKR susceptibility (II)";

class KKR_suscept : public susceptibility
{
  public:
    KKR_suscept();
    ~KKR_suscept() override;

    /// The nested model: a hidden window of its own, owned by the term and outside the material list.
    std::unique_ptr<TKKR_df> nested_df;

    /// The nested model's ε at x, linear between its grid points, its end values outside.
    void calculate(float& re, float& im, float x) override;
    /// Recalculates the nested model when its term list is marked changed.
    void update_data() override;
    void update_info_text() override { info_text = name; }
    /// Shows the nested model's window (modeless).
    void edit(platform::form* owner) override;
    void update_lists() override;
    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;

    /// The nested terms' parameters, numbered on in the nested list's order.
    std::int32_t no_of_fit_parameters() override;
    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override;
    void name_of_fit_parameter(std::int32_t index, std::string& text) override;
    /// Routed to the nested term; the nested term list is marked changed in every case.
    void set_fit_parameter(std::int32_t index, float value) override;

  protected:
    /// Replaces the nested model (the variant's constructor).
    explicit KKR_suscept(std::unique_ptr<TKKR_df> nested);
};

/// The variant whose nested model shifts ε1 to 0 at its first grid point.
class KKR_suscept_II : public KKR_suscept
{
  public:
    KKR_suscept_II();
};

/// The Kramers-Kronig materials and terms.
void register_kkr_materials(framework::list_item_factory& factory);
void register_kkr_terms(framework::list_item_factory& factory);

} // namespace materials
