/*
 * Manages the window of master parameters, from grid edits and drags to stream records. Items sit
 * in the inherited list, with item 0 on grid row 1, and are created as master_parameter, which the
 * static casts rely on. Commands from the window pass refused_while_fitting first, whereas
 * new_master_parameter and load_action do not ask. A drag hands out the address of a member, and
 * master_drag_of checks it on the receiving side.
 */
#include "application/fitting/masters/master_parameter_list.h"

#include "application/fitting/fit_running.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"

namespace application {

namespace {
constexpr int column_widths[4] = {20, 107, 177, 75};
} // namespace

const master_drag* master_drag_of(const platform::drag_data& data)
{
    // The type name must be compared before the cast, since nothing else tells what the object
    // pointer points to.
    if (data.what != platform::drag_data::kind::object || data.type_name != master_drag_type) return nullptr;
    const auto* d = static_cast<const master_drag*>(data.object);
    // The index is looked up again, so a drag whose row no longer exists yields nullptr.
    return d && d->list && d->list->master(d->index) ? d : nullptr;
}

Tmaster_parameters::Tmaster_parameters(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "master_parameters";
    set_caption(master_parameters_caption);
    type_name = fit_parameter_list_type;
    Type_selection->hide();
    grid->set_col_count(4);
    for (int c = 0; c < 4; ++c)
        grid->set_col_width(c, column_widths[c]);
    // The base handler is kept and runs first; selected_row() is read after it.
    const auto inherited = grid->on_mouse_down;
    grid->on_mouse_down = [this, inherited](platform::mouse_button b, platform::shift_state s, int x, int y) {
        if (inherited) inherited(b, s, x, y);
        if (b != platform::mouse_button::left) return;
        const int r = selected_row();
        if (!item_at_row(r)) return;
        // Kept in a member because the drag data carries its address, which a local variable would
        // not outlive. Row 3 gives index 2.
        last_drag_ = {this, r - 1};
        platform::begin_drag(*grid, platform::drag_data::of_object(&last_drag_, master_drag_type));
    };
}

master_parameter* Tmaster_parameters::master(std::int32_t index) const
{
    if (index < 0 || index >= item_count()) return nullptr;
    return static_cast<master_parameter*>(items[static_cast<std::size_t>(index)].get());
}

std::int32_t Tmaster_parameters::index_of(const framework::list_object* item) const
{
    for (int i = 0; i < item_count(); ++i)
        if (items[static_cast<std::size_t>(i)].get() == item) return i;
    return -1;
}

master_parameter* Tmaster_parameters::new_master_parameter()
{
    if (item_count() >= master_parameter_limit) {
        framework::message_box(too_many_masters_text);
        return nullptr;
    }
    items.push_back(std::make_unique<master_parameter>());
    // One row more than there are items, for the title row: 3 masters need 4 rows. The grid is
    // enlarged here but not shrunk.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
    grid->invalidate();
    return master(item_count() - 1);
}

void Tmaster_parameters::new_item(const std::string&)
{
    if (refused_while_fitting()) return;
    new_master_parameter();
}

void Tmaster_parameters::delete_item()
{
    if (refused_while_fitting()) return;
    framework::Tgeneric_list::delete_item();
}

void Tmaster_parameters::delete_item_no_question()
{
    if (refused_while_fitting()) return;
    framework::Tgeneric_list::delete_item_no_question();
}

void Tmaster_parameters::gridSetEditText(int column, int row, const std::string& text)
{
    auto* m = static_cast<master_parameter*>(item_at_row(row));
    // The row is tested first, so an edit on an empty row raises no message during a fit.
    if (!m || refused_while_fitting()) return;
    if (m->set_cell(column, text)) changed = 1;
    // Repainted after a refused text too, so that the cell shows the stored value again.
    grid->invalidate();
}

std::string Tmaster_parameters::column_name(int column)
{
    switch (column) {
    case 1:
        return "Value";
    case 2:
        return "Name";
    case 3:
        return "Decimals";
    default:
        return {};
    }
}

std::string Tmaster_parameters::cell_name(int row, int column)
{
    auto* m = static_cast<master_parameter*>(item_at_row(row));
    if (!m) return {};
    switch (column) {
    case 1:
        return framework::real_to_string(m->value, 10, m->digits);
    case 2:
        return m->name;
    case 3:
        return framework::int_to_string(m->digits, 10);
    default:
        return {};
    }
}

std::uint32_t Tmaster_parameters::cell_color(int row, int column)
{
    if (auto* m = static_cast<master_parameter*>(item_at_row(row))) return m->color;
    return framework::Tgeneric_list::cell_color(row, column);
}

void Tmaster_parameters::save_color(std::uint32_t colour, int row)
{
    if (auto* m = static_cast<master_parameter*>(item_at_row(row))) m->color = colour;
}

void Tmaster_parameters::load_action(int, platform::config_stream& stream)
{
    if (item_count() >= master_parameter_limit) {
        // The program never writes more; the record is read so that the stream stays in step.
        master_parameter dropped;
        // Goes through the same load as a kept record, so both consume the same number of bytes.
        dropped.load(stream);
        dropped_records_ = true;
        return;
    }
    items.push_back(std::make_unique<master_parameter>());
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
    master(item_count() - 1)->load(stream);
    changed = 1;
}

void Tmaster_parameters::store_action(int index, platform::config_stream& stream)
{
    // Expects a valid index; master() returns nullptr outside the list.
    master(index)->store(stream);
}

void Tmaster_parameters::load_config(platform::config_stream& stream)
{
    dropped_records_ = false;
    framework::Tgeneric_list::load_config(stream);
    // load_action only sets the flag, so 25 records give one message instead of five.
    if (dropped_records_) framework::message_box(too_many_masters_text);
    dropped_records_ = false;
}

} // namespace application
