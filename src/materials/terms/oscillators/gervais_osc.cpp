/*
 * Keeps the TO/LO pairs as parallel arrays indexed by pair and multiplies together the factors of
 * those whose in_use flag is set. The flag follows from the pair's name through set_pair_name,
 * which is why loading and the dialog both go through that method. The fit-parameter accessors
 * share parameter_field, which turns a running number into an array element and skips unused
 * pairs. Storing and loading cover all ten pairs, used or not, and must keep the same sequence.
 */
#include "materials/terms/oscillators/gervais_osc.h"

#include <vector>

#include "framework/complex/complex_parts.h"
#include "framework/text/stream_strings.h"
#include "materials/core/term_dialog.h"
#include "platform/basic_controls.h"
#include "platform/float32.h"

namespace materials {

namespace {
// Suffixes and digits are indexed by the `which` of parameter_field, so their order must equal
// that of its fields array.
constexpr const char* parameter_suffix[4] = {": TO", ": TO damping", ": LO", ": LO damping"};
constexpr std::int32_t parameter_digits[4] = {1, 4, 1, 4};

/// (w² − x², −x g) on 32-bit parts.
void factor_of(float w, float g, float x, float& re, float& im)
{
    // A pair with equal TO and LO values yields the same factor above and below the fraction, so
    // it cancels apart from rounding.
    const long double xl = x;
    re = platform::to_float32(static_cast<long double>(w) * w - xl * xl);
    im = platform::to_float32(-xl * g);
}

/// "Gervais oscillator parameters": the background and ten rows of TO, TO damping, LO, LO damping and
/// name; OK and Cancel, no help.
class Tgervais_dialog : public platform::form
{
  public:
    explicit Tgervais_dialog(platform::form* owner) : platform::form(owner)
    {
        name = "gervais_dialog";
        set_client_size(560, 400);
        auto& heading = add<platform::label>("heading");
        heading.set_caption("Gervais oscillator parameters");
        heading.set_bounds(16, 8, 300, 20);
        auto& db_label = add<platform::label>();
        db_label.set_caption("Dielectric background:");
        db_label.set_bounds(16, 36, 140, 17);
        db = &add<platform::edit>("db");
        db->set_bounds(160, 32, 80, 21);
        const char* heads[5] = {"TO", "damping TO", "LO", "damping LO", "Name"};
        for (int c = 0; c < 5; ++c) {
            auto& h = add<platform::label>();
            h.set_caption(heads[c]);
            h.set_bounds(40 + c * 90, 64, 85, 17);
        }
        for (std::size_t i = 0; i < gervais_pairs; ++i) {
            // Rows are 26 units apart: the tenth starts at 84 + 9 · 26 = 318 and ends at 339,
            // above the buttons at 360.
            const int top = 84 + static_cast<int>(i) * 26;
            const std::string number = std::to_string(i + 1);
            auto& row = add<platform::label>();
            row.set_caption(number);
            row.set_bounds(16, top + 4, 20, 17);
            // Addresses of the member pointers let one loop fill the five editor arrays. Their
            // order must match the column headings and the prefixes; the first row gets the names
            // to1, tod1, lo1, lod1 and n1.
            platform::edit** columns[5] = {&to[i], &tod[i], &lo[i], &lod[i], &n[i]};
            const char* prefixes[5] = {"to", "tod", "lo", "lod", "n"};
            for (int c = 0; c < 5; ++c) {
                *columns[c] = &add<platform::edit>(prefixes[c] + number);
                (*columns[c])->set_bounds(40 + c * 90, top, 85, 21);
            }
        }
        auto& ok = add<platform::button>("OKBtn");
        ok.set_caption("OK");
        ok.modal_result = platform::mr::ok;
        ok.is_default = true;
        ok.set_bounds(180, 360, 75, 25);
        auto& cancel = add<platform::button>("CancelBtn");
        cancel.set_caption("Cancel");
        cancel.modal_result = platform::mr::cancel;
        cancel.is_cancel = true;
        cancel.set_bounds(270, 360, 75, 25);
    }
    platform::edit* db = nullptr;
    std::array<platform::edit*, gervais_pairs> to{}, tod{}, lo{}, lod{}, n{};
};
} // namespace

gervais_osc::gervais_osc()
{
    name.clear();
    info_text = name;
    type_name = gervais_osc_type_name;
    // The four arrays have no initialisers in the class, so they are filled here. These values do
    // not affect the result until a pair is named, since in_use starts at 0.
    to_position.fill(1000.0f);
    to_damping.fill(10.0f);
    lo_position.fill(1200.0f);
    lo_damping.fill(10.0f);
}

void gervais_osc::set_pair_name(std::size_t pair, std::string text)
{
    pair_name[pair] = std::move(text);
    // The flag is taken from the stored name because text has been moved from. The index is not
    // checked, so pair must be below gervais_pairs.
    in_use[pair] = pair_name[pair].empty() ? 0 : 1;
}

void gervais_osc::calculate(float& re, float& im, float x)
{
    // Starting from eps_inf and 1 makes the result eps_inf when no pair is in use. With eps_inf =
    // 1 and one default pair at x = 1000 the quotient is (440000 − 10000 i) / (−10000 i) = 1 + 44
    // i.
    float n_re = eps_inf, n_im = 0, d_re = 1, d_im = 0;
    for (std::size_t i = 0; i < gervais_pairs; ++i) {
        if (!in_use[i]) continue;
        float f_re = 0, f_im = 0;
        factor_of(lo_position[i], lo_damping[i], x, f_re, f_im);
        framework::complex_mul(n_re, n_im, f_re, f_im, n_re, n_im);
        factor_of(to_position[i], to_damping[i], x, f_re, f_im);
        framework::complex_mul(d_re, d_im, f_re, f_im, d_re, d_im);
    }
    framework::complex_div_checked(n_re, n_im, d_re, d_im, re, im);
}

std::int32_t gervais_osc::no_of_fit_parameters()
{
    // The count starts at 1 for the background; two pairs in use give 9.
    std::int32_t n = 1;
    for (const auto used : in_use)
        if (used) n += 4;
    return n;
}

float* gervais_osc::parameter_field(std::int32_t index, std::size_t& pair, std::int32_t& which)
{
    // Number 1 is the background, which the callers handle before they come here; it and lower
    // numbers give nullptr.
    if (index < 2) return nullptr;
    std::int32_t first = 2;
    for (std::size_t i = 0; i < gervais_pairs; ++i) {
        // An unused pair does not advance first, so the numbering stays dense. With pairs 0 and 2
        // in use, index 8 skips pair 1, meets first = 6 at pair 2 and yields which = 2, its LO
        // position.
        if (!in_use[i]) continue;
        if (index < first + 4) {
            pair = i;
            which = index - first;
            std::array<float, gervais_pairs>* fields[4] = {&to_position, &to_damping, &lo_position, &lo_damping};
            return &(*fields[which])[i];
        }
        first += 4;
    }
    return nullptr;
}

void gervais_osc::get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value)
{
    if (index == 1) {
        digits = 4;
        value = eps_inf;
        return;
    }
    std::size_t pair = 0;
    std::int32_t which = 0;
    // For an index beyond the pairs in use, digits and value keep what the caller put in.
    if (float* field = parameter_field(index, pair, which)) {
        digits = parameter_digits[which];
        value = *field;
    }
}

