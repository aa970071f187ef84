// The common part of the integral quantities: binding, record, cells, texts and the base editor.
#include "quantities/base/integral_quantity.h"

#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "framework/text/stream_strings.h"
#include "platform/dialogs.h"
#include "platform/float32.h"
#include "platform/input_dialogs.h"
#include "platform/locale_info.h"
#include "platform/random.h"
#include "platform/strict_number.h"
#include "quantities/base/quantity_spectra.h"

namespace quantities {

namespace {
// Fields from this version on: scaling, decimals, nickname and unit.
constexpr long double display_fields_version = 2.14L;
} // namespace

integral_quantity::integral_quantity(std::string name) : type_name(std::move(name)) {}

// Changing the list drops the old binding, since that spectrum belongs to the former list. An
// index loaded before a list was known is bound now; with a null list it stays pending.
void integral_quantity::set_spectra_list(const quantity_spectra* list)
{
    spectra_ = list;
    spectrum_ = nullptr;
    if (pending_index_ >= 0) bind_spectrum(pending_index_);
}

// Searches by pointer, so the result follows the spectrum when others are inserted before it.
// Without a list the pending index is returned, so a quantity that is loaded and stored again
// keeps its index.
std::int32_t integral_quantity::spectrum_index() const
{
    if (!spectra_) return pending_index_;
    if (!spectrum_) return -1;
    const std::int32_t n = spectra_->count();
    for (std::int32_t i = 0; i < n; ++i)
        if (spectra_->at(i) == spectrum_) return i;
    return -1;
}

// With a list set, an index outside 0 to count() - 1 unbinds. Without one the index cannot be
// checked yet and is kept for set_spectra_list(), with negative values reduced to -1.
void integral_quantity::bind_spectrum(std::int32_t index)
{
    if (!spectra_) {
        pending_index_ = index < 0 ? -1 : index;
        return;
    }
    pending_index_ = -1;
    spectrum_ = index >= 0 && index < spectra_->count() ? spectra_->at(index) : nullptr;
}

void integral_quantity::spectrum_deleted(const quantity_spectrum* spectrum)
{
    if (spectrum && spectrum == spectrum_) spectrum_ = nullptr;
}

// Looks the pointer up in the list on each call and compares addresses without reading through
// them, so a spectrum that is gone is not touched.
quantity_spectrum* integral_quantity::bound_spectrum() const
{
    // A spectrum that left the list without a notice is no longer read.
    return spectrum_index() >= 0 && spectra_ ? spectrum_ : nullptr;
}

framework::Tgeneric_y_field* integral_quantity::bound_values() const
{
    quantity_spectrum* s = bound_spectrum();
    // A source that is not chosen (-1) reads the same values as 0.
    return s ? &s->values(source == 1) : nullptr;
}

std::string integral_quantity::spectrum_caption() const
{
    quantity_spectrum* s = bound_spectrum();
    return s ? s->caption() : std::string();
}

void integral_quantity::set_value(float v)
{
    value = v;
    has_value_ = true;
    // Forgetting the last reason lets the same message appear again if a later computation fails
    // after this success.
    shown_message_.clear();
}

void integral_quantity::cannot_compute(const std::string& message)
{
    // 0 is what the record stores for it, as it always has.
    value = 0;
    has_value_ = false;
    if (message == shown_message_) return;
    shown_message_ = message;
    platform::message_box(message);
}

void integral_quantity::compute()
{
    // Without a spectrum the previous value stays as it is.
    if (!bound_spectrum()) return;
    value = float(platform::random_uniform());
}

// The order and width of the fields are the record format and must match load_config(). The
// spectrum goes out as its index at the time of storing, not as a pointer.
void integral_quantity::store_config(platform::config_stream& stream)
{
    stream.write_float32(value);
    stream.write_float32(target);
    stream.write_int32(spectrum_index());
    stream.write_int32(source);
    stream.write_byte(optimize);
    stream.write_float32(weight);
    if (framework::version_above(framework::write_version, display_fields_version)) {
        stream.write_float32(scaling);
        stream.write_byte(decimals);
        framework::write_long_string(nickname, stream);
        framework::write_long_string(unit, stream);
    }
}

void integral_quantity::load_config(platform::config_stream& stream)
{
    value = stream.read_float32();
    target = stream.read_float32();
    const std::int32_t index = stream.read_int32();
    source = stream.read_int32();
    optimize = stream.read_byte();
    weight = stream.read_float32();
    // A record of an older version ends before these fields, and they keep the values they had.
    if (framework::version_above(framework::read_version, display_fields_version)) {
        scaling = stream.read_float32();
        decimals = stream.read_byte();
        nickname = framework::read_long_string(stream);
        unit = framework::read_long_string(stream);
    }
    // Binding comes after all fields are read. If no list is set yet, the index becomes pending.
    bind_spectrum(index);
}

bool integral_quantity::set_cell_text(std::int32_t column, const std::string& text)
{
    switch (column) {
    case 3: {
        const std::int32_t n = spectra_ ? spectra_->count() : 0;
        if (n <= 0) {
            bind_spectrum(-1);
            return true;
        }
        // Each edit steps to the next spectrum and wraps around. With three spectra the index runs
        // -1, 0, 1, 2, 0, so an unbound quantity starts at the first.
        std::int32_t i = spectrum_index() + 1;
        if (i >= n) i = 0;
        bind_spectrum(i);
        return true;
    }
    case 4:
        // Toggles between 0 and 1; an unchosen source (-1) goes to 0 first.
        source = source + 1 > 1 ? 0 : source + 1;
        return true;
    case 5:
        optimize = optimize ? 0 : 1;
        return true;
    case 6:
    case 7: {
        // A text that is no number keeps the value.
        const auto number = platform::parse_double(platform::trim_blanks(text));
        // The range check comes before the narrowing to float. A refused text returns false and
        // leaves target and weight alone.
        if (!number || !platform::fits_float32(*number)) return false;
        (column == 6 ? target : weight) = float(*number);
        return true;
    }
    default: return false;
    }
}

std::string integral_quantity::long_name() const
{
    std::string name = get_type_name();
    // The index can be 0 or more while it is merely pending, so the list is checked as well before
    // a caption is asked for.
    if (spectrum_index() < 0 || !spectra_) return name;
    name += " (" + spectrum_caption();
    if (source == 0) name += ", Simulation) ";
    else if (source == 1) name += ", Experiment) ";
    return name;
}

std::string integral_quantity::value_text() const
{
    // Right-aligned in the width of a number, and without the unit of a number.
    if (!has_value_) return std::string(7, ' ') + views::no_quantity_value;
    // Scaling applies to the shown text; value itself and its record stay unscaled. A value of 0.5
    // with scaling 100 is shown as 50.
    return framework::real_to_string(value * scaling, 10, decimals) + " " + unit;
}

void integral_quantity::edit()
{
    base_edit();
}

// Each box takes effect on its own, so a bad scaling factor or number of decimals is reported and
// keeps its old value while the other entries stand.
void integral_quantity::base_edit()
{
    const std::string title = long_name();
    nickname = platform::input_box(title, "Enter nickname:", nickname);
    // The later boxes carry the nickname just entered, while the first part of the title is taken
    // once at the start.
    const std::string titled = title + "    " + nickname;
    unit = platform::input_box(titled, "Enter unit:", unit);

    const std::string scale_text =
        platform::input_box(titled, "Scaling factor: ", platform::general_float_text(scaling, "."));
    const auto scale = platform::parse_double(platform::trim_blanks(scale_text));
    if (scale && platform::fits_float32(*scale)) scaling = float(*scale);
    else platform::message_box(scale_text + " is not a valid number for the scaling factor!");

    const std::string decimals_text = platform::input_box(titled, "Decimals: ", std::to_string(decimals));
    const auto count = platform::parse_int(platform::trim_blanks(decimals_text));
    // The limits are those of the byte that holds the count: without the check 300 would be stored
    // as 44.
    if (!count) platform::message_box(decimals_text + " is not a valid number for the number of decimals!");
    else if (*count < 0 || *count > 255) platform::message_box("Decimals must lie between 0 and 255!");
    else decimals = std::uint8_t(*count);
}

} // namespace quantities
