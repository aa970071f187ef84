/*
 * Keeps a list of spectra and shows it in a grid, where row 0 is the heading and row r shows item
 * r - 1. The user changes a spectrum by typing into a cell or by right-clicking it, which steps
 * the value, and menu commands act on the whole list. Both ways work directly on the record that
 * spectrum() returns for the row. The list is saved to and loaded from a stream whose fields must
 * be written and read in the same order, under the same version test.
 */
#include "framework/collector/collector_list.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace framework {

namespace {

constexpr std::size_t caption_field = 101; // a length byte and up to 100 characters
// store_config() writes one width per column, so another count also changes the layout of saved
// lists.
constexpr int column_count = 8;
constexpr int column_widths[column_count] = {20, 51, 46, 56, 48, 120, 190, 92};

// The general number format with 7 significant digits.
std::string general_text(float v)
{
    // The longest finite results, such as -1.234567E+38, take 13 characters, well within the
    // buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(v));
    return buffer;
}

// Steps through 1 to 8 and 11 to 16, then starts again: 8 gives 11 and 16 gives 1. Values below 0
// or above 16 also return to 1. The sum is an int, so 32767 does not overflow.
std::int16_t next_line_type(std::int16_t t)
{
    const int n = t + 1;
    if (n == 9) return 11;
    if (n == 17 || n > 17 || n < 1) return 1;
    return static_cast<std::int16_t>(n);
}

// No unit stays no unit. The others advance by one and wrap from terahertz to wavenumber, which
// relies on the units having consecutive values between these two.
spectral_unit next_unit(spectral_unit u)
{
    if (u == spectral_units::none) return u;
    return u >= spectral_units::terahertz ? spectral_units::wavenumber : static_cast<spectral_unit>(u + 1);
}

// The range is checked before the cast, so 40000 gives no value instead of wrapping to a negative
// number.
std::optional<std::int16_t> int16_of(const std::string& text)
{
    const auto v = platform::parse_int(platform::trim_blanks(text));
    if (!v || *v < std::numeric_limits<std::int16_t>::min() || *v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*v);
}

} // namespace

Tcollector_list::Tcollector_list(platform::form* owner) : Tgeneric_list(owner)
{
    set_caption("List of spectra");
    OpenDialog1.filter = "Collector spectra list|*.csl|All files|*.*";
    OpenDialog1.default_ext = "csl";
    SaveDialog1.filter = OpenDialog1.filter;
    SaveDialog1.default_ext = "csl";
    // A button that find_control() does not find is skipped.
    for (const char* hidden : {"newbutton", "editbutton"})
        if (auto* c = find_control(hidden)) c->set_visible(false);
    Type_selection->set_visible(false);
    EditItem1->visible = false;
    NewItem1->caption = "New and import";
    // The inherited menu entry now leads to the handler that on_new_and_import supplies, instead
    // of adding an empty record.
    NewItem1->on_click = [this] { New2Click(); };

    Autocolor1 = &menu().add("&Autocolor", [this] { Autocolor1Click(); });
    Autocolor1->name = "Autocolor1";
    Sort1 = &menu().add("&Sort", [this] { Sort1Click(); });
    Sort1->name = "Sort1";
    auto& units = menu().add("Set all spectral units");
    units.add("1/cm", [this] { N1cm1Click(); }).name = "N1cm1";
    units.add("eV", [this] { eV1Click(); }).name = "eV1";
    units.add("nm", [this] { nm1Click(); }).name = "nm1";
    units.add("micron", [this] { micron1Click(); }).name = "micron1";
    units.add("THz", [this] { THz1Click(); }).name = "THz1";
    Import1 = &menu().add("Import", [this] { Import1Click(); });
    Import1->name = "Import1";
    menu().changed();

    grid->set_col_count(column_count);
    for (int c = 0; c < column_count; ++c)
        grid->set_col_width(c, column_widths[c]);
    // The shift state is dropped; gridMouseDown() does not depend on it.
    grid->on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        gridMouseDown(b, x, y);
    };
}

