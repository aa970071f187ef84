// The stream record of a simulated spectrum at every version, the spectra list's record and factory,
// and the requests a spectrum answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "layers/spectra/spectrum_fixture.h"
#include "layers/stack/stack_drags.h"
#include "platform/errors.h"

namespace {

using framework::version_at_least;

// Fixture for the record tests. It prepares a spectrum whose stored fields differ from what a new
// spectrum holds, so a field that the reader skips shows up as its default.
class spectrum_record : public zento_test::spectrum_test
{
  protected:
    // The values are chosen against the defaults checked below: the sixth parameter is 7 where an
    // unread one is 1, the pen 7 where an unread one is 2, and import_option 0 where an unread one
    // is 1.
    layers::TSpectrum_simulation& filled(layers::Tlayer_controller& stack)
    {
        auto& s = spectrum_on(stack, layers::spectrum_types::transmittance, 1, 120);
        s.manipulation_text = "Y*C1";
        s.weight_text = "2";
        s.atr_epsilon = 6.25f;
        s.parameters = {2, 3, 4, 5, 6, 7};
        s.parameter_names[2] = "third";
        s.angle_list->new_item("");
        // Entries of the angle list count from 1 here, so this sets the weight of the item just
        // added.
        s.angle_list->set_weight(1, 0.5f);
        s.difference_visible = 1;
        s.difference_pen = 7;
        s.difference_line_mode = 3;
        s.import_option = 0;
        s.spectrometer_number = 2;
        s.spectrum_number = 4;
        s.resolution = 12.5f;
        // The fields were set directly, so the controls must be brought in line before the
        // spectrum is stored.
        s.parameters_to_controls();
        return s;
    }
};

// Writes a filled spectrum at each version, reads it into a new one and compares. A field that the
// version knows must come back; one that it does not know must hold its default.
TEST_F(spectrum_record, each_version_writes_and_reads_its_fields)
{
    // Two stacks are needed: the spectrum uses the second, so a stored stack reference can be told
    // from the fallback to the first.
    air_on_glass();
    auto& second = air_on_glass();
    // The versions lie on both sides of the thresholds used below, such as 1.5 and 1.51, 1.68 and
    // 1.69, or 2.185 and 2.19.
    const float versions[] = {1.0f,    1.5f,  1.51f,  1.52f, 1.63f,  1.64f, 1.67f, 1.68f,    1.69f,   1.7f,
                              2.0001f, 2.17f, 2.175f, 2.18f, 2.185f, 2.19f, 2.2f,  2.20001f, 2.31001f};
    for (float v : versions) {
        // A new source spectrum per round, because storing can change the source: from 2.18 on its
        // spectrum_number is reset to 0.
        auto& s = filled(second);
        platform::config_stream stream;
        {
            // The write version holds for this block only, so nothing after the store runs under
            // an old version.
            framework::scoped_write_version w(v);
            s.store_config(stream);
        }
        list.new_item(layers::spectrum_simulation_type);
        auto& r = *list.spectrum(list.item_count() - 1);
        // The reader takes the version from this global and not from the stream, so it must be set
        // before load_config and match the version written.
        framework::read_version = v;
        r.load_config(stream);
        // Catches a reader and a writer that disagree on the fields of a version, even where the
        // compared values happen to be right.
        EXPECT_TRUE(stream.at_end()) << v;
        EXPECT_EQ(r.manipulation_text, "Y*C1") << v;
        EXPECT_EQ(r.weight_text, "2") << v;
        EXPECT_EQ(r.spectrum_type, 1);
        EXPECT_EQ(r.polarization, 1);
        EXPECT_EQ(r.atr_epsilon, 6.25f);
        EXPECT_EQ(r.angle, 120.0f);
        EXPECT_EQ(r.back_side, 1);
        // Parameters and their names enter the record at 1.51. The expectations use
        // version_at_least too, which keeps the comparison of float versions with long double
        // limits in one place.
        const bool c = version_at_least(v, 1.51L);
        EXPECT_EQ(r.parameters[5], c ? 7.0f : 1.0f) << v;
        EXPECT_EQ(r.parameter_names[2], c ? "third" : "None") << v;
        // Before 1.63 the record names no stack and the spectrum falls back to the first one in
        // the list.
        EXPECT_EQ(r.layer_stack, version_at_least(v, 1.63L) ? &second : stacks.front().get()) << v;
        EXPECT_EQ(r.angle_list->item_count(), version_at_least(v, 1.67L) ? 1 : 0) << v;
        const bool d = version_at_least(v, 1.69L);
        EXPECT_EQ(r.difference_pen, d ? 7 : 2) << v;
        EXPECT_EQ(r.difference_line_mode, d ? 3 : 1) << v;
        EXPECT_EQ(r.difference_visible, d ? 1 : 0) << v;
        EXPECT_EQ(r.import_option, version_at_least(v, 2.17L) ? 0 : 1) << v;
        // Outside a main window's list the spectrometer numbers are written as 0 and forgotten.
        EXPECT_EQ(r.spectrometer_number, 0) << v;
        // This looks at the source s, not at the copy r: storing at 2.18 or later clears its
        // number, storing at an older version leaves the 4.
        EXPECT_EQ(s.spectrum_number, version_at_least(v, 2.18L) ? 0 : 4) << v;
        EXPECT_EQ(r.resolution, version_at_least(v, 2.19L) ? 12.5f : 0.0f) << v;
        // Loading must fill the editors as well as the fields.
        EXPECT_EQ(r.formula_editor->text(), "Y*C1");
        EXPECT_EQ(r.weight_editor->text(), "2");
    }
}

// Both formulas travel as one text, the manipulation first, then a CR, then the weight formula.
TEST_F(spectrum_record, formula_texts_split_at_the_first_cr)
{
    auto& s = spectrum_on(air_on_glass(), 0, 0, 0);
    // Loads the bytes into a spectrum of its own and returns copies of both formulas. The weight
    // starts as KEPT, so the result shows whether the load replaced it.
    const auto read_back = [&](const platform::config_stream& stream) {
        auto& r = spectrum_on(*stacks[0], 0, 0, 0);
        r.weight_text = "KEPT";
        // A second stream over the same bytes reads from the start and leaves the caller's stream
        // untouched.
        platform::config_stream in(stream.bytes());
        framework::read_version = framework::program_version;
        r.load_config(in);
        return std::pair{r.manipulation_text, r.weight_text};
    };
    // Either side may be empty, and only the first CR splits: "Y*2\rX\rZ" gives "Y*2" and "X\rZ",
    // so a weight formula may itself hold a CR.
    for (const auto& [manipulation, weight] :
         {std::pair{"Y", ""}, std::pair{"", "X"}, std::pair{"Y*2", "X\rZ"}}) {
        s.manipulation_text = manipulation;
        s.weight_text = weight;
        s.formula_editor->set_text("TYPED");
        platform::config_stream stream;
        s.store_config(stream);
        EXPECT_EQ(read_back(stream), (std::pair<std::string, std::string>{manipulation, weight}));
        EXPECT_EQ(s.formula_editor->text(), "TYPED"); // the editor is given back its text
    }
    // An old record whose formula holds no CR: the weight formula stays as it was.
    s.manipulation_text = "OLD";
    s.weight_text = "";
    platform::config_stream stream;
    s.store_config(stream);
    std::vector<std::uint8_t> bytes = stream.bytes();
    // The stored form of "OLD" and an empty weight: the CR counts as the fourth character, so both
    // length fields say 4.
    const std::vector<std::uint8_t> with_cr{4, 0, 0, 0, 4, 'O', 'L', 'D', '\r'};
    const auto at = std::search(bytes.begin(), bytes.end(), with_cr.begin(), with_cr.end());
    // Without a match the copy below would write past the end of the vector, so the test must stop
    // here.
    ASSERT_NE(at, bytes.end());
    // Both lengths drop to 3 and a 0 takes the place of the CR. The patch is nine bytes long like
    // the pattern, so it overwrites in place.
    const std::uint8_t without_cr[] = {3, 0, 0, 0, 3, 'O', 'L', 'D', 0};
    std::copy(std::begin(without_cr), std::end(without_cr), at);
    platform::config_stream old;
    for (std::uint8_t b : bytes)
        old.write_byte(b);
    EXPECT_EQ(read_back(old), (std::pair<std::string, std::string>{"OLD", "KEPT"}));
}

// Stores a list, reads it into another one and edits that through its grid, then makes the factory
// fail on a type name it does not know.
TEST_F(spectrum_record, the_list_stores_its_spectra_and_stops_at_an_unknown_type)
{
    air_on_glass();
    auto& a = spectrum_on(*stacks[0], 0, 0, 0);
    a.set_caption("first");
    a.spectrum_weight = 0.5f;
    spectrum_on(*stacks[0], 2, 1, 30).set_caption("second");
    platform::config_stream stream;
    list.store_config(stream);
    layers::Tspectra_list other;
    // The stacks and the read version are set before load_config, as the spectra refer to stacks
    // of this list.
    other.stack_list = &stack_list;
    framework::read_version = framework::program_version;
    other.load_config(stream);
    ASSERT_EQ(other.item_count(), 2);
    // cell_name takes the row first and counts from 1, while spectrum() counts from 0: row 2 is
    // spectrum(1).
    EXPECT_EQ(other.cell_name(1, 1), "first");
    EXPECT_EQ(other.cell_name(1, 2), "   0.500");
    EXPECT_EQ(other.cell_name(2, 3), "R,T,ATR");
    EXPECT_EQ(other.spectrum(1)->spectrum_type, 2);
    // The grid edits the caption and the weight; a weight that is no number changes nothing.
    other.gridSetEditText(2, 1, " 0.25 ");
    // gridSetEditText takes the column first, the reverse of cell_name: this is the weight of the
    // second spectrum, which keeps its 1.0.
    other.gridSetEditText(2, 2, "heavy");
    other.gridSetEditText(1, 2, "renamed");
    EXPECT_EQ(other.spectrum(0)->spectrum_weight, 0.25f);
    EXPECT_EQ(other.spectrum(1)->spectrum_weight, 1.0f);
    EXPECT_EQ(other.cell_name(2, 1), "renamed");

    // An unknown type name: the warning, and the stream cannot be read on.
    platform::config_stream bad;
    list.clear();
    // The type name is stored with the spectrum and the reader creates the object from it, so
    // changing the field is enough to make a record that cannot be created.
    spectrum_on(*stacks[0], 0, 0, 0).type_name = "No such spectrum";
    list.store_config(bad);
    host().clear_messages();
    EXPECT_THROW(other.load_config(bad), platform::stream_error);
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Warning: Spectrum of type No such spectrum could not be created!"});
}

// evaluate_string finds the spectrum by caption, then reads the request. The outcome is one of
// three: a value, a failure with messages, or the default handed back without an error.
TEST_F(spectrum_record, requests_name_a_spectrum_and_a_wavenumber)
{
    auto& s = spectrum_on(air_on_glass(), layers::spectrum_types::reflectance, 0, 45);
    s.set_caption("R45");
    // Two values over 500 to 5000 make a straight line: halfway, at 2750, it gives 0.5, and below
    // the range, at 1, it gives the first value 0.25.
    measure(s, 500, 5000, {0.25f, 0.75f});
    // A second spectrum with the same caption but another type: the expected reflectances show
    // that the first of the name answers.
    auto& twin = spectrum_on(*stacks[0], layers::spectrum_types::transmittance, 0, 45);
    twin.set_caption("R45");
    struct row
    {
        const char* request;
        bool found, failed;
        float value;
    };
    // 0.092013 is the s-polarised reflectance at 45 degrees for a step from index 1 to 1.5:
    // ((0.7071 - 1.3229) / (0.7071 + 1.3229)) squared. It does not depend on the wavenumber, so
    // all units must agree.
    const row cases[] = {
        {"value at 2000 1/cm", true, false, 0.092013f},
        {"VALUE AT 5 micron", true, false, 0.092013f},
        {"Simulated Value at 500 nm", true, false, 0.092013f},
        {"measured value at 2750 1/cm", true, false, 0.5f},
        {"MEASURED VALUE AT 1 cm^-1^", true, false, 0.25f},
        {"value at x 1/cm", true, true, -7},
        {"value at 100 parsec", true, true, -7},
        {"n at 500 nm", true, false, -7},
    };
    for (const row& c : cases) {
        host().clear_messages();
        // The default -7 can be no reflectance, so a result that was not computed is easy to see.
        const auto r = list.evaluate_string("R45", c.request, -7);
        EXPECT_EQ(r.found, c.found) << c.request;
        EXPECT_EQ(r.failed, c.failed) << c.request;
        EXPECT_NEAR(r.value, c.value, 2e-6) << c.request;
        if (c.failed) {
            // The size is asserted first because the next line reads the second message.
            ASSERT_EQ(message_texts().size(), 2u) << c.request;
            EXPECT_EQ(message_texts()[1], std::string("Error in function evaluation! Argument:") + c.request);
        }
    }
    // Captions are matched with their case, unlike the words of a request.
    EXPECT_FALSE(list.evaluate_string("r45", "value at 1 1/cm", 0).found);
}

} // namespace

