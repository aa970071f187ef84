// Removing and attaching the main window's menu bar (the Menu button, "Menu visible at start"). A
// removed menu shows nothing and its shortcuts do nothing, so the keyboard cannot pass the edit
// password either.
#pragma once
#include <functional>
#include <vector>

#include "platform/form.h"

namespace application {

class main_menu_switch
{
  public:
    explicit main_menu_switch(platform::form& window) : window_(window) {}

    bool shown() const { return !removed_; }
    /// Hides the menus of the bar; those hidden already (for example the acquire menu) stay hidden
    /// when the bar comes back.
    void remove();
    void attach();
    void set_shown(bool on) { on ? attach() : remove(); }

  private:
    platform::form& window_;
    bool removed_ = false;
    std::vector<const platform::menu_item*> hidden_;
};

/// The Menu button: a shown menu is removed; a removed one is attached, after a correct edit password
/// when one is set.
void menu_button_click(main_menu_switch& menu, bool password_set, const std::function<bool()>& ask_password);

} // namespace application
