// The material database folder: export and import of every material kind, the description's lines,
// the folder layout, names that would leave the folder, damaged entries, comment edits and previews.
#include <filesystem>
#include <fstream>

#include "framework/objects/database_root.h"
#include "materials/database/material_database.h"
#include "materials/kkr/kkr_df.h"
#include "materials/list/df_list.h"
#include "materials/list/material_factory.h"
#include "materials/master/master_model.h"
#include "materials/database/database_fixture.h"

namespace {

namespace fs = std::filesystem;
using materials::Tdf_list;
using zento_test::database_test;

// Sends one material of each listed kind to the folder with known contents, checks the description
// text and the window's cells, then imports them into a second list and compares type, caption and
// values with the originals. The second list starts without these materials, so what it holds
// afterwards came from the files.
TEST_F(database_test, every_material_kind_round_trips_through_the_folder)
{
    struct kind_case
    {
        const char* type;
        const char* name;
    };
    const kind_case kinds[] = {{"Imported dielectric function", "Table"},
                               {"Dielectric function model", "Model"},
                               {"KKR dielectric function", "Kkr"},
                               {"KKR dielectric function (II)", "Kkr two"},
                               {"Master model", "Master"}};
    for (const auto& k : kinds) {
        auto& m = add(k.type, k.name);
        // A plain material keeps its grid; models take a new one through set_range.
        m.change_no_points(64);
        m.xmin = 500;
        m.xmax = 50000;
        m.spectral_unit = framework::spectral_units::wavenumber;
        // Models compute their values from terms, so they get an oscillator with a changed
        // parameter. The other kind keeps a table, and one value is written straight into it.
        if (auto* model = dynamic_cast<materials::Tdf_model*>(&m)) {
            auto& t = static_cast<zento_test::test_oscillator&>(*model->suscept_controller->append_item(zento_test::test_oscillator_type));
            t.values[0] = 1234.0f;
            // A master model is a model as well, so it gets its oscillator above and its master
            // value and slave parameter here.
            if (auto* master = dynamic_cast<materials::Tmaster_model*>(&m)) {
                master->master_values[2] = 7.0f;
                master->slave_list->new_slave_parameter(0, 2);
                // The formula is typed through the grid as a user would do it. Column 3 of row 1
                // is the formula of the first slave, read back below as slave_formula.
                master->slave_list->gridSetEditText(3, 1, "C3*100");
            }
            // The parameters were changed directly, so the values must be computed again before
            // they serve as the reference for the comparison.
            model->recalc();
        } else {
            m.data.re_values()[5] = 3.5f;
        }
        answer_questions("Tester", "A comment");
        EXPECT_TRUE(db().database_export_single(list.index_of(&m), "DF of")) << k.type;
        EXPECT_TRUE(db().df_in_database(k.name));
    }
    EXPECT_TRUE(message_texts().empty());
    const auto description = lines_of(root / "materials" / "Model.oc");
    // The description has a fixed order of lines: name, type, lower limit, upper limit, unit,
    // author, date and comment, at indexes 0 to 7. The date at index 6 changes from day to day and
    // is not compared.
    ASSERT_GE(description.size(), 8u);
    EXPECT_EQ(description[0], "Model\r");
    EXPECT_EQ(description[1], "Dielectric function model\r");
    // Numbers are written with a leading blank, 14 decimals and a four-digit exponent, so 500
    // becomes 5.00000000000000E+0002.
    EXPECT_EQ(description[2], " 5.00000000000000E+0002\r");
    EXPECT_EQ(description[3], " 5.00000000000000E+0004\r");
    EXPECT_EQ(description[4], "1/cm\r");
    EXPECT_EQ(description[5], "Tester\r");
    EXPECT_EQ(description[7], "A comment\r");
    db().window->refresh();
    ASSERT_EQ(db().window->entries.size(), 5u);
    // All five entries have the same limits, so row 1 can be checked whichever entry the folder
    // lists first.
    EXPECT_EQ(db().window->cell_text(1, 1), "500");
    EXPECT_EQ(db().window->cell_text(2, 1), "50000");

    Tdf_list other(&main);
    for (const auto& k : kinds) {
        ASSERT_TRUE(other.df_database->database_import(other, k.name)) << k.type;
        auto& original = *list.material(static_cast<std::size_t>(list.index_of(list.pointer_to_df(k.name))));
        // The import appends, so the material just read is the last one.
        auto& back = *other.material(other.items.size() - 1);
        EXPECT_EQ(back.type_name, k.type);
        EXPECT_EQ(back.caption(), k.name);
        EXPECT_EQ(back.data.no_points(), 64);
        // Computes the values again from what was read. For a model they can agree with the
        // original only if its terms and parameters came back.
        back.update_data();
        for (std::int32_t i = 0; i < 64; ++i) {
            // The comparison is exact, without a tolerance: the object file must not round the
            // values.
            EXPECT_EQ(back.data.re_values()[i], original.data.re_values()[i]) << k.type << " " << i;
            EXPECT_EQ(back.data.im_values()[i], original.data.im_values()[i]) << k.type << " " << i;
        }
        if (auto* master = dynamic_cast<materials::Tmaster_model*>(&back)) {
            ASSERT_EQ(master->slave_list->item_count(), 1);
            EXPECT_EQ(master->slave_list->slave(0).slave_formula, "C3*100");
        }
    }
    // A name lookup imports what the list does not hold.
    EXPECT_EQ(other.pointer_to_df("KKR")->type_name, "KKR dielectric function");
    EXPECT_TRUE(message_texts().empty());
}

// A name becomes a file name, so one that could lead to another folder must be refused before
// anything is written, on import as well as on export.
TEST_F(database_test, names_that_leave_the_folder_or_are_taken_are_refused)
{
    // The cases are both path separators, the parent folder, a name ending in dots, a colon as in
    // a drive name, a control character and the empty name. For the empty name the message begins
    // with the blank before "is".
    for (const std::string& bad : std::vector<std::string>{"a/b", "a\\b", "..", "up..", "c:x", "tab\there", ""}) {
        host().clear_messages();
        auto& m = add("Imported dielectric function", bad);
        EXPECT_FALSE(db().database_export_single(list.index_of(&m), "DF of")) << bad;
        EXPECT_EQ(message_texts(), std::vector<std::string>{bad + " is no legal filename!"}) << bad;
        EXPECT_FALSE(list.df_database->database_import(list, bad));
    }
    // Neither the materials folder nor its neighbours may hold a file after the refused names.
    EXPECT_TRUE(folder_files().empty());
    EXPECT_TRUE(fs::is_empty(root / "coatings"));
    EXPECT_FALSE(fs::exists(root / "b"));

    host().clear_messages();
    auto& first = add("Imported dielectric function", "Gold");
    answer_questions("", "");
    EXPECT_TRUE(db().database_export_single(list.index_of(&first), "DF of"));
    // The material is changed between the exports, but a name that is taken is refused even for
    // the same material.
    first.data.re_values()[0] = 9.0f;
    EXPECT_FALSE(db().database_export_single(list.index_of(&first), "DF of"));
    // The name is appended directly, so the database path must end with a separator.
    const std::string oc = db().filepath_database() + "Gold.oc";
    EXPECT_EQ(message_texts(), std::vector<std::string>{oc + " already exists! Use another name for the material!"});
    // One export makes two files: the description in .oc and the object in .b.
    EXPECT_EQ(folder_files(), (std::vector<std::string>{"Gold.b", "Gold.oc"}));
}

TEST_F(database_test, without_a_valid_root_export_and_import_refuse)
{
    auto& m = add("Imported dielectric function", "Silver");
    // The materials folder still exists. One missing subfolder of the three is enough to make the
    // root invalid.
    fs::remove_all(root / "substrates");
    EXPECT_FALSE(db().database_export_single(list.index_of(&m), "DF of"));
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::no_database_text});
    host().clear_messages();
    list.Import1Click();
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::no_database_text});
    EXPECT_TRUE(folder_files().empty());
    // With an empty path the file name alone would point into the working directory, so that place
    // is checked too.
    EXPECT_FALSE(fs::exists("Silver.oc"));
}

