// A user formula for the dielectric function: re = v(first formula), im = v(second formula), where v
// evaluates a compiled formula at X = the wavenumber in 1/cm with the term's constants C1 to C6
// (no unit, default 0) and rounds it to a 32-bit float. Texts are compiled when they change, never
// per point; a text that does not compile evaluates to the overflow value and stops every recalculation.
#pragma once
#include <string>

#include "framework/formula/formula_tree.h"
#include "materials/terms/formula/formula_term.h"

namespace materials {

inline constexpr const char* liberty_type_name = "Formula";
/// The name under which the term list's selection offers the term; the term keeps "Formula".
inline constexpr const char* liberty_selection_name = "Formula for dielectric function";

class liberty : public formula_term
{
  public:
    liberty();

    std::string real_text = "0.0";
    std::string imag_text = "0.0";
    std::string caption_suffix = "(Formula for dielectric function)";
    framework::formula_tree real_formula;
    framework::formula_tree imag_formula;

    /// Compiles both texts.
    void compile();

    void calculate(float& re, float& im, float x) override
    {
        const float r = constants.value(real_formula, x);
        im = constants.value(imag_formula, x);
        re = r;
    }
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    std::string cell_label(std::int32_t k) override;
    std::string cell_text(std::int32_t k) override;
    /// Cells 1 and 2 take their text upper-cased; cells 3 to 8 a number (another text keeps the
    /// constant); true for cells 1 to 8. The texts are compiled anew in every case.
    bool set_cell_text(std::int32_t k, const std::string& text) override;
    void update_info_text() override { info_text = "Formula"; }
    /// The dialog captioned "<name> <caption suffix>".
    void edit(platform::form* owner) override;

  protected:
    void store_parameters(platform::config_stream& stream) override;
    void load_parameters(platform::config_stream& stream) override;
};

} // namespace materials
