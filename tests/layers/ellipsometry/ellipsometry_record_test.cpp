// The stream records of the ellipsometry spectrum and the stack average, byte for byte, and damaged
// records.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/objects/stream_version.h"
#include "layers/ellipsometry/ellipsometry_fixture.h"

namespace {

// Checks saved records by building the expected bytes separately: the parent class stores its own
// part, and the remaining fields are appended by hand in stream order. Loading is then checked
// through the restored fields and by storing again, which must give the same bytes. Damaged and
// older records are made by patching offsets, splicing two streams or lowering the version. The
// read and write versions are globals that decide the layout, so they must match the stream at
// hand. The last test sends both classes through the spectra list.
class ellipsometry_record : public zento_test::ellipsometry_test
{
  protected:
    void SetUp() override
    {
        ellipsometry_test::SetUp();
        // The versions outlive a test, and the one for older streams ends with a lowered
        // read_version, so every test starts again from the current one.
        framework::read_version = framework::write_version = framework::program_version;
    }
    // Appends the four bytes as they lie in memory, so the expected record has the byte order of
    // the machine that runs the test.
    static void put_float(std::vector<std::uint8_t>& out, float v)
    {
        std::uint8_t b[4];
        std::memcpy(b, &v, 4);
        out.insert(out.end(), b, b + 4);
    }
    static void put_int(std::vector<std::uint8_t>& out, std::int32_t v)
    {
        std::uint8_t b[4];
        std::memcpy(b, &v, 4);
        out.insert(out.end(), b, b + 4);
    }
    // Fills a spectrum of 3 points with values that differ from field to field, so that swapped or
    // shifted fields change the bytes. The stack is a parameter because the record refers to it
    // and the caller checks that reference after loading.
    layers::TEllipsometry& busy(layers::Tlayer_controller& stack)
    {
        auto& e = ellipsometry_on(&stack, layers::ellipsometry_types::psi_delta, 65, 3);
        e.manipulation_text = "Y*2";
        e.delta_manipulation_text = "Z+1";
        e.weight_text = "1";
        e.delta_weight_text = "X";
        e.y_values = {1, 2, 3};
        e.value2_array = {4, 5, 6};
        e.exp_min = 100;
        e.exp_max = 200;
        e.exp_count = 2;
        e.psi_exp = {7, 8};
        e.delta_exp = {9, 10};
        e.delta_plotpara.title.set("second graph");
        // A fresh spectrum stores 1 for this box, so the unchecked state shows that the byte is
        // really written and read.
        e.lock_graphics->set_checked(false);
        e.parameters_to_controls();
        return e;
    }
};

TEST_F(ellipsometry_record, is_the_simulated_spectrum_with_both_formulas_then_the_curves)
{
    auto& stack = air_over(2.25f);
    auto& e = busy(stack);
    platform::config_stream stream;
    e.store_config(stream);

    // Field 1: the simulated spectrum's record with the texts joined by LF.
    e.manipulation_text = "Y*2\nZ+1";
    e.weight_text = "1\nX";
    platform::config_stream base;
    // The qualified call skips the override and writes the parent's part alone. That part has one
    // formula and one weight text, hence the joined texts above.
    e.TSpectrum_simulation::store_config(base);
    e.manipulation_text = "Y*2";
    e.weight_text = "1";
    std::vector<std::uint8_t> expected = base.bytes();
    const auto plot = e.delta_plotpara.to_bytes();
    expected.insert(expected.end(), plot.begin(), plot.end());
    // The two curves are interleaved point by point: 1, 4, 2, 5, 3, 6.
    for (int i = 0; i < 3; ++i)
        put_float(expected, e.y_values[std::size_t(i)]), put_float(expected, e.value2_array[std::size_t(i)]);
    // Range limits and count come before the measured points, so a reader knows how many Psi and
    // Delta pairs follow.
    put_float(expected, 100), put_float(expected, 200), put_int(expected, 2);
    for (int k = 0; k < 2; ++k)
        put_float(expected, e.psi_exp[std::size_t(k)]), put_float(expected, e.delta_exp[std::size_t(k)]);
    expected.push_back(0); // lock_graphics
    put_int(expected, 0);  // reserved_value
    // The end byte closes the record.
    expected.push_back(1);
    EXPECT_EQ(stream.bytes(), expected);
    // The joined texts stand in the record as Y-formula LF Z-formula CR Psi weight LF Delta weight.
    const std::string joined = "Y*2\nZ+1\r1\nX";
    EXPECT_NE(std::search(expected.begin(), expected.end(), joined.begin(), joined.end()), expected.end());

    // No stack, code 0, angle 0 and 7 points instead of 3: these settings must come from the
    // record, and the curves must change their length.
    auto& back = ellipsometry_on(nullptr, 0, 0, 7);
    platform::config_stream in(stream.bytes());
    back.load_config(in);
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(back.formula_editor->text(), "Y*2");
    EXPECT_EQ(back.formula_editor2->text(), "Z+1");
    EXPECT_EQ(back.weight_editor->text(), "1");
    EXPECT_EQ(back.weight_editor2->text(), "X");
    EXPECT_EQ(back.value2_array, e.value2_array);
    EXPECT_EQ(back.delta_exp, e.delta_exp);
    EXPECT_EQ(back.exp_count, 2);
    EXPECT_FALSE(back.lock_graphics->checked());
    // Loading must reach the backup copy of the second graph's parameters.
    EXPECT_EQ(back.delta_plotpara_backup.title.get(), "second graph");
    // The loaded record leads back to the very same stack object, not to an equal one.
    EXPECT_EQ(back.layer_stack, &stack);
    platform::config_stream again;
    back.store_config(again);
    // A second store from the loaded spectrum would reveal a field that was read but not kept.
    EXPECT_EQ(again.bytes(), stream.bytes());
}

TEST_F(ellipsometry_record, formula_texts_are_split_at_the_first_lf)
{
    const struct
    {
        const char* formulas;
        const char* weights;
        const char *y, *z, *w1, *w2;
    } cases[] = {
        {"Y", "", "Y", "", "", ""},
        {"Y\nZ\nX", "A\n", "Y", "Z\nX", "A", ""},
        {"\nZ", "\n", "", "Z", "", ""},
    };
    for (const auto& c : cases) {
        auto& e = ellipsometry_on(nullptr, 0, 0, 2);
        // The base record with the texts as an older or another program wrote them.
        e.manipulation_text = c.formulas;
        e.weight_text = c.weights;
        platform::config_stream stream;
        e.TSpectrum_simulation::store_config(stream);
        // A full record of empty texts, whose base part is replaced by the one with the test's texts.
        e.manipulation_text = "\n", e.weight_text = "\n";
        // Two empty texts joined by LF are a single LF, so this record is as long as the parent's
        // part at the front of rest. Other texts here would shift the cut below.
        platform::config_stream base_of_rest;
        e.TSpectrum_simulation::store_config(base_of_rest);
        e.manipulation_text = "", e.weight_text = "";
        e.delta_manipulation_text = e.delta_weight_text = "";
        platform::config_stream rest;
        e.store_config(rest);
        std::vector<std::uint8_t> bytes = stream.bytes();
        // Keeps the test's parent record and appends what follows the parent's part in rest, which
        // makes a complete record again.
        bytes.insert(bytes.end(), rest.bytes().begin() + std::ptrdiff_t(base_of_rest.bytes().size()),
                     rest.bytes().end());
        auto& back = ellipsometry_on(nullptr, 0, 0, 2);
        platform::config_stream in(bytes);
        back.load_config(in);
        EXPECT_EQ(back.formula_editor->text(), c.y) << c.formulas;
        EXPECT_EQ(back.formula_editor2->text(), c.z) << c.formulas;
        EXPECT_EQ(back.weight_editor->text(), c.w1) << c.formulas;
        EXPECT_EQ(back.weight_editor2->text(), c.w2) << c.formulas;
    }
}

TEST_F(ellipsometry_record, damaged_records_are_stream_errors_that_leave_the_measured_grid)
{
    auto& stack = air_over(2.25f);
    auto& e = busy(stack);
    platform::config_stream stream;
    e.store_config(stream);
    const std::vector<std::uint8_t> good = stream.bytes();
    // exp_count sits after the 2380-byte plot record, 3 x 8 value bytes and the two limits.
    platform::config_stream base;
    // The joined texts are needed for the length: with the separate ones the parent's part would
    // be shorter and count_at would miss the count.
    e.manipulation_text = "Y*2\nZ+1";
    e.weight_text = "1\nX";
    e.TSpectrum_simulation::store_config(base);
    const std::size_t count_at = base.bytes().size() + 2380 + 24 + 8;
    const struct
    {
        const char* name;
        std::int32_t count;
        // Bytes to drop from the end; 0 leaves the length alone.
        std::size_t cut;
    } cases[] = {
        {"a count beyond the stream", 1000000, 0}, {"a negative count", -1, 0},
        {"the largest count", 0x7fffffff, 0},      {"cut in the measured points", 2, 10},
        {"cut in the simulated curves", 2, 50},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        // Overwrites the count in place. The two cut cases write the 2 that was there already, so
        // their damage is the missing end alone.
        std::memcpy(bytes.data() + count_at, &c.count, 4);
        // After the count stand 16 bytes of points, the lock byte, 4 reserved bytes and the end
        // byte. Dropping 10 leaves 12 of the 16, so the second point has no Delta.
        bytes.resize(bytes.size() - std::min(c.cut, bytes.size()));
        // Here 50 serves as a mark: the record ends 20 bytes before the count, which is 12 bytes
        // into the 24 bytes of the simulated curves.
        if (c.cut == 50) bytes.resize(count_at - 20);
        auto& back = ellipsometry_on(nullptr, 0, 0, 3);
        // Four points already present, unlike the two in the record, so a partial replacement
        // would be seen.
        back.psi_exp = {1, 2, 3, 4};
        back.delta_exp = {5, 6, 7, 8};
        back.exp_count = 4;
        platform::config_stream in(bytes);
        // Even the largest count must end as a stream_error; a failed allocation would be another
        // exception and fail the test.
        EXPECT_THROW(back.load_config(in), platform::stream_error) << c.name;
        EXPECT_EQ(back.psi_exp, (std::vector<float>{1, 2, 3, 4})) << c.name;
        EXPECT_EQ(back.exp_count, 4) << c.name;
    }
}

TEST_F(ellipsometry_record, older_streams_have_no_reserved_value)
{
    auto& e = ellipsometry_on(nullptr, 0, 0, 2);
    // Both versions are lowered for this one store and raised again before the comparison record
    // is written.
    framework::write_version = framework::read_version = 2.17001f;
    platform::config_stream old_stream;
    e.store_config(old_stream);
    framework::write_version = framework::read_version = framework::program_version;
    platform::config_stream stream;
    e.store_config(stream);
    // The newer record ends with the reserved value before the end byte, the older with the lock byte.
    const auto& now = stream.bytes();
    // Lock byte 1, four bytes of the reserved value 0, end byte 1.
    EXPECT_EQ(std::vector<std::uint8_t>(now.end() - 6, now.end()),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1}));
    const auto& old = old_stream.bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(old.end() - 2, old.end()), (std::vector<std::uint8_t>{1, 1}));
    // Must match the version the stream was written with; otherwise the reader would expect four
    // bytes that are not there.
    framework::read_version = 2.17001f;
    platform::config_stream in(old_stream.bytes());
    auto& back = ellipsometry_on(nullptr, 0, 0, 2);
    back.load_config(in);
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(back.reserved_value, 0);
}

