// A user formula for the imaginary part of the dielectric function: re = 0, im = v(formula), where v
// evaluates the compiled formula at X = the wavenumber in 1/cm with the term's constants C1 to C6
// (no unit, default 0) and rounds it to a 32-bit float. The text is compiled when it changes, never
// per point; a text that does not compile evaluates to the overflow value and stops every recalculation.
#pragma once
#include <string>

#include "framework/formula/formula_tree.h"
#include "materials/terms/formula/formula_term.h"

namespace materials {

inline constexpr const char* free_formula_type_name = "Free formula for imag. part";

class free_formula : public formula_term
{
  public:
    free_formula();

    std::string formula_text = "0.0";
    framework::formula_tree formula;

    /// Compiles the text into `formula` (no tree when it is no formula).
    void compile();

    void calculate(float& re, float& im, float x) override
    {
        re = 0.0f;
        im = constants.value(formula, x);
    }
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    std::string cell_label(std::int32_t k) override;
    std::string cell_text(std::int32_t k) override;
    /// Cell 1 takes the text upper-cased; cells 2 to 7 a number (another text keeps the constant);
    /// true for cells 1 to 7. The text is compiled anew in every case.
    bool set_cell_text(std::int32_t k, const std::string& text) override;
    void update_info_text() override { info_text = "Free formula"; }
    /// The dialog "Free formula".
    void edit(platform::form* owner) override;

  protected:
    void store_parameters(platform::config_stream& stream) override;
    void load_parameters(platform::config_stream& stream) override;
};

} // namespace materials
