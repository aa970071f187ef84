// The modal dialog form "Formula parameters": six values C1 to C6 with a name each. A plain form; the
// dialogs built on it fill and read the editors.
#pragma once
#include <array>

#include "platform/basic_controls.h"
#include "platform/form.h"

namespace framework {

class Tgradient_parameter_dialog : public platform::form
{
  public:
    explicit Tgradient_parameter_dialog(platform::form* owner = nullptr);

    platform::label* Label_values = nullptr; ///< "Values"
    platform::label* Label_names = nullptr;  ///< "Names"
    std::array<platform::label*, 6> Label_c{}; ///< "C1" .. "C6"
    platform::edit* Edit1 = nullptr;
    platform::edit* Edit2 = nullptr;
    platform::edit* Edit3 = nullptr;
    platform::edit* Edit4 = nullptr;
    platform::edit* Edit5 = nullptr;
    platform::edit* Edit6 = nullptr;
    /// Edit1 .. Edit6 in order.
    std::array<platform::edit*, 6> value_editors{};
    /// The six name editors, for C1 .. C6.
    std::array<platform::edit*, 6> name_editors{};
    platform::button* ok_button = nullptr;
    platform::button* cancel_button = nullptr;

  protected:
    /// The left edge of the name column; a derived dialog moves it to make room for a column of its
    /// own between values and names.
    void move_names_to(int left);
};

} // namespace framework