TEST_F(ellipsometry_record, stack_average_adds_its_list_and_an_end_byte)
{
    auto& first = air_over(2.25f);
    auto& second = air_over(3.0f);
    auto& a = ellipsometry_on<layers::TEllipsometry_layer_average>(nullptr, 1, 60, 3);
    add_entry(a, &first, 0.25f);
    add_entry(a, &second, 2);
    a.recalc();
    EXPECT_EQ(a.layer_stack, &second);
    platform::config_stream stream;
    a.store_config(stream);
    platform::config_stream own;
    // The stack average's own override would add the list, so the parent's version is called to
    // get the first part alone.
    a.TEllipsometry::store_config(own);
    platform::config_stream list_part;
    a.layer_list->store_config(list_part);
    std::vector<std::uint8_t> expected = own.bytes();
    expected.insert(expected.end(), list_part.bytes().begin(), list_part.bytes().end());
    expected.push_back(1);
    EXPECT_EQ(stream.bytes(), expected);
    auto& back = ellipsometry_on<layers::TEllipsometry_layer_average>(nullptr, 0, 0, 3);
    platform::config_stream in(stream.bytes());
    back.load_config(in);
    EXPECT_TRUE(in.at_end());
    ASSERT_EQ(back.layer_list->item_count(), 2);
    // entry counts from 0 and get_weight from 1: entry(1) is the second stack, get_weight(1) the
    // weight of the first.
    EXPECT_EQ(back.layer_list->entry(1)->stack, &second);
    EXPECT_EQ(back.layer_list->get_weight(1), 0.25f);
    platform::config_stream again;
    back.store_config(again);
    EXPECT_EQ(again.bytes(), stream.bytes());
}

} // namespace

