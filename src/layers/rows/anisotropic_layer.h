// A uniaxial layer with its optical axis normal to the layer: the in-plane material DF [x, y] and the
// normal one DF [z], kept in the row's "Anisotropic Data" window; the stack then computes with the
// anisotropic optics on its rows.
#pragma once
#include <memory>

#include "layers/rows/simple_layer.h"
#include "materials/mixtures/mix_parameter_window.h"

namespace layers {

class anisotropic_layer : public simple_layer
{
  public:
    /// The data window is owned by the row; `window_owner` (the stack window) is its window owner.
    explicit anisotropic_layer(platform::form* window_owner = nullptr);
    ~anisotropic_layer() override;

    std::unique_ptr<materials::Tanisotropic_data> anisotropic_data;
    /// DF [z] at the current wavenumber; eps_re, eps_im hold DF [x, y].
    float eps_z_re = 0;
    float eps_z_im = 0;

    materials::TDielectric_function* df_xy() const { return anisotropic_data->matrix_df; }
    materials::TDielectric_function* df_z() const { return anisotropic_data->particle_df; }
    /// Sets a material and marks it as assigned, so that the window shows its name.
    void set_df_xy(materials::TDielectric_function* material);
    void set_df_z(materials::TDielectric_function* material);

    bool delete_ok(const framework::list_object* object) override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// Both materials at x by interpolation; nothing without both.
    void prepare_wavenumber(float x) override;
    std::string cell_text(std::int32_t column) override;
    bool is_complete() override { return df_xy() && df_z(); }
    /// Both materials the last vacuum of the list; none: the message.
    void set_default_material() override;
    /// Shows the "Anisotropic Data" window.
    void edit() override;
};

} // namespace layers
