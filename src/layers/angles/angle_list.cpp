/*
 * Keeps the angles and weights of a distribution as list entries and shows them as rows of an
 * editable grid. Grid row i stands for entry i, counted from 1, while the base's items and the
 * stream indices count from 0; entry() does the conversion and the range check for the other
 * methods. Edits go straight into the entries, and copy_samples hands a computation its own copy
 * of them.
 */
#include "layers/angles/angle_list.h"

#include <algorithm>
#include <cstring>

#include "framework/text/number_text.h"
#include "platform/errors.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace layers {

namespace {
constexpr int column_widths[3] = {20, 76, 75};

// A number typed into a cell: the whole text (blanks around it allowed) must be one number that a
// 32-bit float holds.
std::optional<float> cell_number(const std::string& text)
{
    // The float range is tested before the cast, so a number too large for the entry counts as no
    // number.
    const auto value = platform::parse_double(platform::trim_blanks(text));
    if (!value || !platform::fits_float32(*value)) return std::nullopt;
    return static_cast<float>(*value);
}
} // namespace

Tangle_list::Tangle_list(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "angle_list";
    set_caption(angle_list_caption);
    grid->set_col_count(3);
    for (int c = 0; c < 3; ++c)
        grid->set_col_width(c, column_widths[c]);
    if (auto* edit_button = find_control("editbutton")) edit_button->hide();
    // new_item ignores the type name, so there is no type to choose here.
    Type_selection->hide();
    EditItem1->visible = false;
    Update1->visible = false;
}

tangle_entry* Tangle_list::entry(std::int32_t i) const
{
    if (i < 1 || i > item_count()) return nullptr;
    // The unchecked cast relies on the list holding nothing but tangle_entry objects, which is
    // what new_item appends.
    return static_cast<tangle_entry*>(items[static_cast<std::size_t>(i - 1)].get());
}

float Tangle_list::get_weight(std::int32_t i)
{
    const tangle_entry* e = entry(i);
    return e ? e->weight : 0.0f;
}

float Tangle_list::get_angle(std::int32_t i)
{
    const tangle_entry* e = entry(i);
    return e ? e->angle : 0.0f;
}

void Tangle_list::set_weight(std::int32_t i, float weight)
{
    if (tangle_entry* e = entry(i)) e->weight = weight;
}

void Tangle_list::copy_samples(angle_samples& out) const
{
    // The same entries are left as they stand (a recalculation copies them at every step).
    const auto entries = out.entries();
    bool same = entries.size() == std::size_t(std::max(item_count(), 0));
    // Compares the bits and not the values, so 0 and -0 count as different while a NaN equals its
    // own copy. The size test before it keeps the index inside the samples.
    for (std::int32_t i = 1; same && i <= item_count(); ++i)
        same = std::memcmp(&entries[std::size_t(i - 1)].angle, &entry(i)->angle, sizeof(float)) == 0 &&
               std::memcmp(&entries[std::size_t(i - 1)].weight, &entry(i)->weight, sizeof(float)) == 0;
    if (same) return;
    out.clear();
    for (std::int32_t i = 1; i <= item_count(); ++i)
        out.add({entry(i)->angle, entry(i)->weight});
}

std::string Tangle_list::column_name(int column)
{
    if (column == 1) return "Anlge";
    if (column == 2) return "Weight";
    return {};
}

std::string Tangle_list::cell_name(int row, int column)
{
    const tangle_entry* e = entry(row);
    if (!e) return {};
    if (column == 1) return framework::real_to_string(e->angle, 10, 4);
    if (column == 2) return framework::real_to_string(e->weight, 10, 4);
    return {};
}

void Tangle_list::new_item(const std::string&)
{
    items.push_back(std::make_unique<tangle_entry>());
    // Row 0 is no entry, so 3 entries need 4 rows. The grid is not enlarged when it already has a
    // spare row.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(grid->row_count() + 1);
}

void Tangle_list::gridSetEditText(int column, int row, const std::string& text)
{
    tangle_entry* e = entry(row);
    if (!e) return;
    // Text that is no number or lies outside the column's range leaves the stored value. The
    // redraw below is requested in either case, so the cell can show what is really stored.
    if (const auto value = cell_number(text)) {
        if (column == 1 && *value >= 0.0f && *value <= 180.0f) e->angle = *value;
        if (column == 2 && *value >= 0.0f) e->weight = *value;
    }
    grid->invalidate();
}

void Tangle_list::load_action(int index, platform::config_stream& stream)
{
    grid->set_row(0);
    new_item({});
    // Tested after the append, so index 0 on an empty list passes with a count of 1. Loading
    // relies on indices rising from 0 on an empty list, which makes the new entry the one at index
    // + 1.
    if (index < 0 || index >= item_count()) 
        throw platform::stream_error("The angle distribution cannot be read on.");
    tangle_entry& e = *entry(index + 1);
    e.angle = stream.read_float32();
    e.weight = stream.read_float32();
}

void Tangle_list::store_action(int index, platform::config_stream& stream)
{
    // The index must be that of an existing entry, as the pointer is not tested. Angle before
    // weight is the order load_action reads.
    const tangle_entry& e = *entry(index + 1);
    stream.write_float32(e.angle);
    stream.write_float32(e.weight);
}

} // namespace layers
