// The edit password as the main window uses it: verifiers and the two dialogs.
#pragma once
#include <memory>
#include <string>

#include "application/main_window/main_window_parts.h"

namespace application {

class edit_password : public password_part
{
  public:
    /// A text Windows-1252 cannot hold gives a verifier that no typed text matches.
    std::string make_verifier(const std::string& password) override;
    bool matches(const std::string& verifier, const std::string& typed) override;
    bool ask_password(const std::string& verifier) override;
    void change_password(std::string& verifier) override;
};

std::unique_ptr<password_part> make_edit_password(TZENTO_98_main& main);

} // namespace application
