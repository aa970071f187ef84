// The mixtures on the Qt host: components dragged from the material list onto the parameter windows
// of a Maxwell Garnett and a Bergman material, the mixture's ε plot and the spectral-density window
// with its curve and knots, shown offscreen.
#include <QImage>

#include "framework/plot/drawing_state.h"
#include "materials/list/df_list.h"
#include "materials/mixtures/bergman/bergman_df.h"
#include "materials/mixtures/maxwell_garnett.h"
#include "platform/user_input.h"
#include "qt_fixture.h"

namespace {

// The fixture builds materials with known constant ε and plays the user's drag, so that the test
// can follow a component from its list row to the label of a mixture and on into the computed
// data.
class mixture_windows : public qt_test::qt_plot_test
{
  protected:
    // Appends a material and overwrites both parts at the points it came with, so the result
    // doesn't depend on the grid. The reference is to the list's own item and must not outlive the
    // list.
    materials::TDielectric_function& constant(materials::Tdf_list& list, const char* name, float re, float im)
    {
        list.new_item("Imported dielectric function");
        auto& m = *list.material(list.items.size() - 1);
        m.set_caption(name);
        for (auto& v : m.data.re_values())
            v = re;
        for (auto& v : m.data.im_values())
            v = im;
        return m;
    }
    /// The user selects the material's row, drags it and drops it on the label.
    void drag_to(materials::Tdf_list& list, materials::TDielectric_function& m, platform::label& target)
    {
        // Grid rows lie one above item indexes, so item 1 is row 2. The row must be set first,
        // because the drag is made from the selection.
        list.grid->set_row(list.index_of(&m) + 1);
        auto drag = list.drag_of_selection();
        // The drag data takes the address of the local drag object, which has to live until
        // drop_on returns. A failed assertion here leaves just this helper; the caption checks in
        // the test then show the missing component.
        ASSERT_TRUE(platform::drop_on(target, platform::drag_data::of_object(&drag, materials::material_drag_type), 3, 3));
    }
    bool shows(const platform::form& f) { return qt_test::shows(*host, f); }
    bool draws_in(const platform::form& f, platform::color pen, int pixels)
    {
        return qt_test::draws(*host, f, {pen}, pixels);
    }
};

TEST_F(mixture_windows, components_dragged_from_the_list_make_the_mixtures_and_the_density_shows)
{
    materials::Tdf_list list;
    auto& matrix = constant(list, "Matrix", 2.25f, 0.0f);
    auto& particle = constant(list, "Particle", -4.0f, 1.0f);
    list.new_item(materials::mwg_type_name);
    // The list starts with one item, so Matrix is 1, Particle 2, this mixture 3 and the Bergman
    // material 4. A wrong position makes the dynamic_cast to a reference throw.
    auto& mwg = dynamic_cast<materials::Tmwg_df&>(*list.material(3));
    list.new_item(materials::bergman_type_name);
    auto& bergman = dynamic_cast<materials::Tbergman_df&>(*list.material(4));
    list.show();
    for (materials::Tgeneric_mix_df* mix : {static_cast<materials::Tgeneric_mix_df*>(&mwg),
                                           static_cast<materials::Tgeneric_mix_df*>(&bergman)}) {
        auto& para = *mix->pointer_to_para();
        // The doubled ampersand in the path is menu notation for a literal one.
        ASSERT_TRUE(platform::click_menu(*mix, mix == &mwg ? "Parameters" : "Parameters/Volume && Percolation"));
        host->sync_now();
        ASSERT_TRUE(shows(para)) << para.caption();
        drag_to(list, matrix, *para.matrix_label);
        drag_to(list, particle, *para.particle_label);
        ASSERT_TRUE(platform::type_text(*para.vf_edit, "0.3"));
        EXPECT_EQ(para.matrix_label->caption(), "Matrix");
        EXPECT_EQ(para.particle_label->caption(), "Particle");
    }
    // The mixtures are recalculated once both have their components and volume fraction; the data
    // read below depend on it.
    list.update_all_df();
    // The matrix has an imaginary part of 0 and the particle 1.0, so a positive value shows that
    // the particle entered the mixture.
    EXPECT_GT(mwg.data.im_values()[5], 0.0f);
    EXPECT_GT(bergman.data.im_values()[5], 0.0f);

    mwg.auto_scale_graphics();
    mwg.set_client_size(560, 380);
    mwg.show();
    ASSERT_TRUE(platform::click_menu(bergman, "Parameters/Spectral density"));
    auto& density = *bergman.spec_dens;
    density.set_client_size(560, 380);
    host->sync_now();
    ASSERT_TRUE(shows(mwg));
    ASSERT_TRUE(shows(density));
    EXPECT_TRUE(draws_in(mwg, framework::pen_color(mwg.plotpara_re.pen_data), 100)) << "ε of the mixture";
    EXPECT_TRUE(draws_in(density, framework::pen_color(density.plotpara.pen_data), 60)) << "the density";
    host->window_of(density)->grab().save(ZENTO_BINARY_DIR "/spectral_density_window.actual.png");
    EXPECT_TRUE(messages.empty());
    density.close();
    mwg.close();
    bergman.pointer_to_para()->close();
    mwg.pointer_to_para()->close();
    list.close();
    host->sync_now();
}

} // namespace
