// The modal password dialog and the two operations built on it: asking for the edit password before a
// protected action, and changing it. The typed text lives only in the dialog's editor and is wiped there.
#pragma once
#include <string>
#include <string_view>

#include "platform/basic_controls.h"
#include "platform/form.h"

namespace application {

class TPasswordDlg : public platform::form
{
  public:
    explicit TPasswordDlg(platform::form* owner = nullptr);
    ~TPasswordDlg() override;

    platform::label* explanation = nullptr; ///< the prompt
    platform::edit* Password = nullptr;     ///< shows "*" for every typed character
    platform::button* OKBtn = nullptr;
    platform::button* CancelBtn = nullptr;

    /// Shows the dialog modally with the prompt and an empty editor; true when it ended with "OK".
    /// The typed text stays in the editor until `forget` (or the dialog's end) wipes it.
    bool ask(std::string_view prompt);
    /// Wipes the typed text.
    void forget();
};

/// Asks "Enter password:"; true when the dialog ends with "OK" and the typed text is the password of
/// the verifier.
bool ask_password(const std::string& verifier);

/// The main window's "Password": the old password (the empty text when none is set), then the new one
/// twice; a new text of up to 30 characters becomes a new verifier with a new salt, an empty one removes
/// the password. Every failure leaves the verifier as it was and tells why.
void change_password(std::string& verifier);

inline constexpr const char* password_not_changed_text = "Password has not been changed!";
inline constexpr const char* password_no_agreement_text = "No agreement! Password is not changed!";
inline constexpr const char* password_changed_text = "Success!   Password has been changed!";

} // namespace application
