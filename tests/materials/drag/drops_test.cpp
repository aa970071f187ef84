// What the drops of materials and terms create on the targets of the other subsystems.
#include "materials/drag/material_drag.h"
#include "materials/drag/term_drag.h"
#include "materials/list/df_list.h"
#include "materials/material_fixture.h"
#include "materials/model/df_model.h"

namespace {

using materials::fit_parameter_reference;
using materials::parameter_view_binding;

// Works on a plain material list without a database folder. The functions tested here turn a
// dragged material or term, or the place of a drop, into references and positions that the targets
// can use.
class drops : public zento_test::material_test
{
  protected:
    materials::Tdf_list list{&main};
};

TEST_F(drops, a_model_gives_its_term_parameters_and_other_materials_their_own)
{
    list.new_item("Dielectric function model");
    // Index 0 is the vacuum, so the new model is at index 1.
    auto& model = static_cast<materials::Tdf_model&>(*list.material(1));
    model.suscept_controller->append_item(zento_test::test_oscillator_type);
    model.suscept_controller->append_item(zento_test::test_oscillator_type);
    const auto refs = materials::fit_parameters_of_material(model, 1);
    // Two oscillators with three parameters each.
    ASSERT_EQ(refs.size(), 6u);
    EXPECT_EQ(refs[0], (fit_parameter_reference{1, 1, 0, -1, 1}));
    // Terms count from 0 and parameters from 1, so the last of the six is term 1 with parameter 3.
    EXPECT_EQ(refs[5], (fit_parameter_reference{1, 1, 1, -1, 3}));
    EXPECT_TRUE(materials::fit_parameters_of_material(*list.material(0), 0).empty()) << "the vacuum has none";
    const auto views = materials::parameter_views_of_material(model, 1);
    ASSERT_EQ(views.size(), 6u);
    // Views number the parameters through the whole material and not within a term: the first
    // parameter of the second term is 3 + 1 = 4.
    EXPECT_EQ(views[3], (parameter_view_binding{1, -1, 4})) << "the material's own numbering";
    EXPECT_EQ(materials::function_texts_of_material("Gold"),
              (std::vector<std::string>{"Gold(n at 500 nm)", "Gold(k at 500 nm)", "Gold(alpha at 500 nm)"}));
}

TEST_F(drops, the_target_row_decides)
{
    using materials::view_list_drop;
    // Row 0 is the heading and rows 1 to count are the views. A drop on the heading, or on row 4
    // of 3, adds views. On row 2 a field view takes the material as its source if something is
    // selected, and otherwise views are added. Another kind of view in that row ignores the drop.
    struct
    {
        std::int32_t row, count;
        bool field_view, selected;
        view_list_drop result;
    } const view_cases[] = {
        {0, 3, false, true, view_list_drop::add_parameter_views},
        {4, 3, true, true, view_list_drop::add_parameter_views},
        {2, 3, true, true, view_list_drop::set_field_view_source},
        {2, 3, true, false, view_list_drop::add_parameter_views},
        {2, 3, false, true, view_list_drop::nothing},
    };
    for (const auto& c : view_cases)
        EXPECT_EQ(materials::view_list_drop_at(c.row, c.count, c.field_view, c.selected), c.result) << c.row;
    // Rows count from 1 and layers from 0, so row 1 is layer 0. The result is -1 where no layer
    // can take the material, as on row 4 of 3.
    EXPECT_EQ(materials::layer_of_material_drop(1, 3, true), 0);
    EXPECT_EQ(materials::layer_of_material_drop(2, 3, false), -1) << "a roughness row";
    EXPECT_EQ(materials::layer_of_material_drop(4, 3, true), -1);
    // The slot is chosen by the label's component name, so renaming a label would turn its drops
    // into none.
    EXPECT_EQ(materials::mixture_slot_of_label("matrix_label"), materials::mixture_slot::matrix);
    EXPECT_EQ(materials::mixture_slot_of_label("particle_label"), materials::mixture_slot::particle);
    EXPECT_EQ(materials::mixture_slot_of_label("Label1"), materials::mixture_slot::none);
}

TEST_F(drops, a_term_drag_carries_the_term_or_one_parameter)
{
    list.new_item("Dielectric function model");
    auto& model = static_cast<materials::Tdf_model&>(*list.material(1));
    auto& terms = *model.suscept_controller;
    terms.append_item(zento_test::test_oscillator_type);
    terms.append_item(zento_test::test_oscillator_type);
    // Parameter 0 stands for the whole term with its three references. Parameter p has its value
    // in column 2p + 2, so column 4 is parameter 1 and column 8 is parameter 3. Column 10 would be
    // a fourth parameter, which this oscillator does not have. The odd columns drag the whole
    // term.
    struct
    {
        int column;
        std::int32_t parameter;
        std::size_t refs;
    } const cases[] = {{1, 0, 3}, {3, 0, 3}, {5, 0, 3}, {4, 1, 1}, {8, 3, 1}, {10, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        terms.grid->set_col(c.column);
        // Row 2 is the second term, which has term index 1 in the references.
        terms.grid->set_row(2);
        const auto drag = terms.drag_of_selection();
        if (c.parameter < 0) {
            EXPECT_FALSE(drag.term) << "an empty parameter cell drags nothing";
            // Without a term there is nothing to build references from.
            continue;
        }
        EXPECT_EQ(drag.parameter, c.parameter);
        EXPECT_EQ(drag.model, &model);
        const auto refs = materials::fit_parameters_of_term(drag, 1);
        ASSERT_EQ(refs.size(), c.refs);
        // The last reference exists for a whole term and for a single parameter alike.
        EXPECT_EQ(refs.back().term_index, 1);
        EXPECT_EQ(refs.back().kind, materials::fp_kinds::term);
        // A material index of -1 means no place in the list, so no reference can be made.
        EXPECT_TRUE(materials::fit_parameters_of_term(drag, -1).empty());
    }
    const materials::window_frame spectrum{100, 50, 400, 300, 390, 270};
    EXPECT_EQ(materials::slider_place_on_spectrum(spectrum, 20, 30), (platform::point{127, 106}));
    const materials::window_frame slider{10, 20, 200, 80, 190, 60};
    // Past the middle, 101 of 200, the new slider goes to the right: x is 10 + 200 = 210 and y
    // stays 20. At exactly half, 100 of 200, it goes below: x stays 10 and y is 20 + 80 = 100.
    EXPECT_EQ(materials::slider_place_beside_slider(slider, 101, 200), (platform::point{210, 20}));
    EXPECT_EQ(materials::slider_place_beside_slider(slider, 100, 200), (platform::point{10, 100}));
}

} // namespace
