// The dielectric-function model: a material whose ε is the plain sum of the terms of its term list,
// recomputed lazily when the term list is marked changed; its fit parameters are those of its terms.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "materials/core/dielectric_function.h"
#include "materials/model/susceptibility_controller.h"

namespace materials {

inline constexpr const char* df_model_type_name = "Dielectric function model";

/// A term's place in the model's numbering of fit parameters.
struct term_parameter_place
{
    susceptibility* term = nullptr; ///< nullptr: the number matches no term parameter
    std::int32_t term_index = -1;
    std::int32_t number = 0; ///< the term's own 1-based number
};

class Tdf_model : public TDielectric_function
{
  public:
    /// The material's creation, the term list (owned by the model), type name and caption
    /// "Dielectric function model", the menus "Susceptibilities" and "&Recalc", the Range item shown.
    explicit Tdf_model(platform::form* owner = nullptr);
    ~Tdf_model() override;

    /// The term list; its `changed` flag makes the next update_data recompute.
    std::unique_ptr<Tsusceptibility_controller> suscept_controller;

    /// True when the fit-parameter selection lists the terms' parameters (kind 1); false for a model
    /// whose own parameters take their place (kind 0).
    virtual bool offers_term_parameters() const { return true; }

    /// Where model parameter k lies (terms in list order, each with its own numbers 1 .. n).
    term_parameter_place place_of_fit_parameter(std::int32_t k) const;

    /// update_data of every term, then ε at every grid point from the terms (one grid pass per term),
    /// then the model is marked changed.
    void recalc() override;
    /// recalc when the term list is marked changed; the mark is cleared in any case.
    void update_data() override;
    void update_lists() override;
    void set_range(std::int32_t n, framework::spectral_unit unit, float xmin, float xmax) override;
    std::int32_t no_of_fit_parameters() override;
    std::string name_of_fit_parameter(std::int32_t index) override;
    framework::fit_parameter_value get_fit_parameter(std::int32_t index) override;
    /// Sets the term's parameter and marks the term list changed; a number that matches no term
    /// parameter marks the model changed.
    void set_fit_parameter(std::int32_t index, float value) override;
    void change_no_points(std::int32_t n) override;

    /// Only "Model dielectric function" marks an old model file; an object file of a newer program is
    /// refused as the materials refuse theirs.
    bool is_old_file_text(const std::string& text) const override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// The previous generation's model file (*.mdf): its material part, then the terms of the four old
    /// types, read at version 1.0. Counts are checked against the file size.
    bool load_old_format(platform::config_stream& stream) override;

    void Susceptibilities1Click();
    void Recalc1Click();
    void RangeClick();

    platform::menu_item* Susceptibilities1 = nullptr;
    platform::menu_item* Recalc1 = nullptr;

  private:
    /// The wavenumbers of the grid points; sized with the grid, filled at each recalculation.
    std::vector<float> grid_wavenumbers_;
};

/// The type name of an old model file's term type text, or empty for a type it does not know.
std::string old_term_type_name(const std::string& old_type_text);

} // namespace materials
