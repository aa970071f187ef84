// The layer mix: its values against the weighted sum of its stacks' own spectra, stacks that cannot be
// computed, its fit parameters, the deletion of its stacks and its stream record.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/objects/stream_version.h"
#include "layers/spectra/mix/layer_average.h"
#include "layers/spectra/spectrum_fixture.h"

namespace {

using namespace layers::spectrum_types;

// Computes layer mixes and compares them with plain spectra, or with stored records, built from
// the same stacks. The helpers make the stacks and a mix over weighted entries, and every mix goes
// into the fixture's spectrum list. mix_of sets the mix's fields directly and does not calculate,
// so a test must call recalc before it reads values. The tests then follow the entry list through
// calculation, fit parameters, deletion checks, storage and the window.
class layer_mix : public zento_test::spectrum_test
{
  protected:
    /// A new mix of the list over the entries (stack, weight), with the plain spectra's settings.
    layers::Tlayer_average& mix_of(const std::vector<std::pair<layers::Tlayer_controller*, float>>& entries,
                                   std::uint8_t type = reflectance, std::uint8_t polarization = 2,
                                   float angle = 45)
    {
        list.new_item(layers::layer_average_type);
        // The list appends, so the new mix is its last item. The cast yields null if the list made
        // another type, and the throw ends the test before the pointer is used.
        auto* m = dynamic_cast<layers::Tlayer_average*>(list.spectrum(list.item_count() - 1));
        if (!m) throw std::logic_error("the list made no layer mix");
        for (const auto& [stack, weight] : entries) {
            m->layer_list->new_item({});
            // entry() counts from 0, so the entry just appended is item_count() - 1.
            auto* e = m->layer_list->entry(std::size_t(m->layer_list->item_count() - 1));
            e->stack = stack;
            e->weight = weight;
        }
        m->spectrum_type = type;
        m->polarization = polarization;
        m->angle = angle;
        // The angle is assigned without the editor, so the side has to be set with it: 120 gives
        // the back side, 90 and 45 the front.
        m->back_side = angle > 90 && angle <= 180;
        // Seven points, the same count as the plain spectra and the expected vector, which are
        // compared index by index.
        m->set_range(7, framework::spectral_units::wavenumber, 500, 5000);
        return *m;
    }
    layers::Tlayer_controller& film()
    {
        return stack_of({{"Halfspace", 1}, {"Simple layer", std::complex<float>(4, 0.3f), 2e-4}, {"Halfspace", 2.25f}});
    }
    // Two layers of variable thickness in one stack keep it from being prepared. The mix reports
    // this when it is calculated.
    layers::Tlayer_controller& unpreparable()
    {
        return stack_of({{"Halfspace", 1},
                         {"Variable thickness", 2, 1e-4},
                         {"Variable thickness", 2, 1e-4},
                         {"Halfspace", 2.25f}});
    }
};

TEST_F(layer_mix, values_are_the_weighted_sum_of_the_stacks_spectra)
{
    auto& glass = air_on_glass();
    auto& coated = film();
    // Weights are used as given and not normalised: 2.5 and 0.25 must give 2.5 * coated + 0.25 *
    // glass, with no division by 2.75.
    const struct
    {
        const char* name;
        std::vector<std::pair<layers::Tlayer_controller*, float>> entries;
        std::uint8_t type;
        const char* formula;
        float angle;
    } cases[] = {
        {"area-weighted mean", {{&glass, 0.3f}, {&coated, 0.7f}}, reflectance, "", 45},
        {"weights summing to 2", {{&glass, 1}, {&coated, 1}}, transmittance, "", 30},
        {"weights above and below 1", {{&coated, 2.5f}, {&glass, 0.25f}}, absorptance, "", 60},
        {"one stack twice", {{&coated, 0.5f}, {&coated, 0.5f}}, reflectance, "", 45},
        {"one entry", {{&coated, 1}}, transmittance, "", 20},
        {"a zero weight", {{&glass, 0}, {&coated, 1}}, reflectance, "", 70},
        {"the formula on each stack", {{&glass, 0.4f}, {&coated, 0.6f}}, reflectance, "Y*C1+0.1", 45},
        {"from the exit side", {{&glass, 0.5f}, {&coated, 2}}, reflectance, "", 120},
    };
    for (const auto& c : cases) {
        // Removes the spectra of the previous case. The stacks outlive this, as later cases use
        // them again.
        list.clear();
        // The stacks' own spectra, then their weighted sum in list order.
        std::vector<float> expected(7, 0.0f);
        for (const auto& [stack, weight] : c.entries) {
            auto& plain = spectrum_on(*stack, c.type, 2, c.angle, 7);
            plain.manipulation_text = c.formula;
            plain.parameters[0] = 3;
            plain.recalc();
            // Summing in float and in list order keeps the rounding close to the mix's own, which
            // EXPECT_FLOAT_EQ allows to differ by 4 units in the last place.
            for (std::size_t i = 0; i < expected.size(); ++i)
                expected[i] = expected[i] + weight * plain.y_values[i];
        }
        auto& m = mix_of(c.entries, c.type, 2, c.angle);
        m.manipulation_text = c.formula;
        m.parameters[0] = 3;
        // Drops messages from the plain spectra, so that what is checked below comes from the mix
        // alone.
        host().clear_messages();
        m.recalc();
        EXPECT_TRUE(message_texts().empty()) << c.name;
        ASSERT_EQ(m.y_values.size(), expected.size()) << c.name;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_FLOAT_EQ(m.y_values[i], expected[i]) << c.name << " point " << i;
        // The mix must not keep an entry's stack as its own once the calculation is done.
        EXPECT_EQ(m.layer_stack, nullptr) << c.name;
        EXPECT_TRUE(m.deviation_valid) << c.name;
        const std::string axis = layers::spectrum_type_items[c.type];
        // An empty formula starts with the terminating zero, so only a case with a formula expects
        // the "Modified " prefix.
        EXPECT_EQ(m.plotpara.y.text.get(), std::string(*c.formula ? "Modified " : "") + axis) << c.name;
    }
}

TEST_F(layer_mix, empty_and_invalid_lists)
{
    auto& glass = air_on_glass();
    auto& broken = unpreparable();
    auto& plain = spectrum_on(glass, reflectance, 2, 45, 7);
    plain.recalc();
    const std::vector<float> glass_values = plain.y_values;
    const struct
    {
        const char* name;
        std::vector<std::pair<layers::Tlayer_controller*, float>> entries;
        // The weight of the glass entry, or 0 without one. Failing entries add nothing and the
        // others still count: a broken stack with weight 1 beside glass with weight 2 gives twice
        // the glass values.
        float glass_factor;
        // One message per calculation, however many entries fail: three failing entries still
        // expect a single text. An empty list is no failure and expects none.
        std::vector<std::string> messages;
    } cases[] = {
        {"empty list", {}, 0, {}},
        {"an entry without stack", {{nullptr, 1}, {&glass, 0.5f}}, 0.5f, {"Check layer parameters"}},
        {"a stack that does not prepare", {{&broken, 1}, {&glass, 2}}, 2, {"Check layer parameters"}},
        {"only stacks that fail", {{&broken, 1}, {nullptr, 1}, {&broken, 1}}, 0, {"Check layer parameters"}},
    };
    for (const auto& c : cases) {
        auto& m = mix_of(c.entries);
        // Fills in a value that no case expects, so a recalc that left old values standing would
        // show, above all for the empty list, which must give zeros.
        m.y_values.assign(m.y_values.size(), 9.0f);
        host().clear_messages();
        m.recalc();
        EXPECT_EQ(message_texts(), c.messages) << c.name;
        for (std::size_t i = 0; i < glass_values.size(); ++i)
            EXPECT_FLOAT_EQ(m.y_values[i], c.glass_factor * glass_values[i]) << c.name;
        EXPECT_EQ(m.layer_stack, nullptr) << c.name;
        EXPECT_TRUE(m.deviation_valid) << c.name;
    }
}

TEST_F(layer_mix, fit_parameters_follow_the_entries)
{
    auto& first = air_on_glass();
    auto& second = film();
    second.set_caption("Islands");
    auto& m = mix_of({{&first, 0.25f}, {&second, 0.75f}});
    EXPECT_EQ(m.no_of_fit_parameters(), 9);
    EXPECT_EQ(m.name_of_fit_parameter(1), "Angle of incidence");
    // Weights come last, one for each entry, and are named by the stack's caption. With two
    // entries and nine parameters, number 9 is the second weight.
    EXPECT_EQ(m.name_of_fit_parameter(9), "Weight of Islands");
    // A number past the end is answered with a placeholder name and the value 0, and setting it
    // does no harm.
    EXPECT_EQ(m.name_of_fit_parameter(10), "Noname");
    const auto p = m.get_fit_parameter(9);
    EXPECT_EQ(p.digits, 4);
    EXPECT_EQ(p.value, 0.75f);
    m.set_fit_parameter(9, 0.5f);
    // get_weight counts from 1, unlike entry(), so 2 is the second entry.
    EXPECT_EQ(m.layer_list->get_weight(2), 0.5f);
    EXPECT_EQ(m.layer_list->get_weight(1), 0.25f);
    m.set_fit_parameter(10, 3); // no such entry
    m.set_fit_parameter(2, 4);
    EXPECT_EQ(m.parameters[0], 4.0f);
    EXPECT_EQ(m.get_fit_parameter(10).value, 0.0f);
}

TEST_F(layer_mix, stacks_of_the_entries_cannot_be_deleted)
{
    auto& first = air_on_glass();
    auto& second = air_on_glass();
    auto& unused = air_on_glass();
    auto& m = mix_of({{&first, 1}, {&second, 1}});
    // After the calculation the mix holds no stack of its own, so the refusals below have to come
    // from its entries.
    m.recalc();
    for (auto* stack : {&first, &second}) {
        host().clear_messages();
        EXPECT_FALSE(list.delete_ok(stack));
        EXPECT_EQ(message_texts(), std::vector<std::string>{"Object cannot be deleted. It is used by the spectrum " +
                                                            m.caption() + "."});
    }
    EXPECT_TRUE(list.delete_ok(&unused));
}

TEST_F(layer_mix, record_is_the_spectrum_then_the_list_then_an_end_byte)
{
    auto& first = air_on_glass();
    auto& second = film();
    // The entries run against the order in which the stacks were made, so a stored stack index
    // cannot be confused with the position in the list: the first entry stores index 1, the second
    // 0.
    auto& m = mix_of({{&second, 0.25f}, {&first, 2}, {nullptr, 1}});
    m.recalc();
    framework::read_version = framework::program_version;
    platform::config_stream stream;
    m.store_config(stream);
    platform::config_stream spectrum_part;
    // The qualified call skips the mix's override and writes the base spectrum's part alone.
    m.TSpectrum_simulation::store_config(spectrum_part);
    std::vector<std::uint8_t> expected = spectrum_part.bytes();
    // The spectrum stores no stack of its own.
    const std::vector<std::uint8_t> no_stack{0xff, 0xff, 0xff, 0xff};
    EXPECT_NE(std::search(expected.begin(), expected.end(), no_stack.begin(), no_stack.end()), expected.end());
    platform::config_stream list_part;
    m.layer_list->store_config(list_part);
    // Little-endian bytes: 3, 0 is the count, 1, 0, 0, 0 the index of the second stack and 0, 0,
    // 0x80, 0x3e the weight 0.25. The entry without a stack stores index -1, four 0xff bytes.
    const std::vector<std::uint8_t> list_bytes = list_part.bytes();
    // The entries: an int16 count, then each entry's stack index (int32) and weight (float32).
    const std::vector<std::uint8_t> entries{3,    0,    1,    0,    0,    0,    0,    0,    0x80, 0x3e,
                                            0,    0,    0,    0,    0,    0,    0,    0x40, 0xff, 0xff,
                                            0xff, 0xff, 0,    0,    0x80, 0x3f};
    ASSERT_GE(list_bytes.size(), entries.size());
    // Only the tail is compared, which leaves open what the list writes before its entries.
    EXPECT_TRUE(std::equal(entries.begin(), entries.end(), list_bytes.end() - std::ptrdiff_t(entries.size())));
    expected.insert(expected.end(), list_bytes.begin(), list_bytes.end());
    expected.push_back(1);
    EXPECT_EQ(stream.bytes(), expected);

    // Starts with an entry of its own, so loading must replace the list: three entries afterwards,
    // not four.
    auto& back = mix_of({{&first, 5}});
    platform::config_stream in(stream.bytes());
    back.load_config(in);
    // Loading must also consume the end byte, or whatever follows in a larger stream would be read
    // from the wrong place.
    EXPECT_TRUE(in.at_end());
    ASSERT_EQ(back.layer_list->item_count(), 3);
    EXPECT_EQ(back.layer_list->entry(0)->stack, &second);
    EXPECT_EQ(back.layer_list->entry(1)->stack, &first);
    EXPECT_EQ(back.layer_list->entry(2)->stack, nullptr);
    EXPECT_EQ(back.layer_list->get_weight(1), 0.25f);
    EXPECT_EQ(back.layer_list->get_weight(2), 2.0f);
    EXPECT_EQ(back.layer_stack, nullptr);
    platform::config_stream again;
    back.store_config(again);
    EXPECT_EQ(again.bytes(), stream.bytes());

    // A record cut short in the list is a stream error.
    std::vector<std::uint8_t> cut(stream.bytes().begin(), stream.bytes().end() - 3);
    platform::config_stream short_in(cut);
    EXPECT_THROW(mix_of({}).load_config(short_in), platform::stream_error);
}

TEST_F(layer_mix, window_shows_the_list_button_instead_of_the_stack)
{
    auto& m = mix_of({});
    m.set_caption("Patches");
    ASSERT_NE(m.stack_list_button, nullptr);
    EXPECT_EQ(m.stack_list_button->caption(), "Stack list");
    EXPECT_FALSE(m.Stack_name->visible());
    // Calls the handler directly, as a click would. The list window opens even with no entries and
    // takes its title from the mix's caption set above.
    m.stack_list_button->on_click();
    EXPECT_EQ(m.layer_list->caption(), "Patches: Layer stack list");
    EXPECT_TRUE(m.layer_list->visible());
    m.layer_list->close();
}

} // namespace
