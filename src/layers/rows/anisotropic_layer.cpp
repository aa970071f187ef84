/*
 * Keeps the row's two materials inside its data window instead of in the row, so the accessors,
 * the deletion check, the record and the optics all read the same pointers. Assignments from a
 * record or from the default vacuum pass through the two setters, which also refresh the window.
 * For each wavenumber the materials are then interpolated into the inherited pair of values and
 * the separate z pair.
 */
#include "layers/rows/anisotropic_layer.h"

#include "framework/objects/deletion_question.h"
#include "framework/text/user_messages.h"
#include "materials/core/dielectric_function.h"

namespace layers {

anisotropic_layer::anisotropic_layer(platform::form* window_owner)
    : simple_layer(layer_type::anisotropic, "Anisotropic layer"),
      anisotropic_data(std::make_unique<materials::Tanisotropic_data>(window_owner))
{
}

anisotropic_layer::~anisotropic_layer() = default;

void anisotropic_layer::set_df_xy(materials::TDielectric_function* material)
{
    anisotropic_data->matrix_df = material;
    anisotropic_data->matrix_set = material != nullptr;
    anisotropic_data->update();
}

void anisotropic_layer::set_df_z(materials::TDielectric_function* material)
{
    anisotropic_data->particle_df = material;
    anisotropic_data->particle_set = material != nullptr;
    anisotropic_data->update();
}

bool anisotropic_layer::delete_ok(const framework::list_object* object)
{
    // The null tests keep a null object from matching a material that is not assigned. The
    // inherited df counts as used too, beside the two in the window.
    const bool used = (df && object == df) || (df_xy() && object == df_xy()) || (df_z() && object == df_z());
    if (used) framework::refuse_deletion(material_in_use_text);
    return !used;
}

void anisotropic_layer::store_config(platform::config_stream& stream)
{
    simple_layer::store_config(stream);
    write_material_reference(stream, df_list, df_xy());
    write_material_reference(stream, df_list, df_z());
}

void anisotropic_layer::load_config(platform::config_stream& stream)
{
    simple_layer::load_config(stream);
    // The reads must follow the order in store_config, the in-plane material first, or the two
    // would be swapped.
    set_df_xy(read_material_reference(stream, df_list));
    set_df_z(read_material_reference(stream, df_list));
}

void anisotropic_layer::prepare_wavenumber(float x)
{
    // With one material missing, all four values stay as the previous call left them.
    if (!df_xy() || !df_z()) return;
    df_xy()->interpol(eps_re, eps_im, x);
    df_z()->interpol(eps_z_re, eps_z_im, x);
}

std::string anisotropic_layer::cell_text(std::int32_t column)
{
    if (column == layer_column::material) return "see parameters";
    if (column == layer_column::superposition) return coherence_text();
    return basic_cell_text(column);
}

void anisotropic_layer::set_default_material()
{
    auto* vacuum = last_vacuum(df_list);
    if (!vacuum) {
        framework::message_box(no_vacuum_text);
        return;
    }
    set_df_xy(vacuum);
    set_df_z(vacuum);
}

void anisotropic_layer::edit()
{
    anisotropic_data->show();
}

} // namespace layers
