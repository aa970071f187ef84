// A slave parameter: a fit parameter whose value comes from a formula of the master parameters.
#pragma once
#include <string>

#include "framework/fitting/fit_parameter.h"

namespace framework {

class slave_parameter : public fit_parameter
{
  public:
    slave_parameter() = default;

    /// The formula text, held in upper case.
    std::string slave_formula;
    /// Set after creation, loading and every formula edit: compile parses the text again.
    std::uint8_t needs_compile = 1;
    /// The compiled formula; empty when the text does not parse.
    formula_tree slave_tree;

    /// Parses the formula when it needs it, then clears the flag. A text that did not parse is tried
    /// again once the names of the master parameters have changed (a compiled tree follows new names
    /// by itself when it is evaluated).
    void compile();
    /// The fit-parameter record, then the formula in the same text encoding; sets needs_compile.
    void load(platform::config_stream& stream) override;
    void store(platform::config_stream& stream) override;
    /// Column 3 only: the formula becomes the text in upper case.
    bool set_cell(std::int32_t column, const std::string& text) override;
    /// The term's name of the parameter when a material is bound, else empty.
    std::string get_name() override;

  private:
    std::uint64_t compiled_names_ = 0; ///< the generation of the names at the last compilation
};

} // namespace framework
