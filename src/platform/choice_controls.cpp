/*
 * Keeps items, selection and shown text consistent in the controls that offer a choice. Indices
 * from callers pass through one range check, and a bad one becomes -1 or is ignored. The combo box
 * ties its selection to its text, while the list box keeps one selection flag per item beside a
 * separate focused index.
 */
#include "platform/choice_controls.h"

#include <algorithm>

namespace platform {

namespace {
// With n = 3 this accepts 0 to 2; with an empty list it accepts nothing.
bool in_range(int i, std::size_t n)
{
    return i >= 0 && static_cast<std::size_t>(i) < n;
}
} // namespace

void radio_group::set_caption(std::string c)
{
    caption_ = std::move(c);
    changed();
}

void radio_group::set_items(std::vector<std::string> items)
{
    items_ = std::move(items);
    // The selection is kept by position, not by text: index 2 survives a change to three other
    // items but becomes -1 when only two remain.
    if (!in_range(item_index_, items_.size())) item_index_ = -1;
    changed();
}

void radio_group::set_item_index(int i)
{
    item_index_ = in_range(i, items_.size()) ? i : -1;
    changed();
}

void combo_box::set_items(std::vector<std::string> items)
{
    items_ = std::move(items);
    // The selection follows the text shown: an item of the same text stays selected.
    item_index_ = index_of(text_);
    if (item_index_ < 0 && style == combo_style::drop_down_list) text_.clear();
    changed();
}

void combo_box::add_item(std::string item)
{
    items_.push_back(std::move(item));
    changed();
}

void combo_box::clear()
{
    items_.clear();
    item_index_ = -1;
    text_.clear();
    changed();
}

void combo_box::set_item_index(int i)
{
    if (in_range(i, items_.size())) {
        item_index_ = i;
        text_ = items_[static_cast<std::size_t>(i)];
    } else {
        // In the editable styles the text stays, since it need not belong to an item.
        item_index_ = -1;
        if (style == combo_style::drop_down_list) text_.clear();
    }
    changed();
}

void combo_box::set_text(std::string t)
{
    // Looked up before t is moved from below.
    const int i = index_of(t);
    if (style == combo_style::drop_down_list) {
        // A list-only box cannot show a text that is none of its items.
        set_item_index(i);
        return;
    }
    text_ = std::move(t);
    item_index_ = i;
    changed();
}

int combo_box::index_of(std::string_view t) const
{
    // The first match wins. With items "a", "b", "a" and index 2 selected, setting the same items
    // again moves the selection to index 0.
    const auto it = std::find(items_.begin(), items_.end(), t);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void list_box::set_items(std::vector<std::string> items)
{
    items_ = std::move(items);
    // selected_ must keep the length of items_, so every method that changes the items changes
    // both.
    selected_.assign(items_.size(), false);
    item_index_ = -1;
    changed();
}

void list_box::add_item(std::string item)
{
    items_.push_back(std::move(item));
    selected_.push_back(false);
    changed();
}

void list_box::clear()
{
    items_.clear();
    selected_.clear();
    item_index_ = -1;
    changed();
}

void list_box::set_item_index(int i)
{
    item_index_ = in_range(i, items_.size()) ? i : -1;
    // With multi-select only the focus moves and the flags stay. Otherwise all flags are cleared
    // first, so at most one is set, and an index of -1 leaves none.
    if (!multi_select) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (item_index_ >= 0) selected_[static_cast<std::size_t>(item_index_)] = true;
    }
    changed();
}

bool list_box::selected(int i) const
{
    return in_range(i, selected_.size()) && selected_[static_cast<std::size_t>(i)];
}

void list_box::set_selected(int i, bool on)
{
    if (!in_range(i, selected_.size())) return;
    // Going through set_item_index clears the previous selection and moves the focus along.
    // Switching an item off, or any change under multi-select, touches just its flag and leaves
    // the focus.
    if (!multi_select && on) {
        set_item_index(i);
        return;
    }
    selected_[static_cast<std::size_t>(i)] = on;
    changed();
}

int list_box::selected_count() const
{
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

std::vector<int> list_box::selected_indices() const
{
    std::vector<int> out;
    for (std::size_t i = 0; i < selected_.size(); ++i)
        if (selected_[i]) out.push_back(static_cast<int>(i));
    return out;
}

} // namespace platform
