/*
 * Hides the bar's visible menus and records them, so that attaching shows just those again.
 * `removed_` makes a repeated call do nothing; without it a second removal would empty the record
 * and the menus could not come back. The Menu button switches between the two states.
 */
#include "application/commands/main_menu_switch.h"

#include <algorithm>

namespace application {

void main_menu_switch::remove()
{
    if (removed_) return;
    auto& bar = window_.menu();
    hidden_.clear();
    for (std::size_t i = 0; i < bar.count(); ++i) {
        auto& item = bar.item(i);
        if (!item.visible) continue;
        item.visible = false;
        hidden_.push_back(&item);
    }
    removed_ = true;
    bar.changed();
    window_.changed();
}

void main_menu_switch::attach()
{
    if (!removed_) return;
    auto& bar = window_.menu();
    // Only menus still on the bar come back; the pointers are compared, never followed before that.
    for (std::size_t i = 0; i < bar.count(); ++i) {
        auto& item = bar.item(i);
        if (std::find(hidden_.begin(), hidden_.end(), &item) != hidden_.end()) item.visible = true;
    }
    hidden_.clear();
    removed_ = false;
    bar.changed();
    window_.changed();
}

void menu_button_click(main_menu_switch& menu, bool password_set, const std::function<bool()>& ask_password)
{
    if (menu.shown()) {
        menu.remove();
        return;
    }
    // A password that is set but cannot be asked for counts as a refusal, so the menu stays
    // removed.
    if (password_set && !(ask_password && ask_password())) return;
    menu.attach();
}

} // namespace application
