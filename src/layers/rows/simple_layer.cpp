/*
 * Holds a layer's thickness in cm and converts it to the unit of the row only for cells and fit
 * parameters. Derived rows change that behaviour through unit() and thickness_only() and reuse the
 * rest. The material is a plain pointer into df_list: delete_ok protects it, records store it as
 * an index, and prepare_wavenumber reads its dielectric function into eps_re and eps_im.
 */
#include "layers/rows/simple_layer.h"

#include "framework/objects/deletion_question.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "layers/dialogs/incoherence_dialog.h"
#include "materials/list/df_list.h"
#include "materials/list/vacuum.h"

namespace layers {

float simple_layer::shown_thickness() const
{
    // The product is formed in double and narrowed once: 1e-4 cm times 1e4 shows as 1 micron, and
    // 0.1 cm times 10 as 1 mm.
    return static_cast<float>(static_cast<double>(thickness) * unit().per_cm);
}

bool simple_layer::set_shown_thickness(double value)
{
    // The inverse of shown_thickness: 500 in an nm row gives 500 / 1e7 = 5e-5 cm. When the result
    // does not fit, the old thickness stays.
    const auto cm = layer_float(value / unit().per_cm);
    if (!cm) return false;
    thickness = *cm;
    return true;
}

bool simple_layer::set_thickness_text(const std::string& text)
{
    const auto v = layer_number_text(text);
    return v && set_shown_thickness(*v);
}

std::string simple_layer::material_part() const
{
    return df ? " " + df->caption() : std::string();
}

void simple_layer::get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value)
{
    // A thickness-only row leaves both outputs untouched for other indices, while a plain row
    // answers every index with its thickness.
    if (thickness_only() && index != 1) return;
    digits = unit().decimals;
    value = shown_thickness();
}

void simple_layer::name_of_fit_parameter(std::int32_t, std::string& text)
{
    text = parameter_prefix() + material_part() + ": Layer thickness";
}

void simple_layer::set_fit_parameter(std::int32_t index, float value)
{
    if (thickness_only() && index != 1) return;
    set_shown_thickness(value);
}

bool simple_layer::delete_ok(const framework::list_object* object)
{
    // Testing df first keeps a row without a material from matching a null object.
    if (df && object == df) {
        framework::refuse_deletion(material_in_use_text);
        return false;
    }
    return true;
}

void simple_layer::store_config(platform::config_stream& stream)
{
    generic_layer::store_config(stream);
    stream.write_byte(coherent);
    stream.write_float32(thickness);
    write_material_reference(stream, df_list, df);
    // Records at or below this version end after the material reference. load_config makes the
    // same test on the version being read, so the two must change together.
    if (framework::version_above(framework::write_version, 2.27L)) {
        stream.write_byte(all_orders);
        for (float s : order_strengths)
            stream.write_float32(s);
    }
}

void simple_layer::load_config(platform::config_stream& stream)
{
    generic_layer::load_config(stream);
    coherent = stream.read_byte();
    thickness = stream.read_float32();
    df = read_material_reference(stream, df_list);
    // For an older record all_orders and order_strengths keep their present values.
    if (framework::version_above(framework::read_version, 2.27L)) {
        all_orders = stream.read_byte();
        for (float& s : order_strengths)
            s = stream.read_float32();
    }
}

void simple_layer::prepare_wavenumber(float x)
{
    // Without a material, eps_re and eps_im keep the values last set.
    if (df) df->interpol(eps_re, eps_im, x);
}

std::string simple_layer::thickness_text() const
{
    return framework::real_to_string(shown_thickness(), 12, unit().decimals) + unit().text;
}

std::string simple_layer::material_text() const
{
    return df ? df->caption() : std::string(not_linked_text);
}

std::string simple_layer::basic_cell_text(std::int32_t column) const
{
    if (column == layer_column::type) return type_name;
    if (column == layer_column::material) return material_text();
    if (column == layer_column::thickness) return thickness_text();
    return {};
}

std::string simple_layer::cell_text(std::int32_t column)
{
    // The class code restricts this to the plain simple layer; rows that inherit this method fall
    // through to the basic columns.
    if (column == layer_column::superposition && class_code() == layer_type::simple) return coherence_text();
    return basic_cell_text(column);
}

bool simple_layer::set_cell_text(std::int32_t column, const std::string& text)
{
    // Here false reports a wrong column or an unusable number. The other rows below return true
    // whatever the text was.
    if (thickness_only()) return column == layer_column::thickness && set_thickness_text(text);
    if (column == layer_column::material) {
        // Any entry in the material cell flips the coherence; its text is not looked at.
        coherent = coherent ? 0 : 1;
    } else if (column == layer_column::thickness) {
        set_thickness_text(text);
    }
    return true;
}

materials::TDielectric_function* last_vacuum(materials::Tdf_list* list)
{
    if (!list) return nullptr;
    materials::TDielectric_function* found = nullptr;
    // The walk does not stop at the first match, so with vacuums at positions 0 and 3 the one at 3
    // is returned.
    for (auto& item : list->items)
        if (auto* v = dynamic_cast<materials::Tvacuum*>(item.get())) found = v;
    return found;
}

void simple_layer::set_default_material()
{
    df = last_vacuum(df_list);
    if (!df) framework::message_box(no_vacuum_text);
}

void simple_layer::edit()
{
    if (class_code() == layer_type::simple || class_code() == layer_type::thick_layer)
        run_incoherence_dialog(*this);
}

std::uint32_t simple_layer::cell_color()
{
    return df ? df->object_color : layer_grey;
}

void write_material_reference(platform::config_stream& stream, materials::Tdf_list* list,
                              const materials::TDielectric_function* material)
{
    const std::int32_t index = list && material ? list->index_of(material) : -1;
    stream.write_int32(index);
    // The name follows only a non-negative index, and read_material_reference relies on that to
    // know whether to read one.
    if (index >= 0) framework::write_type_name(stream, material->type_name);
}

materials::TDielectric_function* read_material_reference(platform::config_stream& stream,
                                                         materials::Tdf_list* list)
{
    const std::int32_t index = stream.read_int32();
    if (index < 0) return nullptr;
    // Read before the index is looked up, so that the stream stands at the next field even when
    // there is no list or no such material.
    const std::string stored_type = framework::read_type_name(stream);
    auto* material = list ? list->material(static_cast<std::size_t>(index)) : nullptr;
    if (material && material->type_name != stored_type) framework::message_box(material_mismatch_text);
    return material;
}

} // namespace layers
