/*
 * Turns a depth profile into homogeneous sublayers with their own optical values. The count and
 * the thickness fix the sublayers; for each wavenumber the profile gives a fraction per sublayer,
 * which is set on the shared material before that sublayer's values are calculated. The material
 * is therefore changed during the calculation and restored at its end, so nothing else may rely on
 * its first parameter meanwhile.
 */
#include "layers/rows/concentration_gradient.h"

#include "framework/text/number_text.h"
#include "materials/core/dielectric_function.h"

namespace layers {

concentration_gradient::concentration_gradient(platform::form* window_owner)
    : simple_layer(layer_type::concentration_gradient, "Concentration gradient"),
      definition(std::make_unique<Tgradient_definition>(window_owner))
{
    thickness = 0;
    coherent = 0;
    all_orders = 0;
    order_strengths.fill(0);
    // Comes after the thickness is zeroed, so the three initial sublayers start with thickness 0.
    make_sublayers();
}

concentration_gradient::~concentration_gradient() = default;

std::int32_t concentration_gradient::usable_count() const
{
    // A count outside 1 to the limit gives 0 here, while sublayer_count itself keeps the value for
    // the grid and the record.
    return sublayer_count >= 1 && sublayer_count <= max_sublayer_count ? sublayer_count : 0;
}

void concentration_gradient::get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value)
{
    if (index == 1) {
        digits = 4;
        value = shown_thickness();
    } else if (index >= 2 && index <= 7) {
        digits = 6;
        // Index 2 maps to constants[0] and index 7 to constants[5]; the name and set methods use
        // the same shift.
        value = definition->constants[static_cast<std::size_t>(index - 2)];
    }
}

void concentration_gradient::name_of_fit_parameter(std::int32_t index, std::string& text)
{
    if (index == 1) text = parameter_prefix() + ": Thickness";
    if (index >= 2 && index <= 7)
        text = parameter_prefix() + ": " + definition->names[static_cast<std::size_t>(index - 2)];
}

void concentration_gradient::set_fit_parameter(std::int32_t index, float value)
{
    // The sublayers are not resized here; the next prepare_wavenumber divides the new thickness
    // among them.
    if (index == 1) set_shown_thickness(value);
    if (index >= 2 && index <= 7) {
        definition->constants[static_cast<std::size_t>(index - 2)] = value;
        // A fit runs this on its own thread: the window shows the new profile at the stack's next
        // update_plot on the GUI thread.
        definition->recalc();
    }
}

void concentration_gradient::store_config(platform::config_stream& stream)
{
    simple_layer::store_config(stream);
    stream.write_int32(sublayer_count);
    definition->store_config(stream);
}

void concentration_gradient::load_config(platform::config_stream& stream)
{
    simple_layer::load_config(stream);
    sublayer_count = stream.read_int32();
    definition->load_config(stream);
    // Needs both the thickness from the base record and the count, so it follows the reads.
    make_sublayers();
}

void concentration_gradient::make_sublayers()
{
    const std::int32_t n = usable_count();
    const float d = n > 0 ? thickness / static_cast<float>(n) : 0.0f;
    // A changed count destroys all old sublayers, so pointers to them must not be kept across such
    // a change.
    if (sublayers.size() != static_cast<std::size_t>(n)) {
        sublayers.clear();
        for (std::int32_t i = 0; i < n; ++i)
            sublayers.push_back(std::make_unique<simple_layer>());
    }
    // Runs also when the count is unchanged, so a new thickness reaches existing sublayers:
    // thickness 6 with 3 sublayers gives 2 each.
    for (auto& s : sublayers)
        s->thickness = d;
}

float concentration_gradient::fraction_at(std::int32_t i)
{
    if (sublayer_count <= 0) return 0.5f;
    // Subtracting 0.5 picks the middle of the sublayer: with 4 sublayers the positions are 0.125,
    // 0.375, 0.625 and 0.875.
    return definition->interpol(static_cast<float>((i - 0.5) / sublayer_count));
}

namespace {

/// Puts a material's first fit parameter back when the gradient's computation ends, however it ends.
class first_parameter_guard
{
  public:
    // The value is saved on construction, so the guard must exist before the first change of the
    // parameter.
    explicit first_parameter_guard(materials::TDielectric_function& material)
        : material_(material), saved_(material.get_fit_parameter(1).value)
    {
    }
    ~first_parameter_guard() { material_.set_fit_parameter(1, saved_); }
    // A copy would write the saved value back a second time, at the end of its own life.
    first_parameter_guard(const first_parameter_guard&) = delete;
    first_parameter_guard& operator=(const first_parameter_guard&) = delete;

  private:
    materials::TDielectric_function& material_;
    float saved_;
};

} // namespace

void concentration_gradient::prepare_wavenumber(float x)
{
    make_sublayers();
    if (!df) return;
    // Stands after the null test because it dereferences df, and before the loop that overwrites
    // the parameter.
    first_parameter_guard guard(*df);
    for (std::size_t i = 0; i < sublayers.size(); ++i) {
        // The vector counts from 0 but fraction_at from 1, hence the shift. The parameter must be
        // set before the calculation that depends on it.
        df->set_fit_parameter(1, fraction_at(static_cast<std::int32_t>(i + 1)));
        df->calculate_explicitly(sublayers[i]->eps_re, sublayers[i]->eps_im, x);
    }
}

std::string concentration_gradient::cell_text(std::int32_t column)
{
    return column == 6 ? framework::int_to_string(sublayer_count, 6) : basic_cell_text(column);
}

bool concentration_gradient::set_cell_text(std::int32_t column, const std::string& text)
{
    if (column == layer_column::thickness) {
        const bool taken = set_thickness_text(text);
        make_sublayers();
        return taken;
    }
    if (column == 6) {
        const auto n = layer_integer_text(text);
        // A count above the limit is refused and the old one stays; 0 is accepted and leaves the
        // row without sublayers.
        if (!n || *n > max_sublayer_count) return false;
        sublayer_count = *n;
        make_sublayers();
        return true;
    }
    return false;
}

void concentration_gradient::edit()
{
    definition->show();
}

} // namespace layers
