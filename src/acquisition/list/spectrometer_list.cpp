/*
 * Shows spectrometers as grid rows, with name, type and then one column per recording, and passes
 * editing, measuring, exporting and storing on to them. Row r stands for item r - 1, and column c
 * from 3 on for recording c - 2. Most methods go through spectrometer(), which gives null for the
 * header row or a row without an item. Clearing and loading are refused while any spectrometer is
 * busy, deleting only when the selected one is.
 */
#include "acquisition/list/spectrometer_list.h"

#include "acquisition/spectrometers/generic_spectrometer.h"
#include "acquisition/spectrometers/register_spectrometers.h"
#include "framework/objects/stream_strings.h"
#include "framework/text/user_messages.h"
#include "platform/errors.h"

namespace acquisition {

namespace {
// One width for each of the ten columns; the constructor's loop reads exactly ten.
constexpr int column_widths[] = {30, 75, 108, 68, 70, 65, 58, 65, 55, 53};
}

Tspectrometer_list::Tspectrometer_list(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "spectrometer_list";
    set_caption(spectrometer_list_caption);
    grid->set_col_count(10);
    for (int c = 0; c < 10; ++c)
        grid->set_col_width(c, column_widths[c]);
    // Types without an entry in the factory are left out, so the selection offers only what can be
    // created.
    std::vector<std::string> offered;
    for (const char* type : offered_spectrometer_types)
        if (factory().find(type)) offered.emplace_back(type);
    // A known type name that is not offered (the dummy) can still be typed in.
    Type_selection->style = platform::combo_style::drop_down;
    Type_selection->set_items(offered);
    Type_selection->set_item_index(0);
    grid->on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        spectrometer_grid_mouse_down(b, x, y);
    };
}

Tspectrometer_list::~Tspectrometer_list()
{
    // The items go while this object is still a Tspectrometer_list; in the base destructor its
    // overrides would no longer be reached.
    items.clear();
}

const framework::list_item_factory& Tspectrometer_list::factory() const
{
    return spectrometer_factory();
}

generic_spectrometer* Tspectrometer_list::spectrometer(std::int32_t index) const
{
    if (index < 0 || index >= item_count()) return nullptr;
    // The unchecked cast relies on the list holding nothing but spectrometers, as made by its own
    // factory.
    return static_cast<generic_spectrometer*>(items[std::size_t(index)].get());
}

layers::spectrometer_source* Tspectrometer_list::spectrometer_at(std::int32_t index) const
{
    return spectrometer(index);
}

std::int32_t Tspectrometer_list::index_of_spectrometer(const layers::spectrometer_source* source) const
{
    // Both sides are compared as spectrometer_source pointers, the form in which callers hold a
    // spectrometer. A source not in the list gives -1.
    for (std::int32_t i = 0; i < item_count(); ++i)
        if (static_cast<const layers::spectrometer_source*>(spectrometer(i)) == source) return i;
    return -1;
}

void Tspectrometer_list::measure_all()
{
    for (std::int32_t i = 0; i < item_count(); ++i)
        spectrometer(i)->measure();
}

void Tspectrometer_list::export_all()
{
    for (std::int32_t i = 0; i < item_count(); ++i)
        spectrometer(i)->export_data();
}

const generic_spectrometer* Tspectrometer_list::busy_spectrometer() const
{
    for (std::int32_t i = 0; i < item_count(); ++i)
        if (spectrometer(i)->busy()) return spectrometer(i);
    return nullptr;
}

bool Tspectrometer_list::refuse_while_busy()
{
    const generic_spectrometer* s = busy_spectrometer();
    if (s) framework::message_box("Spectrometer " + s->name + " busy");
    return s != nullptr;
}

std::string Tspectrometer_list::column_name(int column)
{
    if (column == 1) return "Name";
    if (column == 2) return "Type";
    if (column >= 3) return std::to_string(column - 2);
    return {};
}

