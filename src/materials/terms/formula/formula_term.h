// The common part of the formula terms: the constants C1 to C6 as fit parameters and the dialog run
// over them and the name.
#pragma once
#include "materials/core/susceptibility.h"
#include "materials/terms/formula/formula_constants.h"

namespace materials {

class Tfree_dialog;

class formula_term : public susceptibility
{
  public:
    formula_constants_of_term constants;

    std::int32_t no_of_fit_parameters() override { return 6; }
    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override
    {
        constants.get(index, digits, value);
    }
    void name_of_fit_parameter(std::int32_t index, std::string& text) override { constants.name(index, text); }
    void set_fit_parameter(std::int32_t index, float value) override { constants.set(index, value); }

  protected:
    /// The dialog pattern over the constants (4 decimals) and the name; on a valid OK both are taken
    /// and the caller takes its memos.
    bool run_formula_dialog(Tfree_dialog& dialog);
};

} // namespace materials
