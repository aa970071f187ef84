// The records of the layer rows, byte for byte at the versions that change them, read back through the
// stack's factory for every registered class; damaged material references keep the stream in step.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "layer_fixture.h"
#include "layers/rows/anisotropic_layer.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/layer_factory.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/sub_layer_stack.h"
#include "layers/rows/var_thick_layer.h"

namespace {

using bytes = std::vector<std::uint8_t>;

/// Little-endian fields, written here without the stream class.
struct record_bytes
{
    bytes b;
    // The value's bytes are copied in host order, which gives little-endian fields on a
    // little-endian host. Returning the record lets calls be chained on a temporary, whose b is
    // copied before it goes.
    record_bytes& i32(std::int32_t v)
    {
        std::uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        b.insert(b.end(), raw, raw + 4);
        return *this;
    }
    record_bytes& f32(float v)
    {
        std::uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        b.insert(b.end(), raw, raw + 4);
        return *this;
    }
    record_bytes& u8(std::uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    // The rest of the field is filled with zeros: Vacuum in a field of 31 is six characters and 25
    // zeros. The text must be shorter than the field, since memcpy doesn't check the length.
    record_bytes& zero_terminated(const std::string& text, std::size_t field)
    {
        bytes f(field, 0);
        std::memcpy(f.data(), text.data(), text.size());
        b.insert(b.end(), f.begin(), f.end());
        return *this;
    }
    // The field size includes the length byte, so Noname in 31 bytes is the byte 6, the six
    // characters and 24 zeros.
    record_bytes& counted(const std::string& text, std::size_t field)
    {
        u8(static_cast<std::uint8_t>(text.size()));
        return zero_terminated(text, field - 1);
    }
    // The length is written twice: 1.0 gives the integer 3, then the byte 3 and 255 bytes of text
    // and zeros, 260 bytes in all.
    record_bytes& chunked(const std::string& text) // shorter than 255 characters
    {
        i32(static_cast<std::int32_t>(text.size()));
        return counted(text, 256);
    }
    /// coherent, thickness, material reference, and from 2.27 on the order weights.
    record_bytes& simple(std::uint8_t coherent, float thickness, std::int32_t material, bool orders,
                         std::uint8_t all_orders = 1, float strength = 1)
    {
        u8(coherent).f32(thickness).i32(material);
        // A reference of -1 stands alone. From 0 up the type name follows, even where the index
        // lies outside the list, as with 99 below.
        if (material >= 0) zero_terminated(materials::imported_df_type_name, 31);
        if (orders) {
            // One flag byte and seven floats make the 29 bytes by which the two versions of a
            // simple-family record differ.
            u8(all_orders);
            for (int k = 0; k < 7; ++k)
                f32(strength);
        }
        return *this;
    }
};

class layer_records : public zento_test::layer_test
{
  protected:
    void SetUp() override
    {
        layer_test::SetUp();
        // The order of these calls fixes the indices in the expected records: Glass is material 1
        // after Vacuum at 0, and other is stack 1 after stack at 0.
        add_material("Glass", 2.25f, 0);
        stack = &new_stack();
        other = &new_stack();
    }
    bytes record_of(layers::generic_layer& row, float version)
    {
        framework::scoped_write_version v(version);
        platform::config_stream s;
        row.store_config(s);
        return s.bytes();
    }
    layers::generic_layer& new_row(const std::string& type)
    {
        auto& row = append_row(*stack, type);
        if (auto* s = dynamic_cast<layers::simple_layer*>(&row)) s->df = &material("Glass");
        return row;
    }
    layers::Tlayer_controller* stack = nullptr;
    layers::Tlayer_controller* other = nullptr;
};

struct record_case
{
    const char* type;
    bytes at_2_27;
    bytes at_2_31;
};

TEST_F(layer_records, EveryClassWritesItsFieldsForTheVersion)
{
    // The rows are stored much as they are built, so the table also pins defaults such as a
    // thickness of 1e-5 for a thin film and an incoherent 0.1 for a thick layer. The leading
    // integer tells the classes apart: the records of a simple layer and a halfspace are alike but
    // for 1 and 2.
    const std::vector<record_case> cases = {
        {"Generic layer", record_bytes{}.i32(0).b, record_bytes{}.i32(0).b},
        {"Simple layer", record_bytes{}.i32(1).simple(1, 1e-4f, 1, false).b,
         record_bytes{}.i32(1).simple(1, 1e-4f, 1, true).b},
        {"Halfspace", record_bytes{}.i32(2).simple(1, 1e-4f, 1, false).b,
         record_bytes{}.i32(2).simple(1, 1e-4f, 1, true).b},
        {"Thin film", record_bytes{}.i32(10).simple(1, 1e-5f, 1, false).b,
         record_bytes{}.i32(10).simple(1, 1e-5f, 1, true).b},
        {"Thick layer", record_bytes{}.i32(11).simple(0, 0.1f, 1, false).b,
         record_bytes{}.i32(11).simple(0, 0.1f, 1, true).b},
        {"Variable thickness", record_bytes{}.i32(5).simple(1, 1e-4f, 1, false).f32(0).i32(1).b,
         record_bytes{}.i32(5).simple(1, 1e-4f, 1, true).f32(0).i32(1).b},
        {"Thickness averaging", record_bytes{}.i32(12).simple(1, 1e-4f, 1, false).f32(5e-6f).i32(2).b,
         record_bytes{}.i32(12).simple(1, 1e-4f, 1, true).f32(5e-6f).i32(2).b},
        {"Rough interface", record_bytes{}.i32(7).chunked("1.0").f32(1).f32(1).b,
         record_bytes{}.i32(7).chunked("1.0").f32(1).f32(1).b},
        {"Begin superlattice", record_bytes{}.i32(3).i32(1).b, record_bytes{}.i32(3).i32(1).b},
        {"End superlattice", record_bytes{}.i32(4).b, record_bytes{}.i32(4).b},
        {"Include layer stack", record_bytes{}.i32(13).i32(1).b, record_bytes{}.i32(13).i32(1).b},
        {"Anisotropic layer",
         record_bytes{}
             .i32(9)
             .simple(1, 1e-4f, 1, false)
             .i32(0)
             .zero_terminated("Vacuum", 31)
             .i32(1)
             .zero_terminated(materials::imported_df_type_name, 31)
             .b,
         record_bytes{}
             .i32(9)
             .simple(1, 1e-4f, 1, true)
             .i32(0)
             .zero_terminated("Vacuum", 31)
             .i32(1)
             .zero_terminated(materials::imported_df_type_name, 31)
             .b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto& row = new_row(c.type);
        if (auto* include = dynamic_cast<layers::sub_layer_stack*>(&row)) include->stack = other;
        // The xy material stays at Vacuum, so the two references differ and a swap of their order
        // would show.
        if (auto* a = dynamic_cast<layers::anisotropic_layer*>(&row)) a->set_df_z(&material("Glass"));
        EXPECT_EQ(record_of(row, 2.27f), c.at_2_27);
        EXPECT_EQ(record_of(row, 2.31001f), c.at_2_31);
    }
    // 29 bytes more per simple-family row from 2.27 on.
    auto& film = new_row("Thin film");
    EXPECT_EQ(record_of(film, 2.31001f).size(), record_of(film, 2.27f).size() + 29);
}

TEST_F(layer_records, TheGradientAppendsItsCountAndItsDefinitionsRecord)
{
    auto& g = static_cast<layers::concentration_gradient&>(new_row("Concentration gradient"));
    // Index 1 is the second of six, so 0.5 and Depth must come second in their groups, among
    // values of 0 and names of Noname.
    g.definition->constants[1] = 0.5f;
    g.definition->names[1] = "Depth";
    // The definition's record is taken once from the definition itself and expected whole at both
    // versions. The tail spells out its end, six floats and six names in 6 * 4 + 6 * 31 = 210
    // bytes.
    platform::config_stream definition;
    g.definition->store_config(definition);
    const bytes tail = record_bytes{}
                           .f32(0)
                           .f32(0.5f)
                           .f32(0)
                           .f32(0)
                           .f32(0)
                           .f32(0)
                           .counted("Noname", 31)
                           .counted("Depth", 31)
                           .counted("Noname", 31)
                           .counted("Noname", 31)
                           .counted("Noname", 31)
                           .counted("Noname", 31)
                           .b;
    // A shorter record has to stop the test here, since the subtraction below would otherwise
    // reach before its start.
    ASSERT_GT(definition.size(), tail.size());
    EXPECT_TRUE(
        std::equal(tail.begin(), tail.end(), definition.bytes().end() - static_cast<long>(tail.size())));
    for (float version : {2.27f, 2.31001f}) {
        // The gradient row writes zeros for its own coherence, thickness and weights. The
        // comparison with 2.28f leaves the weights out at 2.27f and puts them in at 2.31001f; the
        // 3 after them is the sublayer count.
        bytes expected = record_bytes{}.i32(8).simple(0, 0, 1, version > 2.28f, 0, 0).i32(3).b;
        expected.insert(expected.end(), definition.bytes().begin(), definition.bytes().end());
        EXPECT_EQ(record_of(g, version), expected);
    }
}

TEST_F(layer_records, ARoughFormulaIsAShortStringBefore1_62)
{
    auto& r = static_cast<layers::roughness_layer&>(new_row("Rough interface"));
    ASSERT_TRUE(r.set_formula("exp(-c1*x)"));
    r.c1 = 0.001f;
    const bytes short_form = record_bytes{}.i32(7).counted("EXP(-C1*X)", 256).f32(0.001f).f32(1).b;
    const bytes long_form = record_bytes{}.i32(7).chunked("EXP(-C1*X)").f32(0.001f).f32(1).b;
    EXPECT_EQ(record_of(r, 1.6f), short_form);
    EXPECT_EQ(record_of(r, 1.62f), long_form);
    for (const auto& [version, record] : {std::pair{1.6f, short_form}, std::pair{1.62f, long_form}}) {
        layers::roughness_layer back;
        // load_config picks the string form by this global, so it must be set to the record's
        // version before the call.
        framework::read_version = version;
        platform::config_stream s(record);
        back.load_config(s);
        EXPECT_TRUE(s.at_end());
        EXPECT_EQ(back.formula, "EXP(-C1*X)");
        EXPECT_FALSE(back.tree.empty());
        EXPECT_EQ(back.c1, 0.001f);
    }
}

TEST_F(layer_records, AnIncludedStackWithoutOwnerListWritesNone)
{
    // Built outside a stack, the row has no list in which to look up the index of other, so -1 is
    // written with a message. The listed row below writes -1 because no stack is set.
    layers::sub_layer_stack row;
    row.stack = other;
    EXPECT_EQ(record_of(row, 2.31001f), record_bytes{}.i32(13).i32(-1).b);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error"});
    auto& listed = static_cast<layers::sub_layer_stack&>(new_row("Include layer stack"));
    EXPECT_EQ(record_of(listed, 2.31001f), record_bytes{}.i32(13).i32(-1).b);
}

TEST_F(layer_records, EveryRegisteredClassComesBackThroughTheStack)
{
    for (float version : {2.27f, 2.31001f}) {
        // The names come from the factory, so a newly registered class is covered without a change
        // here.
        for (const std::string& type : layers::layer_factory().type_names()) {
            SCOPED_TRACE(type + " at " + std::to_string(version));
            auto& row = new_row(type);
            if (auto* include = dynamic_cast<layers::sub_layer_stack*>(&row)) include->stack = other;
            if (auto* g = dynamic_cast<layers::concentration_gradient*>(&row))
                g->definition->formula_editor->set_text("X");
            ASSERT_EQ(row.type_name, type);
            std::int32_t digits = 0;
            float value = 0;
            for (std::int32_t k = 1; k <= row.no_of_fit_parameters(); ++k) {
                row.get_fit_parameter(k, digits, value);
                EXPECT_TRUE(std::isfinite(value));
                // The parameters are moved off their defaults, so that a copy holding defaults is
                // noticed: 0 becomes 0.25 and 1 becomes 0.75. A value of 0.5 maps to itself.
                row.set_fit_parameter(k, value * 0.5f + 0.25f);
            }
            framework::scoped_write_version v(version);
            platform::config_stream s;
            stack->store_action(stack->item_count() - 1, s);
            framework::read_version = version;
            s.seek(0);
            auto& back = new_stack();
            back.load_action(0, s);
            EXPECT_TRUE(s.at_end());
            auto* copy = back.last_new_layer;
            ASSERT_NE(copy, nullptr);
            // An include row gets its stack pointer in this step; without it the copy would write
            // -1 and its record would differ.
            back.update_after_loading();
            EXPECT_EQ(copy->type_name, type);
            EXPECT_EQ(back.modified, 1);
            EXPECT_EQ(record_of(*copy, version), record_of(row, version));
        }
    }
    for (const auto& m : message_texts())
        ADD_FAILURE() << m;
}

TEST_F(layer_records, AMaterialIndexOutsideTheListKeepsTheStreamInStep)
{
    // Index 99 has no material, but its 31-byte name still follows and must be read, or the order
    // weights would be taken from the wrong place.
    const bytes record = record_bytes{}.i32(10).simple(1, 2e-5f, 99, true).b;
    framework::read_version = 2.31001f;
    platform::config_stream s(record);
    auto& row = static_cast<layers::simple_layer&>(append_row(*stack, "Thin film"));
    row.load_config(s);
    EXPECT_TRUE(s.at_end());
    EXPECT_EQ(row.df, nullptr);
    EXPECT_EQ(row.thickness, 2e-5f);
    EXPECT_EQ(row.cell_text(2), "Not linked");
    EXPECT_FALSE(row.is_complete());
}

TEST_F(layer_records, AnisotropicReferencesAreCheckedLikeTheSimpleFamilys)
{
    // Three kinds of reference meet in one record: -1 without a name, 42 outside the list, and
    // index 1 under a name that isn't the type of Glass. The first two end as null and the third
    // keeps Glass.
    record_bytes r;
    r.i32(9)
        .simple(0, 3e-5f, -1, true)
        .i32(42)
        .zero_terminated("Vacuum", 31)
        .i32(1)
        .zero_terminated("Other", 31);
    framework::read_version = 2.31001f;
    platform::config_stream s(r.b);
    auto& row = static_cast<layers::anisotropic_layer&>(append_row(*stack, "Anisotropic layer"));
    row.load_config(s);
    EXPECT_TRUE(s.at_end());
    EXPECT_EQ(row.df, nullptr);
    EXPECT_EQ(row.df_xy(), nullptr);
    EXPECT_EQ(row.df_z(), &material("Glass"));
    EXPECT_EQ(row.anisotropic_data->particle_label->caption(), "Glass");
    EXPECT_FALSE(row.is_complete());
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Warning! Dielectric function of layer not found in DF list!"});
}

TEST_F(layer_records, AnOtherTypeNameKeepsTheMaterialWithAWarning)
{
    // The index decides which material is linked and the type name is a cross-check: a mismatch
    // warns but keeps the link.
    record_bytes r;
    r.i32(1).u8(1).f32(1e-4f).i32(1).zero_terminated("Drude material", 31);
    framework::read_version = 2.27f;
    platform::config_stream s(r.b);
    auto& row = static_cast<layers::simple_layer&>(append_row(*stack, "Simple layer"));
    row.load_config(s);
    EXPECT_TRUE(s.at_end());
    EXPECT_EQ(row.df, &material("Glass"));
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Warning! Dielectric function of layer not found in DF list!"});
    // The record at 2.27 holds no order weights, so the row keeps the value it was built with.
    EXPECT_EQ(row.all_orders, 1);
}

TEST_F(layer_records, AnUnknownTypeNameStopsTheStackRecord)
{
    platform::config_stream s;
    framework::write_type_name(s, "Warped layer");
    s.write_int32(1);
    s.seek(0);
    // No row can be built for the name, so there is nothing to read the record that follows, and
    // the load ends in an exception as well as the message.
    EXPECT_THROW(stack->load_action(0, s), platform::stream_error);
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{
                  "Layer controller warning: Object of type Warped layer could not be created!"});
}

TEST_F(layer_records, AnIncludedStackIsResolvedAfterLoading)
{
    const bytes record = record_bytes{}.i32(13).i32(1).b;
    framework::read_version = 2.31001f;
    // Index 1 is other, 7 lies beyond the list and -1 stands for no stack; the last two must both
    // resolve to null.
    for (std::int32_t index : {1, 7, -1}) {
        bytes r = record_bytes{}.i32(13).i32(index).b;
        platform::config_stream s(r);
        auto& row = static_cast<layers::sub_layer_stack&>(append_row(*stack, "Include layer stack"));
        row.load_config(s);
        // After load_config the pointer is still null even for a valid index; update_after_loading
        // is the step that sets it.
        EXPECT_EQ(row.stack, nullptr);
        row.update_after_loading();
        EXPECT_EQ(row.stack, index == 1 ? other : nullptr);
    }
}

} // namespace
