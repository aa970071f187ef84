// The dialogs of the model terms: the OK/Cancel template TOKBottomDlg, the help button, and the edit
// pattern every term dialog follows (fill, show, check every editor, take them all on a valid OK).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/basic_controls.h"
#include "platform/form.h"
#include "platform/panels.h"

namespace materials {

/// The messages of the edit pattern.
inline constexpr const char* incorrect_values_text = "Incorrect values";
inline constexpr const char* incorrect_values_caption = "Susceptibility parameters";
inline constexpr const char* cancelled_text = "Cancelled";
inline constexpr const char* cancelled_caption = "Susceptibility dialog";

/// A dialog text read as a decimal number that fits a 32-bit float (blanks around it allowed).
std::optional<float> term_number(std::string_view text);

/// The OK/Cancel template: caption "Dialog", a framed bevel over most of the client area, "OK"
/// (default, modal result 1) and "Cancel" (cancel, modal result 2) below it.
class TOKBottomDlg : public platform::form
{
  public:
    explicit TOKBottomDlg(platform::form* owner = nullptr);

    /// Adds the "&Help" button (HelpBtn) beside OK and Cancel; it opens the help file at `topic`.
    platform::button& add_help_button(std::int32_t topic);
    /// A label and an editor inside the bevel, in the row `row` (0 the first).
    platform::edit& add_labelled_editor(std::string caption, std::string editor_name, int row,
                                        std::string hint = {});

    platform::panel* Bevel1 = nullptr;
    platform::button* OKBtn = nullptr;
    platform::button* CancelBtn = nullptr;
    platform::button* HelpBtn = nullptr;
    std::int32_t help_topic = 0;
    void HelpBtnClick();
};

/// A number editor of a term dialog and the parameter it edits.
struct dialog_number
{
    platform::edit* editor;
    float* target;
    std::int32_t decimals;
    std::uint8_t width = 10;
};

/// A formula editor and its text (taken over in upper case).
struct dialog_formula
{
    platform::edit* editor;
    std::string* target;
};

/// The edit pattern: fills the editors (numbers by real_to_string with their width and decimals), shows
/// the dialog modally; on OK checks every number and, only when all are numbers, takes every editor
/// (numbers, formulas upper-cased, the name cut to 30 characters) and returns true. A failed OK shows
/// "Incorrect values" / "Susceptibility parameters" and the dialog again with the editors as left;
/// Cancel (or closing the window) shows "Cancelled" / "Susceptibility dialog" and returns false with
/// nothing taken; any other result shows the dialog again.
bool run_term_dialog(platform::form& dialog, std::span<const dialog_number> numbers,
                     std::span<const dialog_formula> formulas, platform::edit* name_editor, std::string& name);

} // namespace materials
