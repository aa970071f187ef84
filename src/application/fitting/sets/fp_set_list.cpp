/*
 * Shows the fit-parameter sets as grid rows and remembers which one was taken for the running fit.
 * take_current_set stores a pointer to the set, and fit_stop_reason later writes the result to it
 * even if another row has been selected meanwhile. Because that pointer does not own the set, the
 * code that removes sets has to clear it first. Grid rows and the public set numbers count from 1,
 * set() from 0.
 */
#include "application/fitting/sets/fp_set_list.h"

#include "application/fitting/fit_running.h"
#include "application/fitting/masters/master_parameter_list.h"

namespace application {

namespace {
constexpr int column_widths[6] = {20, 117, 55, 58, 61, 97};
constexpr const char* titles[6] = {"", "Name", "Time", "Deviation", "Tolerance", "Filename"};
} // namespace

Tfp_set_list::Tfp_set_list(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "fp_set_list";
    set_caption(fp_set_list_caption);
    type_name = fit_parameter_list_type;
    Type_selection->hide();
    grid->set_col_count(6);
    for (int c = 0; c < 6; ++c)
        grid->set_col_width(c, column_widths[c]);
    const auto inherited = grid->on_mouse_down;
    grid->on_mouse_down = [this, inherited](platform::mouse_button b, platform::shift_state s, int x, int y) {
        // The list's own handler runs first, so that a selection it makes is in place before the
        // selected row is read.
        if (inherited) inherited(b, s, x, y);
        if (b != platform::mouse_button::left || !item_at_row(selected_row())) return;
        // The drag carries the address of this member, not a copy of the number, so the row is
        // kept in the window rather than in a local variable.
        drag_row_ = selected_row();
        platform::begin_drag(*grid, platform::drag_data::of_object(&drag_row_, fp_set_drag_type));
    };
}

fp_set* Tfp_set_list::set(std::int32_t index) const
{
    if (index < 0 || index >= item_count()) return nullptr;
    // The cast is unchecked and relies on the list holding nothing but fp_set objects, which is
    // what new_fp_set appends.
    return static_cast<fp_set*>(items[static_cast<std::size_t>(index)].get());
}

fp_set* Tfp_set_list::new_fp_set()
{
    items.push_back(std::make_unique<fp_set>());
    // Row 0 holds the titles, so 3 sets need 4 rows. The grid is only enlarged here, never shrunk.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
    grid->invalidate();
    return set(item_count() - 1);
}

fp_set* Tfp_set_list::take_current_set()
{
    auto* s = static_cast<fp_set*>(item_at_row(selected_row()));
    loaded_ = s;
    return s;
}

std::int32_t Tfp_set_list::loaded_set_index() const
{
    // The position is searched for each time because deletions move it: if set 3 is loaded and row
    // 1 is deleted, the answer becomes 2.
    for (int i = 0; i < item_count(); ++i)
        if (set(i) == loaded_ && loaded_) return i + 1;
    return 0;
}

void Tfp_set_list::fit_stop_reason(const std::string& text)
{
    const std::int32_t loaded = loaded_set_index();
    auto* s = loaded > 0 ? set(loaded - 1) : static_cast<fp_set*>(item_at_row(selected_row()));
    if (s) s->stop_reason = text;
}

std::string Tfp_set_list::reason_to_stop(std::int32_t i) const
{
    // Number 0, meaning no loaded set, turns into index -1, for which set() returns nullptr, and
    // the result is empty.
    const auto* s = set(i - 1);
    return s ? s->stop_reason : std::string();
}

std::string Tfp_set_list::fp_set_name(std::int32_t i) const
{
    const auto* s = set(i - 1);
    return s ? s->name : std::string();
}

void Tfp_set_list::new_item(const std::string&)
{
    new_fp_set();
}

void Tfp_set_list::delete_item()
{
    delete_item_no_question();
}

void Tfp_set_list::delete_item_no_question()
{
    const auto* s = static_cast<fp_set*>(item_at_row(selected_row()));
    // The refusal comes before the loaded set is forgotten, so a refused deletion changes nothing.
    if (!s || refused_while_fitting()) return;
    // This must precede the base call, which frees the set; a pointer left behind could later
    // match a new set placed at the same address.
    if (s == loaded_) loaded_ = nullptr;
    framework::Tgeneric_list::delete_item_no_question();
}

void Tfp_set_list::clear()
{
    loaded_ = nullptr;
    framework::Tgeneric_list::clear();
}

void Tfp_set_list::gridSetEditText(int column, int row, const std::string& text)
{
    auto* s = static_cast<fp_set*>(item_at_row(row));
    if (!s) return;
    // Only accepted text marks the list as changed; the repaint happens either way, so that a
    // refused entry gives way to the stored value.
    if (s->set_cell(column, text)) changed = 1;
    grid->invalidate();
}

std::string Tfp_set_list::column_name(int column)
{
    return column >= 0 && column < 6 ? titles[column] : "";
}

std::string Tfp_set_list::cell_name(int row, int column)
{
    const auto* s = static_cast<fp_set*>(item_at_row(row));
    return s ? s->get_cell(column) : std::string();
}

std::uint32_t Tfp_set_list::cell_color(int row, int column)
{
    if (const auto* s = static_cast<fp_set*>(item_at_row(row))) return s->color;
    return framework::Tgeneric_list::cell_color(row, column);
}

void Tfp_set_list::save_color(std::uint32_t colour, int row)
{
    if (auto* s = static_cast<fp_set*>(item_at_row(row))) s->color = colour;
}

void Tfp_set_list::load_action(int, platform::config_stream& stream)
{
    // The index is not used: each record is loaded into a newly appended set, so sets already in
    // the list stay in front.
    new_fp_set()->load(stream);
    changed = 1;
}

void Tfp_set_list::store_action(int index, platform::config_stream& stream)
{
    set(index)->store(stream);
}

} // namespace application
