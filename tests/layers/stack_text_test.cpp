// Layer-stack text files: the exact bytes of a definition, round trips of every class with a line
// form, inverse and partial imports, damaged lines that change nothing, the refused export, and the
// coatings and substrates of a database folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/objects/database_root.h"
#include "layer_fixture.h"
#include "layers/rows/anisotropic_layer.h"
#include "layers/rows/begin_superlattice.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/var_thick_layer.h"
#include "layers/stack/stack_database_panel.h"
#include "platform/user_input.h"
#include "support/special_files.h"

namespace {

namespace fs = std::filesystem;
using layers::Tlayer_controller;

// Writes layer stacks to text files and reads them back, comparing bytes, cell texts and the
// messages shown. SetUp gives each test a folder of its own, laid out as a small material
// database, because an export accepts only materials the database knows. The helpers build a stack
// between two halfspaces, write and read raw bytes, and take a snapshot of the cells, which is how
// the tests show that a refused import changed nothing. The last test reads coatings and
// substrates from the same folder through the window.
class stack_text : public zento_test::layer_test
{
  protected:
    // The folder carries the test's name, so tests do not share files, and is removed first in
    // case an earlier run left something behind. The root is set before the database path is
    // updated, so that the path is the test's. Two empty files per material are enough to make its
    // name known to the database.
    void SetUp() override
    {
        layer_test::SetUp();
        root = fs::path(ZENTO_BINARY_DIR) /
               ("stack_text_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        for (const char* sub : {"materials", "coatings", "substrates"})
            fs::create_directories(root / sub);
        framework::set_database_root(root.string());
        df_list.df_database->update_database_path();
        for (const char* m : {"Air", "SiO2", "Glass", "TiO2"}) {
            write(root / "materials" / (std::string(m) + ".oc"), "");
            write(root / "materials" / (std::string(m) + ".b"), "");
            material(m);
        }
    }
    // Undoes SetUp in reverse: the database root is reset before its folder goes, and the base
    // fixture is torn down last.
    void TearDown() override
    {
        framework::set_database_root("");
        fs::remove_all(root);
        layer_test::TearDown();
    }
    // Binary mode keeps \r\n as given; in text mode Windows would add another \r before each \n.
    // The stream is a temporary, so the file is closed when the statement ends.
    static void write(const fs::path& p, const std::string& bytes)
    {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Halfspace Air, the rows, Halfspace Glass.
    Tlayer_controller& stack_of(std::initializer_list<const char*> inner)
    {
        auto& s = new_stack();
        append_row<layers::simple_layer>(s, "Halfspace").df = &material("Air");
        for (const char* t : inner)
            append_row(s, t);
        append_row<layers::simple_layer>(s, "Halfspace").df = &material("Glass");
        return s;
    }
    // Cell texts row by row, ten columns each, so row r and column c sit at 10 * (r - 1) + c - 1;
    // column 2 of the first row is index 1.
    static std::vector<std::string> texts(Tlayer_controller& s)
    {
        std::vector<std::string> t;
        for (int r = 1; r <= s.item_count(); ++r)
            for (int c = 1; c <= 10; ++c)
                t.push_back(s.cell_name(r, c));
        return t;
    }
    fs::path root;
};

TEST_F(stack_text, ThePartsSilicaFileByteForByte)
{
    auto& s = stack_of({"Thin film"});
    static_cast<layers::simple_layer*>(s.row(1))->df = &material("SiO2");
    ASSERT_TRUE(s.export_stack_as_text((root / "sio2.ls").string(), false));
    // The count and the lines leave out the two halfspaces, so three rows give a 1. The thickness
    // is in cm: 0.00001000 is 100 nm.
    EXPECT_EQ(read(root / "sio2.ls"), "1\r\nThin film\tSiO2\t0.00001000\r\n");
    auto& back = new_stack();
    // The flags after the path are the inverse order and clearing the stack first. The import
    // supplies both halfspaces itself, so one line gives three rows.
    ASSERT_TRUE(back.import_text_as_stack((root / "sio2.ls").string(), false, true));
    ASSERT_EQ(back.item_count(), 3);
    EXPECT_EQ(back.cell_name(1, 2), "Vacuum");
    EXPECT_EQ(back.cell_name(2, 1), "Thin film");
    EXPECT_EQ(back.cell_name(2, 2), "SiO2");
    EXPECT_EQ(back.cell_name(3, 2), "Vacuum");
    EXPECT_EQ(back.modified, 1);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(stack_text, EveryClassWithALineFormComesBack)
{
    auto& s = stack_of({"Simple layer", "Thin film", "Rough interface", "Begin superlattice", "Thick layer",
                        "End superlattice", "Variable thickness", "Concentration gradient", "Anisotropic layer"});
    // row() counts from 0 with the top halfspace at 0, so row(1) is the first inner row; cell_name
    // counts from 1.
    auto& simple = static_cast<layers::simple_layer&>(*s.row(1));
    simple.df = &material("TiO2");
    simple.coherent = 0;
    auto& film = static_cast<layers::simple_layer&>(*s.row(2));
    film.df = &material("SiO2");
    // In cm this is 0.0000123456, which eight decimals would round to 0.00001235, and they would
    // write the 1e-12 below as zero. The exact comparisons after the import therefore need more
    // digits in the file.
    film.thickness = 123.456e-7f;
    auto& rough = static_cast<layers::roughness_layer&>(*s.row(3));
    ASSERT_TRUE(rough.set_formula("EXP(-C1*X)"));
    rough.c1 = 1e-12f;
    rough.c2 = 0.25f;
    static_cast<layers::begin_superlattice&>(*s.row(4)).repeat_count = 3;
    auto& var = static_cast<layers::var_thick_layer&>(*s.row(7));
    var.variation = 2e-6f;
    var.distribution_kind = 2;
    var.df = &material("SiO2");
    auto& g = static_cast<layers::concentration_gradient&>(*s.row(8));
    g.df = &material("TiO2");
    g.thickness = 3e-5f;
    g.sublayer_count = 4;
    g.definition->constants = {0.5f, 1e-12f, 2, 3, 4, 5};
    g.definition->names = {"Top", "", "Slope", "D", "E", "F"};
    g.definition->formula_editor->set_text("C1+C3*X");
    auto& aniso = static_cast<layers::anisotropic_layer&>(*s.row(9));
    aniso.set_df_xy(&material("TiO2"));
    aniso.set_df_z(&material("SiO2"));
    aniso.thickness = 5e-5f;
    EXPECT_EQ(s.write_infoline(*s.row(6)), "End superlattice\t");
    ASSERT_TRUE(s.export_stack_as_text((root / "all.ls").string(), false));
    auto& back = new_stack();
    ASSERT_TRUE(back.import_text_as_stack((root / "all.ls").string(), false, true));
    ASSERT_EQ(back.item_count(), s.item_count());
    auto expected = texts(s);
    auto actual = texts(back);
    // The halfspaces come back as vacuum.
    expected[1] = expected[1 + 10 * (s.item_count() - 1)] = "Vacuum";
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(static_cast<layers::simple_layer&>(*back.row(2)).thickness, film.thickness);
    auto& rough_back = static_cast<layers::roughness_layer&>(*back.row(3));
    EXPECT_EQ(rough_back.c1, 1e-12f);
    // The import has to parse the formula again and not just copy its text, or the row would have
    // no tree.
    EXPECT_FALSE(rough_back.tree.empty());
    auto& g_back = static_cast<layers::concentration_gradient&>(*back.row(8));
    EXPECT_EQ(g_back.definition->constants, g.definition->constants);
    // An empty name does not come back empty: the second constant returns as Noname.
    EXPECT_EQ(g_back.definition->names, (std::array<std::string, 6>{"Top", "Noname", "Slope", "D", "E", "F"}));
    EXPECT_EQ(g_back.definition->formula_editor->text(), "C1+C3*X");
    // C1 + C3 * X at X = 1, with C1 = 0.5 and C3 = 2, gives 2.5.
    EXPECT_FLOAT_EQ(g_back.definition->interpol(1.0f), 2.5f); // the profile was recomputed
    auto& a_back = static_cast<layers::anisotropic_layer&>(*back.row(9));
    EXPECT_EQ(a_back.df_xy(), &material("TiO2"));
    EXPECT_EQ(a_back.df_z(), &material("SiO2"));
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(stack_text, AnInverseImportReversesTheLinesAndACountBeyondTheFileReadsWhatIsThere)
{
    write(root / "two.ls", "2\r\nThin film\tSiO2\t0.00001000\r\nThick layer\tTiO2\t0.10000000\r\n");
    auto& s = new_stack();
    ASSERT_TRUE(s.import_text_as_stack((root / "two.ls").string(), true, true));
    ASSERT_EQ(s.item_count(), 4);
    EXPECT_EQ(s.cell_name(2, 1), "Thick layer");
    EXPECT_EQ(s.cell_name(3, 1), "Thin film");
    // Three liberties in one file: words after the count, a decimal comma, and a count of 5 with a
    // single line behind it. 0,00002000 cm reads as 200 nm.
    write(root / "short.ls", "5 # layers\r\nThin film\tSiO2\t0,00002000\r\n");
    // Without clearing, the lines go in before the selected grid row, so the new film becomes row
    // 2 and the four old rows make five.
    s.grid->set_row(2);
    ASSERT_TRUE(s.import_text_as_stack((root / "short.ls").string(), false, false));
    ASSERT_EQ(s.item_count(), 5);
    EXPECT_EQ(s.cell_name(2, 3), "       200.0 nm");
    EXPECT_EQ(message_texts(), std::vector<std::string>{"The layer stack definition ends before all its layers!"});
}

TEST_F(stack_text, MissingMaterialsAreNamedInOneMessage)
{
    auto& s = stack_of({});
    // Two hundred of the 300 lines name a material that does not exist, yet the message lists each
    // of the two names once and all 300 rows are kept.
    std::string file = "300\r\n";
    for (int i = 0; i < 100; ++i)
        file += "Thin film\tNowhere\t0.0001\r\nThin film\tSiO2\t0.0001\r\nThick layer\tnowhere either\t0.1\r\n";
    write(root / "missing.ls", file);
    s.grid->set_row(2);
    host().clear_messages();
    ASSERT_TRUE(s.import_text_as_stack((root / "missing.ls").string(), false, false));
    EXPECT_EQ(s.item_count(), 302);
    EXPECT_EQ(message_texts(), std::vector<std::string>{
                                   "DF Nowhere, nowhere either not in list or database - used vacuum DF instead!"});
    EXPECT_EQ(static_cast<layers::simple_layer&>(*s.row(2)).df, &material("SiO2"));
    // Every row has its number, the halfspace after them too.
    for (int r = 1; r <= s.item_count(); ++r)
        EXPECT_EQ(s.row(static_cast<std::size_t>(r - 1))->layer_number, r);
}

TEST_F(stack_text, WhatIsNoRegularFileIsNotRead)
{
    for (const auto& special : zento_test::special_files_to_read(root.string())) {
        SCOPED_TRACE(special.what);
        auto& s = stack_of({"Thin film"});
        const auto before = texts(s);
        host().clear_messages();
        // Clearing is asked for, so the unchanged cells show that the file has to be accepted
        // before any row is removed.
        EXPECT_FALSE(s.import_text_as_stack(special.path, false, true));
        EXPECT_EQ(texts(s), before);
        EXPECT_EQ(message_texts(), std::vector<std::string>{"No access to file!"});
    }
}

TEST_F(stack_text, DamagedLinesLeaveTheStackAsItWas)
{
    // Each text has one fault, such as a repeat count of 2.5 or 0, a word where a number belongs,
    // a missing thickness or a negative one. The first has a good line ahead of the bad one, so an
    // import that added rows as it read would leave a film behind.
    const char* damaged[] = {
        "2\r\nThin film\tSiO2\t0.00001000\r\nBegin superlattice\t2.5\r\n",
        "1\r\nBegin superlattice\t0\r\n",
        "1\r\nConcentration gradient\tTiO2\t0.00003000\tcoherent\t3\t1\t2\tthree\t4\t5\t6\r\n",
        "1\r\nThin film\tSiO2\r\n",
        "1\r\nVariable thickness\tSiO2\t0.0001\t0.00001\tgauss\r\n",
        "many\r\nThin film\tSiO2\t0.00001000\r\n",
        "1\r\nThin film\tSiO2\t-0.00001000\r\n",
        "1\r\nSimple layer\tSiO2\t-1\tcoherent\r\n",
        "1\r\nAnisotropic layer\tSiO2\tTiO2\t-0.1\tcoherent\r\n",
    };
    for (const char* file : damaged) {
        // With clearing the old rows must survive, without it no new row may slip in. Each case
        // gets a fresh stack.
        for (bool clear_first : {false, true}) {
            auto& s = stack_of({"Thin film"});
            const auto before = texts(s);
            write(root / "bad.ls", file);
            host().clear_messages();
            s.grid->set_row(2);
            EXPECT_FALSE(s.import_text_as_stack((root / "bad.ls").string(), false, clear_first)) << file;
            EXPECT_EQ(texts(s), before) << file;
            EXPECT_EQ(message_texts().size(), 1u) << file;
        }
    }
    // Unsupported types are skipped with their message; the other rows are read.
    auto& s = stack_of({});
    // The count is 3, but the first line's type is not supported and the last line is empty, so
    // one row joins the two halfspaces. The end marker is accepted though nothing opens its
    // superlattice.
    write(root / "odd.ls", "3\r\nThickness averaging\tSiO2\t0.1\t0.1\t1\r\nEnd superlattice\t\r\n\r\n");
    s.grid->set_row(2);
    host().clear_messages();
    EXPECT_TRUE(s.import_text_as_stack((root / "odd.ls").string(), false, false));
    EXPECT_EQ(s.item_count(), 3);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{
                                   "This type of layer (Thickness averaging) is not supported! [read_infoline]",
                                   "Empty line encountered!"}));
}

TEST_F(stack_text, ImportsRefuseTheTopRowAndMissingFiles)
{
    auto& s = stack_of({});
    // Inserting before row 1 would put layers above the top halfspace, so the import is refused
    // although the file is good.
    s.grid->set_row(1);
    write(root / "one.ls", "1\r\nThin film\tSiO2\t0.00001000\r\n");
    EXPECT_FALSE(s.import_text_as_stack((root / "one.ls").string(), false, false));
    EXPECT_FALSE(s.import_text_as_stack((root / "none.ls").string(), false, true));
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Adding layer stack at position 1 is not allowed!", "No access to file!"}));
    EXPECT_EQ(s.item_count(), 2);
}

TEST_F(stack_text, RowsWithoutALineFormOrDatabaseNameRefuseTheExport)
{
    auto& s = stack_of({"Thickness averaging"});
    // The row gives __DF_NOT_FOUND as its material name, which the database check then rejects, so
    // one cause shows as three messages. No file may be left behind.
    EXPECT_FALSE(s.export_stack_as_text((root / "no.ls").string(), false));
    EXPECT_EQ(message_texts(), (std::vector<std::string>{
                                   "This type of layer (Thickness averaging) is not supported! [name_of_df]",
                                   "__DF_NOT_FOUND not in database!",
                                   "Mismatch between names in database and DF names!"}));
    EXPECT_FALSE(fs::exists(root / "no.ls"));
    host().clear_messages();
    auto& t = stack_of({"Thin film"});
    static_cast<layers::simple_layer*>(t.row(1))->df = &material("Unknown");
    EXPECT_FALSE(t.export_stack_as_text((root / "no.ls").string(), true));
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Unknown not in database!",
                                                         "Mismatch between names in database and DF names!"}));
}

