// The master model: a dielectric-function model with six master parameters C1 to C6 and a list of
// slave parameters, each binding one term parameter to a formula of the masters. Before the model
// recomputes, every slave formula is evaluated and its value written into its term parameter.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "materials/master/slave_parameter_list.h"
#include "materials/model/df_model.h"

namespace materials {

inline constexpr const char* master_model_type_name = "Master model";
inline constexpr std::size_t master_count = 6;

class Tmaster_model : public Tdf_model
{
  public:
    explicit Tmaster_model(platform::form* owner = nullptr);
    ~Tmaster_model() override;

    // Fields, in record order.
    std::array<float, master_count> master_values{};
    std::array<std::uint8_t, master_count> master_digits{4, 4, 4, 4, 4, 4};
    std::array<std::string, master_count> master_names{}; ///< at most 30 characters each
    std::unique_ptr<TSlave_parameter_list> slave_list;

    /// True when a slave binds parameter e (1-based) of term t (0-based).
    virtual bool parameter_is_slave(std::int32_t t, std::int32_t e);
    /// The terms' parameters minus the number of slaves.
    virtual std::int32_t no_of_model_parameters();

    /// 1 .. 6 the masters, then the term parameters that are not slaves, in term and parameter order.
    std::int32_t no_of_fit_parameters() override;
    std::string name_of_fit_parameter(std::int32_t index) override;
    framework::fit_parameter_value get_fit_parameter(std::int32_t index) override;
    void set_fit_parameter(std::int32_t index, float value) override;
    /// recalc when the term list or the model is marked changed; only the term list's mark is cleared,
    /// so a model once computed recomputes at every update (slave formulas may read global masters).
    void update_data() override;
    /// The slaves' values into their term parameters, then the plain model's sum.
    void recalc() override;
    /// The same at one wavenumber.
    void calculate_explicitly(float& re, float& im, float wavenumber) override;
    /// The term list and slaves' refusal: a term that a slave binds cannot go.
    bool delete_ok(const framework::list_object* object) override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

    /// The dialog "Master parameters": values, digits and names; it comes back until every entry
    /// converts or the user cancels.
    void MastersClick();
    void SlavesClick();

    platform::menu_item* Parameters1 = nullptr;

  private:
    /// Compiles each slave formula when its text or the master names changed, evaluates it with the
    /// masters as C1 .. C6 and sends the value; a formula that does not parse sends nothing.
    void compute_slaves();
    /// The term parameter with model number k >= 7, or no term.
    term_parameter_place free_parameter(std::int32_t k);
};

/// The master-model material class.
void register_master_materials(framework::list_item_factory& factory);

} // namespace materials