// An import that fails while reading must leave the list as long as it was. Two kinds of damage
// are tried, a description that is too short and an object file that is cut, and then the window
// reads the same folder.
TEST_F(database_test, a_damaged_entry_gives_a_message_and_changes_nothing)
{
    const auto count = list.items.size();
    // A description that ends before its type line.
    std::ofstream(root / "materials" / "Short.oc", std::ios::binary) << "Short\r\n";
    std::ofstream(root / "materials" / "Short.b", std::ios::binary) << "xx";
    EXPECT_FALSE(list.df_database->database_import(list, "Short"));
    EXPECT_EQ(message_texts(), std::vector<std::string>{"I/O Error during reading Short"});
    EXPECT_EQ(list.items.size(), count);
    // A good description whose object file is cut short.
    auto& m = add("Dielectric function model", "Cut");
    answer_questions("", "");
    ASSERT_TRUE(db().database_export_single(list.index_of(&m), "DF of"));
    const auto path = root / "materials" / "Cut.b";
    // Half of the object file is gone while the description stays whole, so the failure comes
    // after the type is known.
    fs::resize_file(path, fs::file_size(path) / 2);
    host().clear_messages();
    // The first list already holds Cut, so a fresh one does the import.
    Tdf_list other(&main);
    const auto other_count = other.items.size();
    EXPECT_FALSE(other.df_database->database_import(other, "Cut"));
    EXPECT_EQ(message_texts(), std::vector<std::string>{"I/O Error during reading Cut"});
    EXPECT_EQ(other.items.size(), other_count);
    // The window lists nothing it cannot read, with the message; the cut object file gives no preview.
    host().clear_messages();
    db().window->refresh();
    // Short is left out because its description cannot be read. Cut is listed because its
    // description can, and then fails in the preview, which gives the second message. The window
    // names the full path where the import names just the entry.
    EXPECT_EQ(db().window->entries.size(), 1u);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"I/O error during reading " + db().filepath_database() + "Short.oc",
                                                         materials::preview_not_recognized_text}));
}

