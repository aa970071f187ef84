#include "application/password/edit_password.h"

#include "application/password/password_dialog.h"
#include "application/password/password_verifier.h"

namespace application {

std::string edit_password::make_verifier(const std::string& password)
{
    if (auto verifier = new_password_verifier(password)) return std::move(*verifier);
    // The digest of the UTF-8 bytes: matching refuses every text outside the code page, so this locks.
    return password_verifier_for(new_password_salt(), password);
}

bool edit_password::matches(const std::string& verifier, const std::string& typed)
{
    return password_matches(verifier, typed);
}

bool edit_password::ask_password(const std::string& verifier) { return application::ask_password(verifier); }

void edit_password::change_password(std::string& verifier) { application::change_password(verifier); }

std::unique_ptr<password_part> make_edit_password(TZENTO_98_main&) { return std::make_unique<edit_password>(); }

} // namespace application
