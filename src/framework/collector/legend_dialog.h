// The modal dialog "Legend parameters": the position, width, letter height and mode of a legend.
#pragma once
#include "framework/plot/plot_parameters.h"
#include "platform/basic_controls.h"
#include "platform/form.h"

namespace framework {

inline constexpr const char* legend_dialog_error = "Error in dialog parameters";

class Tlegend_para : public platform::form
{
  public:
    explicit Tlegend_para(platform::form* owner = nullptr);

    platform::edit* top_edit = nullptr;
    platform::edit* left_edit = nullptr;
    platform::edit* width_edit = nullptr;
    platform::edit* height_edit = nullptr;
    platform::edit* mode_edit = nullptr;
    platform::button* Button1 = nullptr;
    platform::button* Button2 = nullptr;
};

/// The callers' protocol: the five fields as decimal integers in the dialog; after OK all five must
/// convert as integers, else "Error in dialog parameters" and the legend stays. Cancel changes nothing.
/// True when the legend took the new values.
bool edit_legend_parameters(platform::form* owner, legend_parameters& legend);

} // namespace framework
