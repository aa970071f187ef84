/*
 * Builds and searches a tree of menu items and carries clicks and changes through it. A parent
 * owns its sub-items, and each of them points back to it. changed() climbs to the root to find the
 * form and does nothing when there is none. Edits made through the methods report themselves this
 * way, while direct writes to the public fields need a call to changed().
 */
#include "platform/menu_item.h"

#include <algorithm>
#include <cctype>

#include "platform/form.h"
#include "platform/host.h"

namespace platform {

menu_item::menu_item(std::string caption_text, std::function<void()> click)
    : caption(std::move(caption_text)), on_click(std::move(click))
{
}

menu_item::~menu_item() = default;

menu_item& menu_item::add(std::string item_caption, std::function<void()> click)
{
    return insert(items_.size(), std::move(item_caption), std::move(click));
}

menu_item& menu_item::insert(std::size_t index, std::string item_caption, std::function<void()> click)
{
    auto item = std::make_unique<menu_item>(std::move(item_caption), std::move(click));
    item->parent_ = this;
    // The item lives on the heap, so this reference survives the move and later growth of items_,
    // until the item is removed.
    menu_item& ref = *item;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())),
                  std::move(item));
    changed();
    return ref;
}

bool menu_item::remove(const menu_item& child)
{
    const auto it =
        std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == &child; });
    if (it == items_.end()) return false;
    // This destroys the item, so `child` must not be used afterwards.
    items_.erase(it);
    changed();
    return true;
}

void menu_item::clear()
{
    items_.clear();
    changed();
}

menu_item* menu_item::find(std::string_view wanted) const
{
    for (const auto& item : items_)
        if (caption_matches(item->caption, wanted)) return item.get();
    return nullptr;
}

menu_item* menu_item::find_path(const std::vector<std::string>& path) const
{
    // An empty path yields this item itself.
    const menu_item* at = this;
    for (const auto& step : path) {
        at = at->find(step);
        if (!at) return nullptr;
    }
    return const_cast<menu_item*>(at);
}

menu_item* menu_item::find_shortcut(platform::shortcut s)
{
    if (s.empty()) return nullptr;
    for (const auto& item : items_) {
        // A disabled or hidden item takes its whole subtree out of the search.
        if (!item->enabled || !item->visible) continue;
        if (item->shortcut == s) return item.get();
        if (menu_item* below = item->find_shortcut(s)) return below;
    }
    return nullptr;
}

menu_item* menu_item::find_name(std::string_view item_name)
{
    for (const auto& item : items_) {
        if (item->name == item_name) return item.get();
        if (menu_item* below = item->find_name(item_name)) return below;
    }
    return nullptr;
}

void menu_item::set_checked(bool on)
{
    checked = on;
    // Unchecking a radio item leaves its siblings alone, so a group may have none checked.
    // Siblings are written directly, which keeps it to one change report.
    if (on && radio_item && parent_) {
        for (const auto& sibling : parent_->items_)
            if (sibling.get() != this && sibling->radio_item && sibling->group_index == group_index)
                sibling->checked = false;
    }
    changed();
}

void menu_item::click()
{
    for (const menu_item* at = this; at; at = at->parent_)
        if (!at->enabled || !at->visible) return;
    // The check mark changes before on_click runs, so the handler sees the new state. Clicking a
    // checked radio item leaves it checked.
    if (auto_check) set_checked(radio_item ? true : !checked);
    if (on_click) dispatch(on_click);
}

form* menu_item::owner_form() const
{
    const menu_item* at = this;
    while (at->parent_)
        at = at->parent_;
    return at->form_;
}

void menu_item::changed()
{
    if (form* f = owner_form()) f->changed();
}

void popup_menu::popup(int screen_x, int screen_y)
{
    // The handler runs first and can still fill the menu; if it throws, the menu is not shown.
    if (on_popup && !dispatch(on_popup)) return;
    current_host().show_popup(*this, {screen_x, screen_y});
}

std::string strip_accelerator(std::string_view caption)
{
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // A pair gives one "&"; a single mark is dropped, even at the end of the caption.
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

char accelerator_of(std::string_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            // Skips the second mark of a pair, so that "R&&D &Now" gives 'N'.
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

bool caption_matches(std::string_view caption, std::string_view name)
{
    // The middle test lets the name "R&D" match the caption "R&&D"; stripping the name too would
    // turn it into "RD".
    return caption == name || strip_accelerator(caption) == name ||
           strip_accelerator(caption) == strip_accelerator(name);
}

std::vector<std::string> split_menu_path(std::string_view path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        // Empty parts are left out: "/File//Save/" gives "File" and "Save".
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

} // namespace platform
