// A term that takes its values from a tabulated material: eps(x) is the nested material's value at x,
// interpolated linearly between its grid points. No parameters, no grid cells, no fit parameters.
#pragma once
#include <memory>

#include "materials/core/dielectric_function.h"
#include "materials/core/susceptibility.h"

namespace materials {

inline constexpr const char* imported_type_name = "Imported data";

class imported : public susceptibility
{
  public:
    /// The nested material is made with its defaults, without an owner and not shown.
    imported();
    ~imported() override;

    /// The material that holds the data; in no material list, reached only through the term.
    std::unique_ptr<TDielectric_function> material;

    void calculate(float& re, float& im, float x) override { material->interpol(re, im, x); }
    void update_info_text() override { info_text = name; }
    /// Shows the nested material's window (not modally), where the data are loaded or imported.
    void edit(platform::form* owner) override;

  protected:
    /// The nested material's complete record.
    void store_parameters(platform::config_stream& stream) override { material->store_config(stream); }
    void load_parameters(platform::config_stream& stream) override { material->load_config(stream); }
};

} // namespace materials