std::string Tspectrometer_list::cell_name(int row, int column)
{
    const generic_spectrometer* s = spectrometer(row - 1);
    if (!s) return {};
    if (column == 1) return s->name;
    if (column == 2) return s->type_name;
    // Columns beyond the spectrometer's own recordings stay empty: with 2 recordings, columns 3
    // and 4 have text and column 5 has none.
    if (column >= 3 && column - 2 <= s->recordings) return s->recording_name(column - 2);
    return {};
}

std::uint32_t Tspectrometer_list::cell_color(int row, int column)
{
    if (const generic_spectrometer* s = spectrometer(row - 1)) return s->color;
    return framework::Tgeneric_list::cell_color(row, column);
}

void Tspectrometer_list::edit_item()
{
    generic_spectrometer* s = spectrometer(selected_row() - 1);
    if (!s) return;
    s->edit();
    changed = 1;
}

void Tspectrometer_list::delete_item()
{
    const generic_spectrometer* s = spectrometer(selected_row() - 1);
    if (s && s->busy()) {
        framework::message_box("Spectrometer " + s->name + " busy");
        return;
    }
    framework::Tgeneric_list::delete_item();
}

void Tspectrometer_list::clear()
{
    // A measuring spectrometer still runs its window's code: it must not go away under it.
    if (refuse_while_busy()) return;
    framework::Tgeneric_list::clear();
}

void Tspectrometer_list::gridSetEditText(int column, int row, const std::string& text)
{
    generic_spectrometer* s = spectrometer(row - 1);
    // Only an accepted text marks the list as changed.
    if (s && s->set_cell_text(column, text)) changed = 1;
}

void Tspectrometer_list::save_color(std::uint32_t colour, int row)
{
    if (generic_spectrometer* s = spectrometer(row - 1)) s->color = colour;
}

void Tspectrometer_list::store_action(int index, platform::config_stream& stream)
{
    generic_spectrometer& s = *spectrometer(index);
    // The type name comes first because load_action must create the object before that object can
    // read its own settings.
    framework::write_type_name(stream, s.type_name);
    s.store_config(stream);
}

void Tspectrometer_list::load_action(int index, platform::config_stream& stream)
{
    const std::string type = framework::read_type_name(stream);
    grid->set_row(0);
    new_item(type);
    generic_spectrometer* s = spectrometer(index);
    // An unknown type leaves no object at this index. Its settings cannot be skipped, as only the
    // object knows their length, so reading ends here.
    if (!s) throw platform::stream_error("The list cannot be read on: object of type " + type + " unknown.");
    s->load_config(stream);
    changed = 1;
}

void Tspectrometer_list::load_config(platform::config_stream& stream)
{
    // The objects are replaced: a measuring one must not go, and its list is not read over it.
    if (const generic_spectrometer* s = busy_spectrometer())
        throw platform::stream_error("Spectrometer " + s->name + " busy");
    framework::Tgeneric_list::load_config(stream);
    grid->set_row(1);
}

void Tspectrometer_list::spectrometer_grid_mouse_down(platform::mouse_button button, int x, int y)
{
    int c = -1;
    int r = -1;
    if (!grid->mouse_to_cell({x, y}, c, r)) return;
    generic_spectrometer* s = spectrometer(r - 1);
    if (!s) return;
    if (button == platform::mouse_button::right) {
        // edit_item works on the selected row, so the clicked row has to be selected first.
        grid->set_row(r);
        edit_item();
        return;
    }
    // A drag starts only on an existing recording: with 2 recordings, columns 3 and 4.
    if (button != platform::mouse_button::left || c < 3 || c - 2 > s->recordings) return;
    // Kept in a member because the drag data receives its address, which must stay valid after
    // this method returns.
    last_drag_ = {s, c - 2};
    platform::begin_drag(*grid, platform::drag_data::of_object(&last_drag_, layers::recording_drag_type));
}

} // namespace acquisition