namespace {

TEST_F(ellipsometry_record, the_spectra_list_saves_and_reloads_both_classes_with_their_fit)
{
    auto& glass = air_over(2.25f);
    auto& e = ellipsometry_on(&glass, layers::ellipsometry_types::psi_delta, 70, 6);
    e.psi_exp = {20, 21};
    e.delta_exp = {1, 2};
    e.exp_count = 2;
    e.delta_manipulation_text = "Z*C1";
    e.parameters[0] = 1.5f;
    e.recalc();
    auto& a = ellipsometry_on<layers::TEllipsometry_layer_average>(
        nullptr, layers::ellipsometry_types::sin_2psi, 60, 4);
    add_entry(a, &glass, 0.5f);
    a.recalc();
    platform::config_stream stream;
    list.store_config(stream);
    layers::Tspectra_list other;
    // The second list shares the stacks and must know them before it loads, because the records
    // refer to stacks that are not in this stream.
    other.stack_list = &stack_list;
    platform::config_stream in(stream.bytes());
    other.load_config(in);
    ASSERT_EQ(other.item_count(), 2);
    // The rows of cell_name count from 1, whereas spectrum(k) below counts from 0.
    EXPECT_EQ(other.cell_name(1, 3), "Ellipsometry spectrum");
    EXPECT_EQ(other.cell_name(2, 3), "Ellipsometry stack average");
    for (std::int32_t k = 0; k < 2; ++k) {
        auto* before = list.spectrum(k);
        auto* after = other.spectrum(k);
        // The reloaded spectrum is computed anew, so the exact comparison tests its loaded
        // settings and not just stored curves.
        after->recalc();
        EXPECT_EQ(after->y_values, before->y_values) << k;
        EXPECT_EQ(dynamic_cast<layers::TEllipsometry&>(*after).value2_array,
                  dynamic_cast<layers::TEllipsometry&>(*before).value2_array)
            << k;
        EXPECT_EQ(after->spectrum_deviation, before->spectrum_deviation) << k;
    }
    other.clear();
}

} // namespace