TEST_F(stack_text, CoatingsAndSubstratesComeFromTheDatabaseFolder)
{
    // Files sharing a name belong together: the .ls file is the definition, the first line of the
    // .txt becomes the hint and the .bmp the picture. Lonely has no .ls file and so is not listed.
    write(root / "coatings" / "AR.ls", "1\r\nThin film\tTiO2\t0.00001000\r\n");
    write(root / "coatings" / "AR.txt", "Anti-reflex\r\nsecond line\r\n");
    write(root / "coatings" / "AR.bmp", "BM");
    write(root / "coatings" / "Plain.ls", "2\r\nThin film\tSiO2\t0.00001000\r\nThick layer\tSiO2\t0.1\r\n");
    write(root / "coatings" / "Lonely.txt", "no definition");
    write(root / "substrates" / "Float.ls", "1\r\nThick layer\tGlass\t0.4\r\n");
    auto& s = stack_of({"Thin film"});
    s.show();
    ASSERT_TRUE(platform::click_menu(s, {"Update database"}));
    auto& coatings = s.database_panel->of(layers::stack_collection::coatings);
    auto& substrates = s.database_panel->of(layers::stack_collection::substrates);
    EXPECT_EQ(coatings.list->items(), (std::vector<std::string>{"AR", "Plain"}));
    EXPECT_EQ(substrates.list->items(), std::vector<std::string>{"Float"});
    EXPECT_EQ(coatings.button->caption(), "AR");
    EXPECT_EQ(coatings.button->hint, "Anti-reflex");
    EXPECT_EQ(fs::path(coatings.button->glyph).filename(), "AR.bmp");
    ASSERT_TRUE(platform::pick_item(*coatings.list, 1));
    EXPECT_EQ(coatings.button->caption(), "Plain");
    // Plain has neither a .txt nor a .bmp, so the hint and picture of AR have to be cleared.
    EXPECT_EQ(coatings.button->hint, "");
    EXPECT_EQ(coatings.button->glyph, "");
    // The button dragged onto row 2 inserts the definition there, without clearing.
    coatings.button->on_mouse_down(platform::mouse_button::left, platform::ss::none, 2, 2);
    // The drag is pending until drop_pending ends it. Cell positions count from the grid and the
    // drop from the form, so the grid's position is added; 3 more pixels put the point inside the
    // cell.
    const platform::point at = platform::position_in_form(*s.grid);
    const platform::rect cell = s.grid->cell_rect(2, 2);
    ASSERT_TRUE(platform::drop_pending(s, at.x + cell.left + 3, at.y + cell.top + 3));
    ASSERT_EQ(s.item_count(), 5);
    EXPECT_EQ(s.cell_name(2, 2), "SiO2");
    EXPECT_EQ(s.cell_name(3, 1), "Thick layer");
    EXPECT_EQ(s.cell_name(4, 1), "Thin film");
    EXPECT_TRUE(message_texts().empty());
}

} // namespace
