// One model term of a dielectric-function model: its name, type name, imaginary-only flag and row
// colour, its complex contribution at a wavenumber and over a whole grid, its grid cells, its dialog
// and its record in the configuration stream.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/objects/generic_zento_object.h"
#include "materials/core/fit_object.h"
#include "platform/config_stream.h"
#include "platform/float32.h"
#include "platform/form.h"

namespace materials {

/// The longest term name; longer names are cut wherever they are taken over.
inline constexpr std::size_t term_name_length = 30;
/// The longest summary line (`info_text`, a 61-byte field).
inline constexpr std::size_t term_info_length = 60;

/// The first `n` characters of a text (as the 8-bit record fields count them).
std::string cut_to_characters(std::string_view text, std::size_t n);

class susceptibility : public fit_object
{
  public:
    /// The base constructor: name "Noname", summary "Empty susceptibility", no type name, both parts,
    /// reserved values 0, the button-face colour.
    susceptibility();

    // Fields, in record order.
    std::string info_text = "Empty susceptibility";
    std::string name = "Noname";
    std::string type_name;
    std::uint8_t imag_only = 0;
    std::int32_t reserved_1 = 0;
    std::int32_t reserved_2 = 0;
    std::uint32_t color = framework::button_face_color;

    /// Takes over a user's name, cut to 30 characters.
    void set_name(std::string_view text) { name = cut_to_characters(text, term_name_length); }

    // Virtual operations after those of fit_object.
    /// Called for every term of a model before the model recomputes.
    virtual void update_data() {}
    /// The contribution to the dielectric function at wavenumber x (1/cm); the base gives 1 + 0i.
    /// Allocates nothing. A zero divisor or an overflow throws platform::computation_error.
    virtual void calculate(float& re, float& im, float x)
    {
        (void)x;
        re = 1.0f;
        im = 0.0f;
    }
    /// Rebuilds `info_text` from the parameters.
    virtual void update_info_text() { info_text = "Empty susceptibility"; }
    /// Shows the term's parameter dialog modally with the term list window as owner.
    virtual void edit(platform::form* owner) { (void)owner; }
    /// The record: the base fields of the version (see the .cpp), then store_parameters.
    virtual void store_config(platform::config_stream& stream);
    virtual void load_config(platform::config_stream& stream);
    /// Label and value text of grid cell k (k >= 1); empty for a cell the term does not have.
    virtual std::string cell_label(std::int32_t k)
    {
        (void)k;
        return {};
    }
    virtual std::string cell_text(std::int32_t k)
    {
        (void)k;
        return {};
    }
    /// Takes a user's text into cell k; true when taken. The base has no cells: false.
    virtual bool set_cell_text(std::int32_t k, const std::string& text)
    {
        (void)k;
        (void)text;
        return false;
    }
    /// Refresh hook of the term list.
    virtual void update_lists() {}

    /// Adds the contribution at every wavenumber x[i] to re[i] and im[i], each sum rounded to a 32-bit
    /// float (an overflow throws). One call per term and grid: a term overrides it with
    /// add_over_grid(*this, ...) so that its calculate is not called virtually per point. The base
    /// calls calculate per point.
    virtual void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im);

  protected:
    /// The class's own fields after the base fields of the record; nothing in the base.
    virtual void store_parameters(platform::config_stream& stream) { (void)stream; }
    virtual void load_parameters(platform::config_stream& stream) { (void)stream; }
};

/// The loop of add_to_grid over any function value_at(re, im, x).
template <class Value_at>
void accumulate_over_grid(Value_at&& value_at, std::span<const float> x, std::span<float> re,
                          std::span<float> im)
{
    const std::size_t n = x.size();
    for (std::size_t i = 0; i < n; ++i) {
        float r = 0.0f;
        float m = 0.0f;
        value_at(r, m, x[i]);
        re[i] = platform::to_float32(static_cast<long double>(re[i]) + r);
        im[i] = platform::to_float32(static_cast<long double>(im[i]) + m);
    }
}

/// The grid loop of add_to_grid for a term class whose calculate is known here: `Term::calculate`
/// is called directly, so the compiler can inline it.
template <class Term>
void add_over_grid(Term& term, std::span<const float> x, std::span<float> re, std::span<float> im)
{
    accumulate_over_grid([&term](float& r, float& m, float xi) { term.Term::calculate(r, m, xi); }, x, re, im);
}

} // namespace materials