// Bounds-checked access by item index. Callers pass row - 1, so the heading row becomes -1 and
// gives null, as does a blank row below the last item. The cast holds because
// new_item_and_pointer() puts only Tspectrum_object records into the list.
Tspectrum_object* Tcollector_list::spectrum(int index) const
{
    if (index < 0 || index >= item_count()) return nullptr;
    return static_cast<Tspectrum_object*>(items[static_cast<std::size_t>(index)].get());
}

void Tcollector_list::new_item(const std::string& type_name)
{
    new_item_and_pointer(type_name);
}

// Returns a pointer to the new record, which the list owns, or null after a message when the type
// is not a spectrum.
Tspectrum_object* Tcollector_list::new_item_and_pointer(const std::string& type_name)
{
    if (type_name != spectrum_object_type_name) {
        platform::message_box(object_not_created_warning(type_name));
        return nullptr;
    }
    auto record = std::make_unique<Tspectrum_object>();
    // Taken before the move; the record stays at its address when ownership passes to the list.
    Tspectrum_object* made = record.get();
    // The new record goes in front of the selected one: with row 2 selected it becomes item 1 and
    // the old item moves to row 3. A selection outside the items appends it.
    const int r = selected_row();
    if (r >= 1 && r <= item_count())
        items.insert(items.begin() + (r - 1), std::move(record));
    else
        items.push_back(std::move(record));
    // One row for the heading and one per item. An empty list may already show a blank row, and
    // then the first item uses it.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(grid->row_count() + 1);
    return made;
}

void Tcollector_list::delete_item()
{
    delete_item_no_question();
}

std::string Tcollector_list::column_name(int column)
{
    static const char* const titles[column_count] = {"",     "Parameter", "Color",    "Line Type",
                                                     "Active", "Name",    "Filename", "Spectral Unit"};
    return column >= 0 && column < column_count ? titles[column] : "";
}

std::string Tcollector_list::row_name(int row)
{
    return int_to_string(row, 3);
}

// The column numbers must match those in column_name(), gridSetEditText() and step_cell(). A row
// without a spectrum gives empty text.
std::string Tcollector_list::cell_name(int row, int column)
{
    const Tspectrum_object* s = spectrum(row - 1);
    if (!s) return {};
    switch (column) {
    case 1:
        return general_text(s->parameter);
    case 2:
        return std::to_string(s->colour);
    case 3:
        return std::to_string(s->line_type);
    case 4:
        return s->active ? "active" : "inactive";
    case 5:
        return s->name;
    case 6:
        return s->file_name;
    case 7:
        return std::string(spectral_unit_name(s->unit));
    default:
        return {};
    }
}

// Only parameter, colour, line type and name take typed text. A number that cannot be read or does
// not fit its field is dropped and the old value stays.
void Tcollector_list::gridSetEditText(int column, int row, const std::string& text)
{
    Tspectrum_object* s = spectrum(row - 1);
    if (!s) return;
    if (column == 1) {
        const auto v = platform::parse_double(platform::trim_blanks(text));
        if (v && platform::fits_float32(*v)) s->parameter = static_cast<float>(*v);
    } else if (column == 2) {
        if (const auto v = int16_of(text)) s->colour = *v;
    } else if (column == 3) {
        if (const auto v = int16_of(text)) s->line_type = *v;
    } else if (column == 5) {
        s->name = text;
    }
}

