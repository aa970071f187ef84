// A material list with materials of constant ε and mixtures whose components are dropped on their
// labels from the list, as the user does it.
#pragma once
#include <complex>
#include <string>

#include "framework/objects/stream_version.h"
#include "materials/list/df_list.h"
#include "materials/material_fixture.h"
#include "materials/mixtures/generic_mix_df.h"
#include "platform/user_input.h"

namespace zento_test {

using cplx = std::complex<double>;

class mixture_test : public material_test
{
  protected:
    void SetUp() override
    {
        material_test::SetUp();
        framework::read_version = framework::program_version; // records read as they are written
    }
    /// An imported material named `name` with ε = eps at every grid point (so at every wavenumber).
    materials::TDielectric_function& constant(const std::string& name, cplx eps)
    {
        list.new_item("Imported dielectric function");
        auto& m = last();
        m.set_caption(name);
        for (auto& v : m.data.re_values())
            v = static_cast<float>(eps.real());
        for (auto& v : m.data.im_values())
            v = static_cast<float>(eps.imag());
        return m;
    }
    materials::Tgeneric_mix_df& mixture(const std::string& type, const std::string& name)
    {
        list.new_item(type);
        auto& m = dynamic_cast<materials::Tgeneric_mix_df&>(last());
        m.set_caption(name);
        return m;
    }
    materials::TDielectric_function& last() { return *list.material(list.items.size() - 1); }
    /// Selects the material's row in the list, starts its drag and drops it on the label of the
    /// shown parameter window.
    bool drop_on_label(materials::TDielectric_function& material, platform::label& target)
    {
        if (auto* window = target.parent() ? target.parent()->parent_form() : nullptr) window->show();
        list.grid->set_row(list.index_of(&material) + 1);
        auto drag = list.drag_of_selection();
        return platform::drop_on(target, platform::drag_data::of_object(&drag, materials::material_drag_type), 2, 2);
    }
    void set_components(materials::Tgeneric_mix_df& mix, materials::TDielectric_function& matrix,
                        materials::TDielectric_function& particle, float f)
    {
        auto& para = *mix.pointer_to_para();
        drop_on_label(matrix, *para.matrix_label);
        drop_on_label(particle, *para.particle_label);
        mix.set_fit_parameter(1, f);
    }
    static cplx value_at(materials::TDielectric_function& m, std::int32_t i)
    {
        return {m.data.real_val(i), m.data.imag_val(i)};
    }
    /// The messages shown once the GUI thread has run what was queued for it.
    std::vector<std::string> shown_messages()
    {
        host().process_messages();
        return message_texts();
    }

    materials::Tdf_list list{&main};
};

} // namespace zento_test
