// Menu items of main menus and popup menus: caption with "&" accelerator, hint, check marks, shortcut,
// sub-items and a click handler.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace platform {

class form;

class menu_item
{
  public:
    explicit menu_item(std::string caption = {}, std::function<void()> click = {});
    menu_item(const menu_item&) = delete;
    menu_item& operator=(const menu_item&) = delete;
    virtual ~menu_item();

    std::string name;    ///< the item's name in code (for example "Open1"); optional
    std::string caption; ///< "&" marks the accelerator, "&&" is a literal "&", "-" makes a separator
    std::string hint;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool radio_item = false; ///< checking it unchecks the other radio items of its group_index
    int group_index = 0;
    bool auto_check = false; ///< a click toggles `checked` (radio items: checks this one)
    platform::shortcut shortcut;
    std::function<void()> on_click;

    /// Adds a sub-item and returns it (owned by this item).
    menu_item& add(std::string caption, std::function<void()> click = {});
    menu_item& add_separator() { return add("-"); }
    /// Inserts a sub-item at index (clamped to the item count).
    menu_item& insert(std::size_t index, std::string caption, std::function<void()> click = {});
    /// Removes and destroys a sub-item; false when it is not a sub-item of this one.
    bool remove(const menu_item& child);
    void clear();

    std::size_t count() const { return items_.size(); }
    menu_item& item(std::size_t i) { return *items_.at(i); }
    const menu_item& item(std::size_t i) const { return *items_.at(i); }
    menu_item* parent() const { return parent_; }
    bool is_separator() const { return caption == "-"; }

    /// The sub-item whose caption matches (with or without "&"), or nullptr.
    menu_item* find(std::string_view caption) const;
    /// Follows a path of captions down the sub-items, or nullptr.
    menu_item* find_path(const std::vector<std::string>& path) const;
    /// The first item below this one (any depth) with the shortcut, enabled and visible, or nullptr.
    menu_item* find_shortcut(platform::shortcut s);
    /// The first item below this one (any depth) with the given name, or nullptr.
    menu_item* find_name(std::string_view item_name);

    /// Checks this item and, for radio items, unchecks the radio items of the same group beside it.
    void set_checked(bool on);
    /// Runs the click as a user's click would (auto-check, then on_click), through dispatch; nothing
    /// happens when the item or one of its parents is disabled or hidden.
    void click();

    /// Tells the host that the menu changed (the Qt backend rebuilds its menu).
    void changed();

    /// The form whose menu holds this item, if any.
    form* owner_form() const;

  private:
    friend class form;
    friend class popup_menu;
    std::vector<std::unique_ptr<menu_item>> items_;
    menu_item* parent_ = nullptr;
    form* form_ = nullptr; // set on the root item of a form's menu
};

/// A popup menu: a root item whose sub-items are shown at a point.
class popup_menu : public menu_item
{
  public:
    using menu_item::menu_item;
    std::function<void()> on_popup;
    /// Asks the host to show the menu at a screen point (after on_popup).
    void popup(int screen_x, int screen_y);
};

/// The caption without accelerator marks: "Save &As..." -> "Save As...", "R&&D" -> "R&D".
std::string strip_accelerator(std::string_view caption);
/// The accelerator character of a caption (upper case), or 0.
char accelerator_of(std::string_view caption);
/// Whether a caption matches a name given with or without "&" marks.
bool caption_matches(std::string_view caption, std::string_view name);
/// Splits "File/Save" into {"File", "Save"}; a path given as captions keeps its "&" marks.
std::vector<std::string> split_menu_path(std::string_view path);

} // namespace platform
