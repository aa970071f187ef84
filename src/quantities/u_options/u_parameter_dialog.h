// "Options for U computation": the temperatures, the panes and gaps of the glazing and the emissivities of
// the glass surfaces facing the gaps, each computed from the stack or entered.
#pragma once
#include <array>

#include "platform/basic_controls.h"
#include "platform/form.h"
#include "platform/panels.h"

namespace quantities {

class u;

class Tu_parameter_dialog : public platform::form
{
  public:
    explicit Tu_parameter_dialog(platform::form* owner = nullptr);

    /// How far the buttons and the inside temperature move up, and the dialog shrinks, for a double
    /// glazing (gap 2 and pane 3 hidden).
    static constexpr int double_glazing_saving = 129;

    platform::label* outside_label = nullptr;
    platform::label* inside_label = nullptr;
    platform::panel* pane1 = nullptr;
    platform::panel* gap1 = nullptr;
    platform::panel* pane2 = nullptr;
    platform::panel* gap2 = nullptr;
    platform::panel* pane3 = nullptr;
    /// Surfaces 2 and 3 (in gap 1), 4 and 5 (in gap 2).
    std::array<platform::check_box*, 4> compute_boxes{};
    std::array<platform::edit*, 4> emissivity_edits{};
    platform::button* OKBtn = nullptr;
    platform::button* CancelBtn = nullptr;

    /// Shows the quantity: temperatures, layer texts, emissivities and their flags (a ticked box
    /// disables its edit); a double glazing hides gap 2 and pane 3.
    void fill(const u& quantity);
    /// The boxes and edits into the quantity (an entry that is no number keeps its value, with a message).
    void take(u& quantity) const;
};

/// The modal dialog on a U-value or g-value quantity; OK takes the options over.
void run_u_parameter_dialog(u& quantity);

} // namespace quantities