namespace {

class spectrum_drops : public zento_test::spectrum_test
{
};

TEST_F(spectrum_drops, a_stack_dropped_on_the_label_is_assigned)
{
    auto& first = air_on_glass();
    auto& second = air_on_glass();
    second.set_caption("Other");
    auto& s = spectrum_on(first, 0, 0, 0);
    // The drag names no source list; the stack alone is enough for the drop.
    layers::stack_drag drag{nullptr, &second};
    platform::drop_info info;
    info.data = platform::drag_data::of_object(&drag, layers::stack_drag_type);
    s.Stack_name->drop.on_drop(info);
    EXPECT_EQ(s.layer_stack, &second);
    EXPECT_EQ(s.Stack_name->caption(), "Other");
    // A stack in use cannot be deleted.
    EXPECT_FALSE(list.delete_ok(&second));
    EXPECT_EQ(message_texts().back(),
              "Object cannot be deleted. It is used by the spectrum " + s.caption() + ".");
    // The first stack is free again, since the drop moved the spectrum to the second.
    EXPECT_TRUE(list.delete_ok(&first));
    // A spectrum dropped from the list carries its position and its seven parameters.
    layers::spectrum_drag sd{&list, &s, 0};
    const auto refs = layers::fit_parameters_of_spectrum(sd);
    ASSERT_EQ(refs.size(), 7u);
    // Parameters are numbered from 1, so the last of the seven is 7.
    EXPECT_EQ(refs[6].parameter, 7);
    EXPECT_EQ(refs[0].kind, 3);
    // The text is the caption with a request in brackets, the same wording that evaluate_string
    // accepts.
    EXPECT_EQ(layers::function_texts_of_spectrum(sd)[1], s.caption() + "(Measured value at 500 nm)");
}

} // namespace