// Unlike a damaged entry, this one leaves a material behind: the type and name are known from the
// description, so the list grows by one although the import returns false. Callers must not take
// false to mean an unchanged list.
TEST_F(database_test, a_description_without_its_object_file_gives_a_default_material)
{
    // The eight lines are complete and no Bare.b is written beside them.
    std::ofstream(root / "materials" / "Bare.oc", std::ios::binary)
        << "Bare\r\nDielectric function model\r\n 1.00000000000000E+0000\r\n 2.00000000000000E+0000\r\neV\r\nme\r\n1.1.2000\r\nno data\r\n";
    const auto count = list.items.size();
    EXPECT_FALSE(list.df_database->database_import(list, "Bare"));
    ASSERT_EQ(list.items.size(), count + 1);
    EXPECT_EQ(list.material(count)->caption(), "Bare");
    EXPECT_EQ(list.material(count)->type_name, "Dielectric function model");
}

// Editing a comment must touch a single line of a single file. The test compares the whole
// description before and after the edit and looks at the neighbour's comment as well.
TEST_F(database_test, a_comment_edit_rewrites_only_the_comment_of_its_entry)
{
    auto& a = add("Imported dielectric function", "Alpha");
    a.xmin = 1234.5678f;
    answer_questions("me", "old");
    ASSERT_TRUE(db().database_export_single(list.index_of(&a), "DF of"));
    auto& b = add("Imported dielectric function", "Beta");
    answer_questions("me", "other");
    ASSERT_TRUE(db().database_export_single(list.index_of(&b), "DF of"));
    auto& w = *db().window;
    w.refresh();
    ASSERT_EQ(w.entries.size(), 2u);
    // The folder's order is not fixed, so the row is looked up. With two entries the other row is
    // 3 less this one: 3 - 1 = 2 and 3 - 2 = 1.
    const int alpha_row = w.entries[0].name == "Alpha" ? 1 : 2;
    // The cell cuts the number and does not round it: 1234.5678 shows as 1234.5, not 1234.6.
    EXPECT_EQ(w.cell_text(1, alpha_row), "1234.5");
    w.StringGridSelectCell(alpha_row);
    const auto before = lines_of(root / "materials" / "Alpha.oc");
    w.Comment_Memo->set_lines({"new  ", "two lines"});
    w.Comment_Memo->on_change();
    // Moving to the other entry ends the edit, and the file is read after that.
    w.StringGridSelectCell(3 - alpha_row);
    auto after = lines_of(root / "materials" / "Alpha.oc");
    ASSERT_EQ(after.size(), before.size());
    // The comment has one line in the file, so the memo's lines are joined with three blanks. The
    // two blanks after "new" are kept, which makes five. A real line break would shift the lines
    // after it, where mixtures keep their component names.
    EXPECT_EQ(after[7], "new     two lines\r");
    // With the old comment put back, everything else must be equal, including the lower limit,
    // which must keep its full digits and not the shortened text of the cell.
    after[7] = before[7];
    EXPECT_EQ(after, before);
    EXPECT_EQ(lines_of(root / "materials" / "Beta.oc")[7], "other\r");
}

// The preview must take the type of whatever object file it is given, and a file it cannot
// recognise must leave the last good preview in place.
TEST_F(database_test, the_preview_takes_every_kind_and_refuses_other_files)
{
    auto& m = add("KKR dielectric function (II)", "Shifted");
    m.set_range(32, framework::spectral_units::wavenumber, 100, 200);
    answer_questions("", "");
    ASSERT_TRUE(db().database_export_single(list.index_of(&m), "DF of"));
    auto& w = *db().window;
    w.refresh();
    EXPECT_TRUE(message_texts().empty());
    // The folder has one entry, so the refresh alone selects and previews it. Its 32 points show
    // that the data came from the file.
    EXPECT_EQ(w.preview->data.no_points(), 32);
    EXPECT_EQ(w.type_label->caption(), "KKR dielectric function (II)");
    const auto other = root / "materials" / "other.b";
    // Long enough to be read as a file with contents, but with no object in it.
    std::ofstream(other, std::ios::binary) << std::string(64, 'z');
    w.preview_file(other.string());
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::preview_not_recognized_text});
    // Still the 32 points of the entry shown before.
    EXPECT_EQ(w.preview->data.no_points(), 32);
}

