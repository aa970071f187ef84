// The "Formula parameters" form: six values C1 to C6 with their names, OK and Cancel. It has no
// behaviour of its own; its users fill it and read it back.
#pragma once
#include <array>

#include "platform/basic_controls.h"
#include "platform/form.h"

namespace framework {

class Tgradient_parameter_dialog : public platform::form
{
  public:
    explicit Tgradient_parameter_dialog(platform::form* owner = nullptr);

    platform::label* Label_values = nullptr;           ///< "Values"
    platform::label* Label_names = nullptr;            ///< "Names"
    std::array<platform::label*, 6> constant_labels{}; ///< "C1" to "C6"
    /// The value editors Edit1 to Edit6.
    std::array<platform::edit*, 6> value_editors{};
    /// The name editors Name1 to Name6.
    std::array<platform::edit*, 6> name_editors{};
    platform::button* OKBtn = nullptr;
    platform::button* CancelBtn = nullptr;
};

} // namespace framework
