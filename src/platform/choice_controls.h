// Controls that choose among items: radio groups, combo boxes and list boxes.
// Indices are 0-based; -1 means no item. Setters fire no events (see basic_controls.h).
#pragma once
#include <string>
#include <vector>

#include "platform/control.h"

namespace platform {

class radio_group : public control
{
  public:
    using control::control;
    control_kind kind() const override { return control_kind::radio_group; }
    const std::string& caption() const { return caption_; }
    void set_caption(std::string c);
    const std::vector<std::string>& items() const { return items_; }
    void set_items(std::vector<std::string> items);
    int item_index() const { return item_index_; }
    /// An index outside the items selects none (-1).
    void set_item_index(int i);
    int columns = 1;
    // on_click (from control) fires when the user picks an item.

  private:
    std::string caption_;
    std::vector<std::string> items_;
    int item_index_ = -1;
};

enum class combo_style { drop_down, drop_down_list, simple };

class combo_box : public control
{
  public:
    using control::control;
    control_kind kind() const override { return control_kind::combo_box; }
    const std::vector<std::string>& items() const { return items_; }
    /// Replaces the items; the item with the text shown stays selected (none when there is no such item;
    /// a list-only box then shows no text).
    void set_items(std::vector<std::string> items);
    void add_item(std::string item);
    void clear();
    int item_index() const { return item_index_; }
    /// Selects an item and shows its text; an index outside the items selects none (-1) and, in the
    /// drop-down-list style, empties the text.
    void set_item_index(int i);
    /// The text shown: the selected item's, or what the user typed (drop-down and simple styles).
    const std::string& text() const { return text_; }
    /// Sets the text; selects the item of that text when there is one (else none).
    void set_text(std::string t);
    /// The index of an item with exactly this text, or -1.
    int index_of(std::string_view t) const;
    combo_style style = combo_style::drop_down;
    int drop_down_count = 8;
    /// A pick from the list fires on_click, then on_select when set, otherwise on_change.
    /// Typing into the edit part fires on_change.
    std::function<void()> on_change;
    std::function<void()> on_select;

  private:
    std::vector<std::string> items_;
    int item_index_ = -1;
    std::string text_;
};

class list_box : public control
{
  public:
    using control::control;
    control_kind kind() const override { return control_kind::list_box; }
    const std::vector<std::string>& items() const { return items_; }
    void set_items(std::vector<std::string> items);
    void add_item(std::string item);
    void clear();
    /// The focused item (-1: none).
    int item_index() const { return item_index_; }
    /// Focuses an item; without multi-select it is also the one selected item.
    void set_item_index(int i);
    bool multi_select = false;
    color font_colour = default_color; ///< the items' text; default: the system's
    bool selected(int i) const;
    void set_selected(int i, bool on);
    int selected_count() const;
    std::vector<int> selected_indices() const;
    // on_click and on_dbl_click (from control) fire on the user's picks.

  private:
    std::vector<std::string> items_;
    std::vector<bool> selected_;
    int item_index_ = -1;
};

} // namespace platform
