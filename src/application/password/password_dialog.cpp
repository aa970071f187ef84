/*
 * Runs one modal editor window, either to ask for a password once or to change it in three rounds.
 * Each round goes through `ask`, which empties the editor before showing it, so a caller must
 * check or digest the typed text before the next `ask`. The change writes to the caller's verifier
 * only as its last step, after the old password, both new entries and the conversion have passed.
 */
#include "application/password/password_dialog.h"

#include "application/password/password_verifier.h"
#include "framework/dialogs/ok_cancel_buttons.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

namespace application {

namespace {

constexpr int dialog_width = 260;
constexpr int dialog_height = 112;

} // namespace

TPasswordDlg::TPasswordDlg(platform::form* owner) : platform::form(owner)
{
    name = "PasswordDlg";
    set_caption("Password Dialog");
    set_client_size(dialog_width, dialog_height);
    centred_on_screen = true;
    explanation = &add<platform::label>("explanation");
    explanation->set_caption("Enter password:");
    explanation->set_bounds(8, 9, 240, 17);
    Password = &add<platform::edit>("Password");
    Password->password_char = '*';
    Password->set_bounds(8, 29, 244, 21);
    const framework::ok_cancel_buttons buttons = framework::add_ok_cancel_buttons(*this, 46, 72);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
}

// Covers the exits that skip an explicit `forget`, such as an exception from `new_password_salt`.
TPasswordDlg::~TPasswordDlg() { forget(); }

bool TPasswordDlg::ask(std::string_view prompt)
{
    explanation->set_caption(std::string(prompt));
    forget();
    Password->set_focus();
    return show_modal() == platform::mr::ok;
}

void TPasswordDlg::forget() { Password->wipe_text(); }

bool ask_password(const std::string& verifier)
{
    TPasswordDlg dialog;
    const bool ok = dialog.ask("Enter password:") && password_matches(verifier, dialog.Password->text());
    dialog.forget();
    return ok;
}

void change_password(std::string& verifier)
{
    TPasswordDlg dialog;
    // Wipes before the message, so the typed text is already gone while the message is up.
    const auto refuse = [&](const char* text) {
        dialog.forget();
        platform::message_box(text);
    };
    if (!dialog.ask("Enter old password:") || !password_matches(verifier, dialog.Password->text()))
        return refuse(password_not_changed_text);
    if (!dialog.ask("Enter new password:")) return refuse(password_not_changed_text);
    // The two entries are compared through salted digests of their exact bytes, so that the first is
    // not kept as typed while the second is asked for.
    const std::string check_salt = new_password_salt();
    // Unlike the verifier, this digest covers the whole entry, uncut and in UTF-8, so two entries
    // that differ only after character 30 do not agree.
    const std::string first = password_verifier_for(check_salt, dialog.Password->text());
    // Has to be made here, because the next `ask` empties the editor.
    std::optional<std::string> candidate = new_password_verifier(dialog.Password->text());
    if (!dialog.ask("Enter new password again:")) return refuse(password_not_changed_text);
    const bool agree = password_verifier_for(check_salt, dialog.Password->text()) == first;
    dialog.forget();
    if (!agree) return refuse(password_no_agreement_text);
    // A character Windows-1252 lacks could not be typed again from a stored configuration.
    if (!candidate) return refuse(password_not_changed_text);
    verifier = std::move(*candidate);
    platform::message_box(password_changed_text);
}

} // namespace application