namespace {

class spectrum_session : public zento_test::spectrum_test
{
};

// One pass through the controls: typed settings, a dropped file, a recalculation from the menu,
// the plot, then a save and a reload that must give the same deviation.
TEST_F(spectrum_session, a_user_measures_compares_saves_and_reloads)
{
    auto& glass = air_on_glass();
    list.new_item(layers::spectrum_simulation_type);
    auto& s = *list.spectrum(0);
    // A new spectrum takes the stack of the list without being told.
    EXPECT_EQ(s.layer_stack, &glass);
    s.set_caption("Sample");
    s.angle_editor->set_text("45");
    s.weight_editor->set_text("2");
    // Measured data dropped on "E" as an xy file.
    const std::string file = (std::filesystem::path(ZENTO_BINARY_DIR) / "spectrum_session.xy").string();
    {
        // The inner block closes the file, so its text is on disk before the drop reads it.
        std::ofstream out(file);
        for (int x = 500; x <= 5000; x += 500)
            out << x << " 0.1\r\n";
    }
    platform::drop_info info;
    info.data = platform::drag_data::of_files({file});
    s.e_button->drop.on_drop(info);
    // The file can go at once: the drop has already read the ten points from 500 to 5000.
    std::filesystem::remove(file);
    ASSERT_EQ(s.experiment->no_points, 10);
    s.menu().find_path({"Recalc"})->on_click();
    EXPECT_TRUE(s.deviation_valid);
    const float d = s.spectrum_deviation;
    // Simulation and data are both constant, so the mean is one term: 2 * 0.007987 squared, about
    // 1.276e-4. The 2 is the typed weight and 0.092013 needs the typed angle, so both editors were
    // read.
    EXPECT_NEAR(d, 2 * (0.092013 - 0.1) * (0.092013 - 0.1), 5e-8);
    s.show();
    s.difference_visible = 1;
    s.update_plot();
    EXPECT_EQ(s.deviation_text->caption(), framework::real_to_string(d, 9, 7));
    s.auto_scale_graphics();
    s.Repeatdatasmooting1Click();

    platform::config_stream stream;
    list.store_config(stream);
    layers::Tspectra_list loaded;
    loaded.stack_list = &stack_list;
    framework::read_version = framework::program_version;
    loaded.load_config(stream);
    // The loaded list is recalculated before its deviation is compared, and the match must be
    // exact.
    loaded.update_data();
    ASSERT_EQ(loaded.item_count(), 1);
    EXPECT_EQ(loaded.spectrum(0)->caption(), "Sample");
    EXPECT_EQ(loaded.spectrum(0)->weight_editor->text(), "2");
    EXPECT_EQ(loaded.deviation(), list.deviation());
}

} // namespace
