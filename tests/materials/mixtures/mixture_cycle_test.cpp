// A mixture never becomes its own component, directly or through other mixtures: the drop on its
// labels, the load of a list and the binding after a database import refuse such a cycle.
#include "materials/mixtures/maxwell_garnett.h"
#include "materials/mixtures/mixture_fixture.h"

namespace {

class mixture_cycle : public zento_test::mixture_test
{
};

TEST_F(mixture_cycle, a_drop_that_closes_a_cycle_is_refused)
{
    auto& a = constant("A", 2);
    auto& outer = mixture("Bruggeman model", "Outer");
    auto& inner = mixture("Bergman representation", "Inner");
    drop_on_label(inner, *outer.pointer_to_para()->matrix_label);
    ASSERT_EQ(outer.pointer_to_para()->matrix_df, &inner);

    struct
    {
        materials::Tgeneric_mix_df* target;
        materials::TDielectric_function* dropped;
    } const refused[] = {{&outer, &outer}, {&inner, &outer}, {&inner, &inner}};
    for (const auto& c : refused) {
        host().clear_messages();
        drop_on_label(*c.dropped, *c.target->pointer_to_para()->particle_label);
        EXPECT_FALSE(c.target->pointer_to_para()->particle_set) << c.target->caption();
        EXPECT_EQ(c.target->pointer_to_para()->particle_label->caption(), "none");
        EXPECT_EQ(message_texts(), std::vector<std::string>{materials::mixture_cycle_text});
    }
    host().clear_messages();
    drop_on_label(a, *inner.pointer_to_para()->particle_label);
    EXPECT_TRUE(inner.pointer_to_para()->particle_set);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(mixture_cycle, a_stored_list_with_a_cycle_loads_without_it)
{
    auto& a = mixture(materials::mwg_type_name, "A");
    auto& b = mixture(materials::mwg_type_name, "B");
    auto& self = mixture(materials::mwg_type_name, "Self");
    // Stored lists come from elsewhere: write the references as a damaged file may hold them.
    a.pointer_to_para()->matrix_df = &b;
    a.pointer_to_para()->matrix_set = true;
    b.pointer_to_para()->matrix_df = &a;
    b.pointer_to_para()->matrix_set = true;
    self.pointer_to_para()->particle_df = &self;
    self.pointer_to_para()->particle_set = true;
    platform::config_stream stored;
    list.store_config(stored);

    materials::Tdf_list loaded(&main);
    platform::config_stream in(stored.bytes());
    loaded.load_config(in);
    ASSERT_EQ(loaded.item_count(), 4);
    auto& la = dynamic_cast<materials::Tgeneric_mix_df&>(*loaded.material(1));
    auto& lb = dynamic_cast<materials::Tgeneric_mix_df&>(*loaded.material(2));
    auto& lself = dynamic_cast<materials::Tgeneric_mix_df&>(*loaded.material(3));
    EXPECT_EQ(la.pointer_to_para()->matrix_df, &lb);
    EXPECT_FALSE(lb.pointer_to_para()->matrix_set) << "the reference that closes the cycle is dropped";
    EXPECT_FALSE(lself.pointer_to_para()->particle_set);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{materials::mixture_cycle_text, materials::mixture_cycle_text}));
    loaded.update_all_df(); // ends: no cycle is left to recurse through
}

TEST_F(mixture_cycle, an_imported_mixture_refuses_to_contain_itself)
{
    auto& glass = constant("Glass", 2.25);
    auto& mix = mixture(materials::mwg_type_name, "Imported");
    // The database import sets both indices and asks the mixture to bind them.
    mix.matrix_index = list.index_of(&glass);
    mix.particle_index = list.index_of(&mix);
    mix.update_after_loading();
    EXPECT_EQ(mix.pointer_to_para()->matrix_df, &glass);
    EXPECT_FALSE(mix.pointer_to_para()->particle_set);
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::mixture_cycle_text});
}

} // namespace
