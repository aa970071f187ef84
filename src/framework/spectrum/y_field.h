// The formula spectrum: the equidistant spectrum with a formula Y(X,Y) in its top panel that "Go!"
// applies to every point.
#pragma once
#include "framework/formula/formula_tree.h"
#include "framework/spectrum/generic_y_field.h"

namespace framework {

class Ty_field : public Tgeneric_y_field
{
  public:
    explicit Ty_field(platform::form* owner = nullptr);

    platform::label* formula_label = nullptr;
    /// The formula text, kept in upper case as it is typed; stored with the window.
    platform::edit* formula_editor = nullptr;
    platform::tool_button* apply_formula = nullptr;
    /// The tree of the last recalculation; none after creation.
    formula_tree formula;

    /// Replaces every value by the formula's value at the point (X its grid position in the window's
    /// unit, Y its present value). A text that is no formula shows "Error in formula" and changes
    /// nothing; an arithmetic fault propagates with the values unchanged. Marks the window changed.
    void recalc() override;
    /// While the formula box has the focus its keys stay there.
    void process_key_input(platform::key_code key, platform::shift_state shift) override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

    /// "Go!": recalc, a full redraw, and the focus leaves the formula box.
    void apply_formulaClick();
};

inline constexpr const char* formula_error_message = "Error in formula";

} // namespace framework