// Importing a mixture imports its components, so entries that name each other would never come to
// an end. The import has to notice a name that is already being imported, report it and leave the
// list unchanged.
TEST_F(database_test, a_mixture_entry_that_names_itself_is_refused)
{
    // The lines at indexes 8 and 9 name the matrix and the particle. Here the matrix is the
    // mixture itself.
    std::ofstream(root / "materials" / "Loop.oc", std::ios::binary)
        << "Loop\r\nBruggeman model\r\n 1.00000000000000E+0000\r\n 2.00000000000000E+0000\r\neV\r\nme\r\n1.1.2000\r\n\r\nLoop\r\nVacuum\r\n";
    // And through another entry.
    std::ofstream(root / "materials" / "Outer.oc", std::ios::binary)
        << "Outer\r\nLooyenga model\r\n 1.00000000000000E+0000\r\n 2.00000000000000E+0000\r\neV\r\nme\r\n1.1.2000\r\n\r\nInner\r\nVacuum\r\n";
    std::ofstream(root / "materials" / "Inner.oc", std::ios::binary)
        << "Inner\r\nBruggeman model\r\n 1.00000000000000E+0000\r\n 2.00000000000000E+0000\r\neV\r\nme\r\n1.1.2000\r\n\r\nVacuum\r\nOuter\r\n";
    const auto count = list.items.size();
    // Outer needs Inner, and Inner needs Outer, which is still being imported. The circle closes
    // in Inner, so the message names Inner although the import began with Outer.
    for (const std::string name : {"Loop", "Outer"}) {
        host().clear_messages();
        EXPECT_FALSE(list.df_database->database_import(list, name));
        EXPECT_EQ(list.items.size(), count) << name;
        const auto texts = message_texts();
        // The message is searched for among the texts, so the outer import may add messages of its
        // own.
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "The mixture " + std::string(name == "Loop" ? "Loop" : "Inner") +
                                " names itself as a component and is not imported!"),
                  texts.end())
            << name;
    }
}

// A mixture is of no use without its components, so its export must also write those the folder
// lacks, and its import must fetch them and bind them again.
TEST_F(database_test, every_mixture_kind_goes_out_with_its_components_and_comes_back_bound)
{
    auto& host_df = add("Dielectric function model", "Host");
    // Guest is exported beforehand and Host is not, so the first mixture meets one component that
    // is present and one that is missing.
    auto& guest = add("Imported dielectric function", "Guest");
    answer_questions("", "");
    ASSERT_TRUE(db().database_export_single(list.index_of(&guest), "DF of"));
    for (const std::string type : {"Bruggeman model", "Maxwell-Garnett model", "Looyenga model", "Bergman representation"}) {
        // Five letters of the type keep the names apart, as in "Mix Brugg" and "Mix Maxwe". A
        // repeated name would be refused as taken.
        const std::string name = "Mix " + type.substr(0, 5);
        auto& mix = dynamic_cast<materials::Tgeneric_mix_df&>(add(type, name));
        // The components are given as indexes into the list. update_after_loading turns them into
        // the bound materials that components_set checks.
        mix.matrix_index = list.index_of(&host_df);
        mix.particle_index = list.index_of(&guest);
        mix.update_after_loading();
        ASSERT_TRUE(mix.components_set()) << type;
        host().clear_messages();
        // Author and comment for up to two materials: Host, which is missing in the first round,
        // and the mixture.
        for (int i = 0; i < 4; ++i) host().script_text("");
        list.df_database->database_export(mix);
        EXPECT_TRUE(db().df_in_database("Host"));
        ASSERT_TRUE(db().df_in_database(name)) << type;
        const auto lines = lines_of(root / "materials" / (name + ".oc"));
        // The usual eight lines and the two component names, matrix first.
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[1], type + "\r");
        EXPECT_EQ(lines[8], "Host\r");
        EXPECT_EQ(lines[9], "Guest\r");

        Tdf_list other(&main);
        host().clear_messages();
        ASSERT_TRUE(other.df_database->database_import(other, name)) << type;
        // The components are imported into the same list, so the mixture is found by its name and
        // not by its position.
        auto& back = dynamic_cast<materials::Tgeneric_mix_df&>(*other.pointer_to_df(name));
        EXPECT_EQ(back.type_name, type);
        ASSERT_TRUE(back.components_set()) << type;
        EXPECT_EQ(back.para()->matrix_df->caption(), "Host");
        EXPECT_EQ(back.para()->particle_df->caption(), "Guest");
        EXPECT_TRUE(message_texts().empty()) << type;
    }
}

} // namespace
