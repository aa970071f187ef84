// Fit-parameter-set files in their three formats: what each keeps, the count checks, the extension
// test, damaged and truncated files, references to objects the configuration lacks, and a running fit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>

#include "application/fitting/files/fit_parameter_set_file.h"
#include "fitting_fixture.h"
#include "platform/config_stream.h"

namespace {

namespace k = framework::fit_parameter_kinds;
using application::load_fit_parameter_set;
using application::store_fit_parameter_set;

// Holds a configuration with three fit parameters, one each for a term, a master and a layer,
// which the tests store, replace by a single item and load back. The number of items then tells
// what a load did: 3 after a full load, 1 after a refused one.
class set_file : public zento_test::fitting_test
{
  protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the configuration and the parameters are built
        // on its objects.
        fitting_test::SetUp();
        build_configuration();
        // The fields that some formats leave out get values other than a new parameter's, so that
        // a field lost on the way shows up in the comparison.
        auto* p = list.new_fit_parameter(k::term, 1, 0, -1, 2);
        p->low_limit = 1500;
        p->high_limit = 2500;
        p->variation = 3;
        p->name = "position";
        p->factor = 0.001f;
        p->digits = 5;
        auto* f = list.new_fit_parameter(k::master, 1, -1, -1, -1);
        f->variation = 1;
        f->formula = "2*A";
        list.new_fit_parameter(k::layer, 1, -1, -1, 1)->high_limit = 7;
    }
    std::string path(const std::string& name) const
    {
        // The files stay in the build folder after a run. Each test uses file names of its own, so
        // that tests running at the same time do not overwrite each other's files.
        return std::string(ZENTO_BINARY_DIR) + "/application_set_" + name;
    }
    /// The list emptied down to one plain item, so that a load must bring everything back.
    void forget_parameters()
    {
        list.clear();
        // Being different from the stored three, this item also shows that a load replaces the
        // list: appending would give 4 items.
        list.new_fit_parameter(k::material, 2, -1, -1, 1);
    }
    std::vector<std::uint8_t> bytes_of(const std::string& p) { return platform::config_stream::from_file(p).bytes(); }
    void write_bytes(const std::string& p, const std::vector<std::uint8_t>& b)
    {
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before the next line loads them. Binary mode keeps bytes that look like line ends
        // unchanged.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
};

// The formats form a ladder: fps holds everything, fp2 drops name, factor and digits, and fp also
// drops variation and formula, leaving the reference and the two limits.
struct format_case
{
    const char* extension;
    bool variation_and_formula;
    bool name_factor_digits;
};

class set_file_formats : public set_file, public ::testing::WithParamInterface<format_case>
{
};

TEST_P(set_file_formats, AStoredSetComesBackWithTheFieldsItsFormatHolds)
{
    const auto c = GetParam();
    const std::string file = path(std::string("round.") + c.extension);
    // Kept as copies, because the set_range call below changes the same material before the load.
    const std::int32_t points = model().no_points;
    const float xmax = model().xmax;
    ASSERT_TRUE(store_fit_parameter_set(file, list));
    forget_parameters();
    // Moves the range away from the stored one; without this the checks after loading would pass
    // even if the file's ranges were ignored.
    model().set_range(points + 5, framework::spectral_units::wavenumber, 100, xmax + 100);
    ASSERT_TRUE(load_fit_parameter_set(file, list));
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(model().no_points, points); // the materials' ranges come from the file
    EXPECT_EQ(model().xmax, xmax);
    ASSERT_EQ(list.item_count(), 3);
    const auto& p = *list.parameter(0);
    EXPECT_EQ(list.reference_of(p), (application::fit_parameter_reference{k::term, 1, 0, -1, 2}));
    EXPECT_EQ(p.low_limit, 1500.0f);
    EXPECT_EQ(p.high_limit, 2500.0f);
    // What a format leaves out comes back as in a new parameter: variation 0, no formula, no name
    // and factor 1.
    EXPECT_EQ(p.variation, c.variation_and_formula ? 3 : 0);
    EXPECT_EQ(list.parameter(1)->formula, c.variation_and_formula ? "2*A" : "");
    EXPECT_EQ(p.name, c.name_factor_digits ? "position" : "");
    EXPECT_EQ(p.factor, c.name_factor_digits ? 0.001f : 1.0f);
    // Digits a format does not hold come from the source as a new parameter reads them.
    if (c.name_factor_digits) {
        EXPECT_EQ(p.digits, 5);
    }
    EXPECT_EQ(list.reference_of(*list.parameter(2)), (application::fit_parameter_reference{k::layer, 1, -1, -1, 1}));
    EXPECT_EQ(list.parameter(2)->high_limit, 7.0f);
    // One update of data and plots for the whole load, not one for each of the three entries.
    EXPECT_EQ(fit_main.data_updates, 1);
    EXPECT_EQ(fit_main.plot_updates, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, set_file_formats,
                         ::testing::Values(format_case{"fps", true, true}, format_case{"fp2", true, false},
                                           format_case{"fp", false, false}));

TEST_F(set_file, TheLayoutHasTheFixedBlockSizes)
{
    const std::string file = path("layout.fp");
    // The sum is 16,808 bytes. An entry's seven numbers are the five of its reference and the two
    // limits, four bytes each.
    ASSERT_TRUE(store_fit_parameter_set(file, list));
    // M, 3 material blocks (vacuum first), S, 1 spectrum block, F, 3 entries of 7 numbers.
    EXPECT_EQ(bytes_of(file).size(), 4u + 3 * 4773 + 4 + 2393 + 4 + 3 * 28);
}

TEST_F(set_file, TheExtensionTestIgnoresCase)
{
    const std::string file = path("upper.fps");
    ASSERT_TRUE(store_fit_parameter_set(file, list));
    const std::string upper = path("SET.FPS");
    // Copied rather than stored under the upper-case name, so that the load alone is tested.
    // Without overwrite_existing a file left from an earlier run would make the copy throw.
    std::filesystem::copy_file(file, upper, std::filesystem::copy_options::overwrite_existing);
    forget_parameters();
    ASSERT_TRUE(load_fit_parameter_set(upper, list));
    EXPECT_EQ(list.item_count(), 3);
    // The name is held by the fps format alone, so it proves that the upper-case extension chose
    // that format and not a shorter one.
    EXPECT_EQ(list.parameter(0)->name, "position");
}

TEST_F(set_file, AnotherExtensionReadsAndWritesNothing)
{
    const std::string file = path("other.txt");
    // A file left from an earlier run would spoil the check that the refused store creates none.
    std::filesystem::remove(file);
    EXPECT_FALSE(store_fit_parameter_set(file, list));
    EXPECT_FALSE(std::filesystem::exists(file));
    // The file has to exist, so that the load is refused for its extension and not because nothing
    // can be opened.
    write_bytes(file, {1, 2, 3});
    EXPECT_FALSE(load_fit_parameter_set(file, list));
    EXPECT_EQ(list.item_count(), 3);
    EXPECT_EQ(message_texts(), std::vector<std::string>(2, "Fit parameter set files end in .fps, .fp2 or .fp!"));
}

TEST_F(set_file, AMaterialCountMismatchSkipsTheMaterialsAndAppliesTheRest)
{
    const std::string file = path("more.fps");
    ASSERT_TRUE(store_fit_parameter_set(file, list));
    // One material more than this configuration has: its block is skipped by its fixed size.
    adopt(std::make_unique<zento_test::fraction_material>(), "Third");
    auto& plain = model();
    // Ranges of 7 and 9 points mark both objects: the material must keep its 7, the spectrum must
    // lose its 9. To reach the spectra the loader has to skip the file's 3 blocks, 14,319 bytes,
    // and not the 4 that the configuration would now need.
    plain.set_range(7, framework::spectral_units::wavenumber, 100, 200);
    spectra.spectrum(0)->set_range(9, framework::spectral_units::wavenumber, 300, 400);
    forget_parameters();
    ASSERT_TRUE(load_fit_parameter_set(file, list));
    EXPECT_EQ(message_texts(), std::vector<std::string>{application::set_materials_mismatch_text});
    EXPECT_EQ(plain.no_points, 7);
    EXPECT_EQ(plain.xmax, 200.0f);
    EXPECT_NE(spectra.spectrum(0)->no_points, 9); // the spectra took their blocks
    EXPECT_EQ(list.item_count(), 3);
}

TEST_F(set_file, EntriesNamingMissingObjectsAreSkippedWithOneMessage)
{
    // The file then holds four entries in the order term, master, layer, master.
    list.new_fit_parameter(k::master, 0, -1, -1, -1);
    const std::string file = path("masters.fps");
    ASSERT_TRUE(store_fit_parameter_set(file, list));
    forget_parameters();
    // The parameter list is emptied before this, so that no parameter still refers to a master
    // when the masters go.
    masters.clear(); // the file's two master entries now name nothing
    ASSERT_TRUE(load_fit_parameter_set(file, list));
    // The two other entries are taken in their old order, and the load counts as a success
    // although half of the entries were skipped.
    ASSERT_EQ(list.item_count(), 2);
    EXPECT_EQ(list.parameter(0)->kind, k::term);
    EXPECT_EQ(list.parameter(1)->kind, k::layer);
    ASSERT_EQ(message_texts().size(), 1u);
}

TEST_F(set_file, ATruncatedOrDamagedFileChangesNothing)
{
    const std::string file = path("whole.fps");
    ASSERT_TRUE(store_fit_parameter_set(file, list));
    const auto whole = bytes_of(file);
    forget_parameters();
    auto& plain = model();
    plain.set_range(7, framework::spectral_units::wavenumber, 100, 200);
    const std::string cut = path("cut.fps");
    // The cuts leave an empty file, part of the first number, the first of three material blocks,
    // a file 2393 bytes short and one short by a single byte. The last shows that nothing may be
    // applied before the whole file has been read.
    for (const std::size_t size : {std::size_t(0), std::size_t(3), std::size_t(4 + 4 + 4773), whole.size() - 2393,
                                   whole.size() - 1}) {
        SCOPED_TRACE(size);
        write_bytes(cut, std::vector<std::uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(size)));
        // Cleared in each round, so that the count below is that of this one load.
        host().clear_messages();
        EXPECT_FALSE(load_fit_parameter_set(cut, list));
        EXPECT_EQ(message_texts().size(), 1u);
        EXPECT_EQ(list.item_count(), 1);
        EXPECT_EQ(plain.no_points, 7);
    }
    // Counts far beyond the file: refused before anything is allocated.
    for (const std::size_t at : {std::size_t(4), std::size_t(4 + 4 + 3 * 4773)}) {
        auto damaged = whole;
        damaged[at + 3] = 0x7F;
        write_bytes(cut, damaged);
        EXPECT_FALSE(load_fit_parameter_set(cut, list));
        EXPECT_EQ(list.item_count(), 1);
    }
    EXPECT_FALSE(load_fit_parameter_set(path("missing.fps"), list));
    EXPECT_EQ(list.item_count(), 1);
}

TEST_F(set_file, AValueThatCannotBeRightRefusesTheWholeFile)
{
    // Each row damages one value of a whole file; the load is refused with one message before anything
    // is applied: the ranges and the parameter list stay as they were.
    const std::string file = path("values.fps");
    ASSERT_TRUE(store_fit_parameter_set(file, list));
    const auto whole = bytes_of(file);
    // Copies the four bytes instead of casting the pointer, as the blocks have odd lengths and a
    // number may lie at an unaligned address.
    const auto int_at = [&](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, whole.data() + at, 4);
        return v;
    };
    // Offsets follow from the counts in the file itself. With 3 materials and 1 spectrum, the
    // spectra start at 8 + 14,319 + 4 = 14,331 and the entries at 14,331 + 2393 + 4 = 16,728.
    const std::size_t materials = 4 + 4, material_count = std::size_t(int_at(4));
    const std::size_t spectra = materials + material_count * 4773 + 4;
    const std::size_t spectrum_count = std::size_t(int_at(spectra - 4));
    const std::size_t entry = spectra + spectrum_count * 2393 + 4;
    // Without at least one block of each kind the offsets used below would hit other data.
    ASSERT_GE(material_count, 1u);
    ASSERT_GE(spectrum_count, 1u);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct damage
    {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    };
    const auto f32 = [](float v) {
        std::vector<std::uint8_t> b(4);
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    const auto i32 = [](std::int32_t v) {
        std::vector<std::uint8_t> b(4);
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    // Both kinds of block begin with first x, last x and the number of points, at 0, 4 and 8, and
    // end with the unit in their last byte, hence 4772 and 2392. In an entry the limits follow the
    // five reference numbers at 20 and 24; the factor stands at 63, behind the 31 bytes of the
    // name.
    const damage cases[] = {
        {"material first x NaN", materials, f32(nan)},
        {"material last x infinite", materials + 4, f32(inf)},
        {"material of one point", materials + 8, i32(1)},
        {"material first x = last x", materials, f32(4000)},
        {"material unit 200", materials + 4772, {200}},
        {"spectrum first x infinite", spectra, f32(-inf)},
        {"spectrum of one point", spectra + 8, i32(1)},
        {"spectrum of no point", spectra + 8, i32(0)},
        {"spectrum first x = last x", spectra, f32(5000)},
        {"spectrum at 0 nm", spectra, f32(0)},
        {"spectrum unit 200", spectra + 2392, {200}},
        {"parameter lower limit NaN", entry + 20, f32(nan)},
        {"parameter upper limit infinite", entry + 24, f32(inf)},
        {"parameter factor NaN", entry + 32 + 31, f32(nan)},
    };
    forget_parameters();
    auto& plain = model();
    plain.set_range(7, framework::spectral_units::wavenumber, 100, 200);
    const std::string damaged_file = path("damaged.fps");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the whole file each time, so that one row's damage does not carry over to
        // the next.
        auto damaged = whole;
        std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + std::ptrdiff_t(c.at));
        // The rows that set one limit to the other's value need the other at that value.
        if (std::string(c.what) == "material first x = last x") {
            const auto last = f32(4000);
            std::copy(last.begin(), last.end(), damaged.begin() + std::ptrdiff_t(materials + 4));
        }
        if (std::string(c.what) == "spectrum first x = last x") {
            const auto last = f32(5000);
            std::copy(last.begin(), last.end(), damaged.begin() + std::ptrdiff_t(spectra + 4));
        }
        // A wavelength of 0 has no finite wavenumber. The unit is written as well, so that the row
        // does not depend on the unit the spectrum was stored with.
        if (std::string(c.what) == "spectrum at 0 nm") damaged[spectra + 2392] = framework::spectral_units::nanometre;
        write_bytes(damaged_file, damaged);
        host().clear_messages();
        EXPECT_FALSE(load_fit_parameter_set(damaged_file, list));
        EXPECT_EQ(message_texts().size(), 1u);
        EXPECT_EQ(list.item_count(), 1);
        EXPECT_EQ(plain.no_points, 7);
        EXPECT_EQ(plain.xmin, 100.0f);
        EXPECT_EQ(plain.xmax, 200.0f);
    }
    // The undamaged file still loads.
    host().clear_messages();
    // Shows that the refusals came from the damaged values and not from the file or the state the
    // refused loads left behind.
    EXPECT_TRUE(load_fit_parameter_set(file, list));
    EXPECT_EQ(list.item_count(), 3);
}

TEST_F(set_file, LoadingDuringAFitIsRefused)
{
    const std::string file = path("fit.fps");
    ASSERT_TRUE(store_fit_parameter_set(file, list));
    forget_parameters();
    // Set after the file is stored and the list replaced, so that the running fit can affect
    // nothing but the load.
    fit_main.running = true;
    EXPECT_FALSE(load_fit_parameter_set(file, list));
    EXPECT_EQ(list.item_count(), 1);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error: You tried to load a new fit parameter set during a fit!"});
}

} // namespace