void Tcollector_list::step_cell(Tspectrum_object& s, int column)
{
    switch (column) {
    case 1:
        // The sum is tried in a wider type first, so a parameter near the float limit stays put
        // instead of becoming infinite.
        if (platform::fits_float32(static_cast<long double>(s.parameter) + 1)) s.parameter += 1;
        break;
    case 2:
        // Runs from 0 to 8 and then back to 0; a value outside that range, which can be typed in,
        // also goes to 0.
        s.colour = s.colour >= 8 || s.colour < 0 ? 0 : static_cast<std::int16_t>(s.colour + 1);
        break;
    case 3:
        s.line_type = next_line_type(s.line_type);
        break;
    case 4:
        s.active = !s.active;
        break;
    case 7:
        s.unit = next_unit(s.unit);
        break;
    default:
        break;
    }
}

void Tcollector_list::gridMouseDown(platform::mouse_button button, int x, int y)
{
    int c = -1;
    int r = -1;
    if (!grid->mouse_to_cell({x, y}, c, r)) return;
    // Other buttons change nothing here.
    if (button != platform::mouse_button::right) return;
    Tspectrum_object* s = spectrum(r - 1);
    if (!s) return;
    // The clicked row becomes the selected one, which is where new records are inserted and what
    // Import acts on.
    grid->set_row(r);
    step_cell(*s, c);
    grid->invalidate();
}

void Tcollector_list::load_action(int index, platform::config_stream& stream)
{
    const std::string name = read_type_name(stream);
    // Moves the selection to the heading so that the new record is appended. With an item row
    // selected it would be inserted there and the saved order lost; the index test below catches
    // that.
    grid->set_row(0);
    Tspectrum_object* s = new_item_and_pointer(name);
    // The record of an unknown type cannot be skipped: the load stops here.
    if (!s || index != item_count() - 1)
        throw platform::stream_error("The list cannot be read on: object of type " + name + " unknown.");
    s->load_config(stream);
}

// The index must name an existing item, as the pointer is used without a test; store_config()
// passes only such indexes.
void Tcollector_list::store_action(int index, platform::config_stream& stream)
{
    const Tspectrum_object* s = spectrum(index);
    write_type_name(stream, s->type_name);
    s->store_config(stream);
}

void Tcollector_list::store_config(platform::config_stream& stream)
{
    write_type_name(stream, type_name);
    write_short_string(stream, caption(), caption_field);
    // Positions and sizes are stored in 16 bits, so larger values are limited instead of wrapping.
    for (const int v : {left(), top(), width(), height()})
        stream.write_int16(static_cast<std::int16_t>(std::clamp(v, -32768, 32767)));
    stream.write_byte(visible() ? 1 : 0);
    stream.write_byte(auto_redraw ? 1 : 0);
    // Tested against the version being written, while load_config() tests the version being read;
    // both must use the same bound or the fields after the widths shift.
    if (version_at_least(write_version, 2.13L))
        for (int c = 0; c < column_count; ++c)
            stream.write_int32(grid->col_width(c));
    // The count is stored in 16 bits as well, and 32768 would be read back as a negative number.
    if (item_count() > 32767)
        throw platform::stream_error("Too many spectra in the list " + caption() + " to save");
    stream.write_int16(static_cast<std::int16_t>(item_count()));
    for (int i = 0; i < item_count(); ++i)
        store_action(i, stream);
    write_section_end(stream);
}

void Tcollector_list::load_config(platform::config_stream& stream)
{
    // The type is checked before anything is changed, so a wrong object leaves the present list as
    // it was.
    const std::string stored = read_type_name(stream);
    if (stored != stored_type_name(type_name))
        throw platform::stream_error("Error: The file holds an object of type " + stored +
                                     ", not a list of spectra! Nothing was loaded.");
    set_caption(read_short_string(stream, caption_field));
    const int l = stream.read_int16();
    const int t = stream.read_int16();
    const int w = stream.read_int16();
    const int h = stream.read_int16();
    set_bounds(l, t, w, h);
    check_position_on_screen();
    stream.read_byte(); // visible: the list shows when its owner shows it
    auto_redraw = stream.read_byte() != 0;
    if (version_at_least(read_version, 2.13L))
        for (int c = 0; c < column_count; ++c)
            grid->set_col_width(c, std::max(0, static_cast<int>(stream.read_int32())));
    clear();
    const int n = stream.read_int16();
    // Runs after success and failure alike, so the grid always ends with a heading and at least
    // one row below it.
    const auto restore_rows = [this] {
        if (grid->row_count() < 2) grid->set_row_count(2);
        grid->set_fixed_rows(1);
        grid->invalidate();
    };
    // Leaves only the heading; new_item_and_pointer() then adds one row per record read.
    grid->set_row_count(1);
    try {
        for (int i = 0; i < n; ++i)
            load_action(i, stream);
        // A missing end mark is handled like a bad record: whatever this throws passes through the
        // same catch.
        read_section_end(stream);
    } catch (...) {
        // The records read so far stay in the list; the grid is put in order before the error goes
        // on to the caller.
        restore_rows();
        throw;
    }
    restore_rows();
}