void gervais_osc::name_of_fit_parameter(std::int32_t index, std::string& text)
{
    if (index == 1) {
        text = "Dielectric background";
        return;
    }
    std::size_t pair = 0;
    std::int32_t which = 0;
    // A pair named "A" gives "A: TO damping" for which = 1; an index out of range leaves text
    // unchanged.
    if (parameter_field(index, pair, which)) text = pair_name[pair] + parameter_suffix[which];
}

void gervais_osc::set_fit_parameter(std::int32_t index, float value)
{
    if (index == 1) {
        eps_inf = value;
        return;
    }
    std::size_t pair = 0;
    std::int32_t which = 0;
    // An index without a field is ignored.
    if (float* field = parameter_field(index, pair, which)) *field = value;
}

void gervais_osc::update_info_text()
{
    info_text = cut_to_characters("Gervais osc.  " + name, term_info_length);
}

void gervais_osc::store_parameters(platform::config_stream& stream)
{
    // The layout is eps_inf, then four whole arrays of ten floats, then ten names: field by field,
    // not pair by pair. The in_use flags are not written because the names determine them.
    stream.write_float32(eps_inf);
    for (const auto* field : {&to_position, &to_damping, &lo_position, &lo_damping})
        for (const float v : *field)
            stream.write_float32(v);
    for (const auto& text : pair_name)
        framework::write_long_string(text, stream);
}

void gervais_osc::load_parameters(platform::config_stream& stream)
{
    eps_inf = stream.read_float32();
    for (auto* field : {&to_position, &to_damping, &lo_position, &lo_damping})
        for (float& v : *field)
            v = stream.read_float32();
    for (std::size_t i = 0; i < gervais_pairs; ++i)
        set_pair_name(i, framework::read_long_string(stream));
}

void gervais_osc::edit(platform::form* owner)
{
    Tgervais_dialog dialog(owner);
    dialog.set_caption(name);
    std::vector<dialog_number> numbers;
    numbers.push_back({dialog.db, &eps_inf, 1, 8});
    for (std::size_t i = 0; i < gervais_pairs; ++i) {
        numbers.push_back({dialog.to[i], &to_position[i], 1, 8});
        numbers.push_back({dialog.tod[i], &to_damping[i], 4, 8});
        numbers.push_back({dialog.lo[i], &lo_position[i], 1, 8});
        numbers.push_back({dialog.lod[i], &lo_damping[i], 4, 8});
        // Names are text and have no place in the list of numbers, so they are put into the
        // editors here and read back below.
        dialog.n[i]->set_text(pair_name[i]);
    }
    // This form has no editor for the term's name, so the call gets nullptr and a copy, which
    // keeps the real name out of its reach.
    std::string unchanged_name = name;
    // A false result returns before the names are read back, so pair names and in_use flags stay
    // as they were.
    if (!run_term_dialog(dialog, numbers, {}, nullptr, unchanged_name)) return;
    // Emptying a name takes the pair out of use but leaves its four numbers in the arrays, ready
    // for when it is named again.
    for (std::size_t i = 0; i < gervais_pairs; ++i)
        set_pair_name(i, dialog.n[i]->text());
}

} // namespace materials
