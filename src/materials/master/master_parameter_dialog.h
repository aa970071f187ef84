// The modal dialog "Master parameters" of a master model: value, digits and name of C1 to C6.
#pragma once
#include <array>

#include "framework/fitting/gradient_parameter_dialog.h"

namespace materials {

class Tmaster_model;

class Tmaster_parameter_dialog : public framework::Tgradient_parameter_dialog
{
  public:
    explicit Tmaster_parameter_dialog(platform::form* owner = nullptr);

    platform::label* Label_digits = nullptr; ///< "Digits"
    platform::edit* digit1 = nullptr;
    platform::edit* digit2 = nullptr;
    platform::edit* digit3 = nullptr;
    platform::edit* digit4 = nullptr;
    platform::edit* digit5 = nullptr;
    platform::edit* digit6 = nullptr;
    std::array<platform::edit*, 6> digit_editors{};
};

/// Shows the dialog filled from the model. OK stores every entry that converts; when any did not, the
/// dialog comes back with what is now stored. Cancel leaves. Nothing is recalculated here.
void master_parameter_dialog(Tmaster_model& model);

} // namespace materials