// A missing spectrum gives n zeros, and a negative n counts as 0, so the caller gets a field in
// either case. An existing one is resampled onto the grid.
std::vector<float> Tcollector_list::give_selected_field(int index, std::int32_t n, float grid_min,
                                                        float grid_max, spectral_unit grid_unit) const
{
    const Tspectrum_object* s = spectrum(index);
    if (!s) return std::vector<float>(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
    // resample() takes the unit before the two limits, unlike this method.
    return s->resample(n, grid_unit, grid_min, grid_max);
}

bool Tcollector_list::active(int index) const
{
    const Tspectrum_object* s = spectrum(index);
    return s && s->active;
}

// Without a spectrum at the index the record keeps its values.
void Tcollector_list::set_plotpara(int index, plot_parameters& record) const
{
    if (const Tspectrum_object* s = spectrum(index)) {
        record.line_mode = s->line_type;
        record.pen_data = s->colour;
    }
}

// Each pass moves the largest remaining parameter to the end: 3, 1, 2 becomes 1, 2, 3 in the
// first. Only a strictly larger parameter is swapped, so equal ones keep their order. The owning
// pointers change places, not the records, so pointers to spectra remain valid.
void Tcollector_list::sort()
{
    const int count = item_count();
    for (int i = 0; i + 1 < count; ++i)
        for (int j = 0; j + 1 < count - i; ++j)
            if (spectrum(j)->parameter > spectrum(j + 1)->parameter)
                std::swap(items[static_cast<std::size_t>(j)], items[static_cast<std::size_t>(j + 1)]);
}

// Gives each spectrum, active or not, the next of six colours. After each round the line type
// rises by 2: items 0 to 5 get type 1, and item 6 gets the first colour again with type 3.
void Tcollector_list::Autocolor1Click()
{
    static constexpr std::int16_t colours[] = {1, 2, 3, 4, 6, 7};
    std::size_t c = 0;
    std::int32_t t = 1;
    for (int i = 0; i < item_count(); ++i) {
        Tspectrum_object* s = spectrum(i);
        s->colour = colours[c];
        s->line_type = static_cast<std::int16_t>(std::min<std::int32_t>(t, 32767));
        if (++c == std::size(colours)) {
            c = 0;
            t += 2;
        }
    }
    grid->invalidate();
}

void Tcollector_list::Sort1Click()
{
    sort();
    grid->invalidate();
}

// Replaces only the unit of each spectrum; no values are converted here.
void Tcollector_list::set_all_units(spectral_unit unit)
{
    for (int i = 0; i < item_count(); ++i)
        spectrum(i)->unit = unit;
    grid->invalidate();
}

// Without a handler the click does nothing.
void Tcollector_list::New2Click()
{
    if (on_new_and_import) on_new_and_import();
}

// The handler gets the item index, not the grid row, and is called only when the selected row
// holds a spectrum.
void Tcollector_list::Import1Click()
{
    const int r = selected_row();
    if (on_import && spectrum(r - 1)) on_import(r - 1);
}

} // namespace framework
