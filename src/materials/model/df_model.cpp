/*
 * Computes a material's dielectric function by summing its term list over the spectral grid, and
 * routes fit parameter numbers to the terms that own them. Setting a term's parameter only marks
 * the term list changed; update_data sees the mark, runs recalc and clears it, so several settings
 * cost one computation. recalc fills a wavenumber buffer that must be as long as the data arrays,
 * which change_no_points sees to. Old model files enter through load_old_format, which rebuilds
 * the term list entry by entry and lets each term load its own data.
 */
#include "materials/model/df_model.h"

#include "framework/objects/stream_version.h"
#include "materials/model/computation_place.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

namespace materials {

Tdf_model::Tdf_model(platform::form* owner) : TDielectric_function(owner)
{
    name = "Dielectric_function_model";
    suscept_controller = std::make_unique<Tsusceptibility_controller>(this);
    type_name = df_model_type_name;
    set_caption("Dielectric function model");
    auto& bar = menu();
    Susceptibilities1 = &bar.add("Susceptibilities", [this] { Susceptibilities1Click(); });
    Susceptibilities1->name = "Susceptibilities1";
    Recalc1 = &bar.add("&Recalc", [this] { Recalc1Click(); });
    Recalc1->name = "Recalc1";
    if (Range1) {
        Range1->visible = true;
        Range1->on_click = [this] { RangeClick(); };
    }
    OpenDialog1.filter = "Dielectric function model|*.dfm|Diel. func. mod. ZENTO_94|*.mdf|All files|*.*";
    OpenDialog1.default_ext = "dfm";
    SaveDialog1.filter = "Dielectric function model|*.dfm|All files|*.*";
    SaveDialog1.default_ext = "dfm";
    // Sized here for the initial grid, because a virtual call made during base construction cannot
    // reach this class's change_no_points.
    grid_wavenumbers_.resize(static_cast<std::size_t>(data.no_points()));
}

Tdf_model::~Tdf_model()
{
    // The term list refers to the model as its owner: it goes first.
    suscept_controller.reset();
}

void Tdf_model::change_no_points(std::int32_t n)
{
    TDielectric_function::change_no_points(n);
    // A negative count becomes 0, since its cast to the unsigned size would ask for an enormous
    // buffer.
    grid_wavenumbers_.resize(static_cast<std::size_t>(std::max(n, 0)));
}

void Tdf_model::recalc()
{
    // in_material puts the caption in front of the error text. Such an error leaves the function
    // before the model is marked changed.
    in_material(caption(), [this] {
        auto& list = *suscept_controller;
        list.update_terms();
        const std::int32_t n = data.no_points();
        for (std::int32_t i = 0; i < n; ++i)
            grid_wavenumbers_[static_cast<std::size_t>(i)] = wavenumber_from_point(i);
        list.calculate_suscept_grid(grid_wavenumbers_, data.re_values(), data.im_values());
    });
    changed = 1;
}

void Tdf_model::update_data()
{
    // If recalc throws, the mark stays set and the next update_data tries again.
    if (suscept_controller->changed != 0) recalc();
    suscept_controller->changed = 0;
}

void Tdf_model::update_lists()
{
    suscept_controller->update_lists();
}

void Tdf_model::set_range(std::int32_t n, framework::spectral_unit unit, float new_xmin, float new_xmax)
{
    xmin = new_xmin;
    xmax = new_xmax;
    // Size, unit and axis are set before recalc, which reads the point count and turns each point
    // into a wavenumber.
    change_no_points(n);
    spectral_unit = unit;
    set_spectrum_axis();
    recalc();
}

// Walks the terms with a running offset, the number of parameters in the terms before. With terms
// of 2 and 3 parameters, k = 4 fails 4 <= 2, the offset becomes 2, and 4 <= 5 gives term index 1
// with its own number 2. A k of 0 or above the total returns the empty place. Adding or removing a
// term shifts the numbers behind it.
term_parameter_place Tdf_model::place_of_fit_parameter(std::int32_t k) const
{
    std::int32_t offset = 0;
    const auto& items = suscept_controller->items;
    for (std::size_t t = 0; t < items.size(); ++t) {
        auto& term = static_cast<susceptibility&>(*items[t]);
        const std::int32_t n = term.no_of_fit_parameters();
        if (k > offset && k <= offset + n) return {&term, static_cast<std::int32_t>(t), k - offset};
        offset += n;
    }
    return {};
}

std::int32_t Tdf_model::no_of_fit_parameters()
{
    std::int32_t n = 0;
    for (auto& item : suscept_controller->items)
        n += static_cast<susceptibility&>(*item).no_of_fit_parameters();
    return n;
}

std::string Tdf_model::name_of_fit_parameter(std::int32_t index)
{
    const auto place = place_of_fit_parameter(index);
    if (!place.term) return "Noname";
    std::string text;
    place.term->name_of_fit_parameter(place.number, text);
    return caption() + ": " + text;
}

framework::fit_parameter_value Tdf_model::get_fit_parameter(std::int32_t index)
{
    framework::fit_parameter_value v{4, 0.0f};
    if (const auto place = place_of_fit_parameter(index); place.term)
        place.term->get_fit_parameter(place.number, v.digits, v.value);
    return v;
}

void Tdf_model::set_fit_parameter(std::int32_t index, float value)
{
    const auto place = place_of_fit_parameter(index);
    if (!place.term) {
        changed = 1;
        return;
    }
    place.term->set_fit_parameter(place.number, value);
    suscept_controller->changed = 1;
}

// Records: the material record, then the term list's list record.

void Tdf_model::store_config(platform::config_stream& stream)
{
    TDielectric_function::store_config(stream);
    suscept_controller->store_config(stream);
}

void Tdf_model::load_config(platform::config_stream& stream)
{
    TDielectric_function::load_config(stream);
    suscept_controller->load_config(stream);
}

bool Tdf_model::is_old_file_text(const std::string& text) const
{
    return text == "Model dielectric function";
}

std::string old_term_type_name(const std::string& old_type_text)
{
    if (old_type_text == "Constant susceptibility") return "Dielectric background";
    if (old_type_text == "Harmonic oscillator") return "Harmonic oscillator";
    if (old_type_text == "Brendel oscillator") return "Brendel oscillator";
    if (old_type_text == "Drude model") return "Drude model";
    return {};
}

bool Tdf_model::load_old_format(platform::config_stream& stream)
{
    const float kept_version = framework::read_version;
    framework::read_version = 1.0f;
    struct restore
    {
        // Puts the global version back on every way out, exceptions included, so that later loads
        // do not read at 1.0.
        float v;
        ~restore() { framework::read_version = v; }
    } restore_version{kept_version};

    if (!read_old_material(stream)) return false;
    constexpr std::size_t term_entry_head = 62;
    if (stream.remaining() < 1024 + 12 + 31 + 8 + 2) {
        platform::message_box(damaged_material_file_text);
        return false;
    }
    stream.skip(1024 + 12 + 31 + 8);
    const std::int16_t m = stream.read_int16();
    // The 62 bytes are the two 31-byte fields read below; a term's own data comes on top, so this
    // is a lower bound. A count of 0 or less gives an empty list.
    if (m > 0 && stream.remaining() < static_cast<std::size_t>(m) * term_entry_head) {
        platform::message_box(damaged_material_file_text);
        return false;
    }
    // Cleared only after both size checks, so a file refused by them leaves the present terms in
    // place.
    suscept_controller->clear();
    for (std::int16_t i = 0; i < m; ++i) {
        std::string old_type = stream.read_string_bytes(31);
        // The type text sits in a fixed field of 31 bytes; cutting at the first zero byte lets it
        // compare equal to the known names.
        if (const auto zero = old_type.find('\0'); zero != std::string::npos) old_type.resize(zero);
        stream.skip(31);
        const std::string type = old_term_type_name(old_type);
        if (type.empty()) {
            platform::message_box("The susceptibility of type " + old_type + " was not identified!");
            return false;
        }
        auto* term = suscept_controller->append_item(type);
        if (!term) return false;
        term->load_config(stream);
    }
    return true;
}

void Tdf_model::Susceptibilities1Click()
{
    suscept_controller->show();
}

void Tdf_model::Recalc1Click()
{
    recalc();
    update_plot();
}

void Tdf_model::RangeClick()
{
    Range1Click();
    full_redraw();
}

} // namespace materials
