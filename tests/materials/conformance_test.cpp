// Every registered term and material class: its defaults give finite values on a grid, and its
// record reads back to the same record. A family joins by registering.
#include <cmath>

#include "framework/objects/stream_version.h"
#include "materials/core/term_factory.h"
#include "materials/list/df_list.h"
#include "materials/list/material_factory.h"
#include "materials/material_fixture.h"
#include "materials/model/df_model.h"

namespace {

class conformance : public zento_test::material_test
{
  protected:
    void SetUp() override
    {
        material_test::SetUp();
        // load_config decides by read_version which fields to expect, so it has to match the
        // version the records are written at.
        framework::read_version = framework::program_version;
    }
};

std::vector<std::uint8_t> term_record(materials::susceptibility& t)
{
    platform::config_stream s;
    t.store_config(s);
    return s.bytes();
}

TEST_F(conformance, every_term_is_finite_on_a_grid_and_its_record_round_trips)
{
    // The terms are made for this model's list, so the model is declared before them and outlives
    // them.
    materials::Tdf_model owner_model(&main);
    auto& list = *owner_model.suscept_controller;
    const auto names = materials::term_factory().type_names();
    ASSERT_FALSE(names.empty());
    std::vector<float> x, re, im;
    // The grid runs from 517 to about 5284.7 in steps of 97.3.
    for (int i = 0; i < 50; ++i)
        x.push_back(517.0f + 97.3f * static_cast<float>(i));
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto term = materials::make_term(name, list);
        ASSERT_TRUE(term);
        EXPECT_FALSE(term->type_name.empty());
        // add_to_grid adds to what the arrays hold. Starting from zero makes the sum equal to the
        // bare contribution, which is what allows the exact comparison with calculate below.
        re.assign(x.size(), 0.0f);
        im.assign(x.size(), 0.0f);
        term->update_data();
        term->add_to_grid(x, re, im);
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_TRUE(std::isfinite(re[i]) && std::isfinite(im[i])) << x[i];
            float r = 0, m = 0;
            term->calculate(r, m, x[i]);
            EXPECT_EQ(r, re[i]) << "one grid call gives what calculate gives, at " << x[i];
            EXPECT_EQ(m, im[i]) << x[i];
        }
        // Fit parameters are numbered from 1, so the count itself is a valid index.
        for (std::int32_t k = 1; k <= term->no_of_fit_parameters(); ++k) {
            std::string text;
            term->name_of_fit_parameter(k, text);
            EXPECT_FALSE(text.empty()) << k;
        }
        const auto bytes = term_record(*term);
        platform::config_stream s(bytes);
        auto back = materials::make_term(name, list);
        back->load_config(s);
        // Reaching the end means that load_config consumed as many bytes as store_config wrote;
        // the second record then shows that the values survived too.
        EXPECT_TRUE(s.at_end());
        EXPECT_EQ(term_record(*back), bytes);
    }
}

TEST_F(conformance, every_material_is_finite_and_its_record_round_trips)
{
    materials::Tdf_list list(&main);
    for (const auto& name : materials::material_factory().type_names()) {
        SCOPED_TRACE(name);
        list.new_item(name);
        // new_item appends, so the new material is the last item.
        auto& m = *list.material(list.items.size() - 1);
        EXPECT_EQ(m.type_name, name);
        m.set_range(30, framework::spectral_units::wavenumber, 500, 5000);
        // A model is filled with one term of each registered type, so its record also carries the
        // nested term records; other materials skip this.
        if (auto* model = dynamic_cast<materials::Tdf_model*>(&m))
            for (const auto& term : materials::term_factory().type_names())
                model->suscept_controller->append_item(term);
        m.recalc();
        m.update_data();
        // The grid spans 500 to 5000, so 400 and 6000 test the answer beyond both ends and 1234.5
        // the one inside.
        for (float x : {400.0f, 1234.5f, 6000.0f}) {
            float re = 0, im = 0;
            m.calculate_explicitly(re, im, x);
            EXPECT_TRUE(std::isfinite(re) && std::isfinite(im)) << x;
            float n = 0, k = 0;
            m.get_n_kappa(n, k, x);
            // A NaN fails k >= 0 as well, since comparisons with NaN are false.
            EXPECT_TRUE(std::isfinite(n) && k >= 0) << x;
        }
        platform::config_stream first;
        m.store_config(first);
        // The first record is taken before the list grows, and m is not used after this point.
        list.new_item(name);
        auto& back = *list.material(list.items.size() - 1);
        platform::config_stream in(first.bytes());
        back.load_config(in);
        EXPECT_TRUE(in.at_end());
        platform::config_stream second;
        back.store_config(second);
        EXPECT_EQ(second.bytes(), first.bytes());
    }
}

} // namespace
