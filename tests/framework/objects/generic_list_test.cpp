/*
 * Exercises a list of object windows: its stored record, the creation of items by type name, and
 * the moving, deleting, editing, painting and reporting of items through its grid. Row 0 of the
 * grid holds the titles and row r shows item r - 1, so tests select a row before they call a list
 * command. The fixture fills lists through new_item() and turns them into bytes, which tests
 * measure or damage and then load, often into a second list. Before a direct load_config() the
 * global read_version has to be set to the version the bytes were written with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/objects/generic_list.h"
#include "framework/objects/stream_strings.h"
#include "framework/text/colors.h"
#include "object_fixture.h"
#include "platform/recording_canvas.h"
#include "platform/user_input.h"

namespace {

using framework::Tgeneric_list;
using framework::Tgeneric_zento_object;
using zento_test::object_test;

/// An item with a field of its own behind the object record, so that a reader out of step shows.
class test_item : public Tgeneric_zento_object
{
  public:
    // `destroyed` is optional and not owned; where given, it must outlive the item, because the
    // destructor writes to it.
    explicit test_item(platform::form* owner, bool* destroyed = nullptr)
        : Tgeneric_zento_object(owner), destroyed_(destroyed)
    {
        // Equals the name registered in test_list::factory(). The list stores this name ahead of
        // the item's record and uses it on loading to create the right class.
        type_name = "Test item";
    }
    ~test_item() override
    {
        if (destroyed_) *destroyed_ = true;
    }
    void store_config(platform::config_stream& s) override
    {
        // The base record goes first and the payload behind it; load_config() has to read in the
        // same order or every later item in the stream is shifted.
        Tgeneric_zento_object::store_config(s);
        s.write_int32(payload);
    }
    void load_config(platform::config_stream& s) override
    {
        Tgeneric_zento_object::load_config(s);
        payload = s.read_int32();
    }
    bool delete_ok(const framework::list_object*) override
    {
        // Counts the calls as well as answering, so that a test can see whether an item was asked
        // at all after another one refused.
        ++asked;
        return allow;
    }
    std::int32_t payload = 0;
    bool allow = true;
    int asked = 0;

  private:
    bool* destroyed_;
};

/// An item of another class, with no level of its own behind the object record.
class other_item : public Tgeneric_zento_object
{
  public:
    explicit other_item(platform::form* owner) : Tgeneric_zento_object(owner) { type_name = "Other item"; }
};

// A list with a factory of its own, so the two test classes need no entry in the table that plain
// lists share. The accessors cast stored items back to their classes.
class test_list : public Tgeneric_list
{
  public:
    using Tgeneric_list::Tgeneric_list;
    const framework::list_item_factory& factory() const override
    {
        // Built on the first call and then shared by every test_list; the items differ only in the
        // owner handed to the creating function.
        static const framework::list_item_factory table = [] {
            framework::list_item_factory t;
            t.add("Test item", [](Tgeneric_list& owner) { return std::make_unique<test_item>(&owner); });
            t.add("Other item", [](Tgeneric_list& owner) { return std::make_unique<other_item>(&owner); });
            return t;
        }();
        return table;
    }
    // Throws on an index out of range and also on an item of another class, so a mixed list has to
    // be read through window().
    test_item& item(int i) { return dynamic_cast<test_item&>(*items.at(static_cast<std::size_t>(i))); }
    Tgeneric_zento_object& window(int i)
    {
        return dynamic_cast<Tgeneric_zento_object&>(*items.at(static_cast<std::size_t>(i)));
    }
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const auto& i : items)
            out.push_back(dynamic_cast<Tgeneric_zento_object&>(*i).caption());
        return out;
    }
    std::vector<std::string> types() const
    {
        std::vector<std::string> out;
        for (const auto& i : items)
            out.push_back(dynamic_cast<Tgeneric_zento_object&>(*i).type_name);
        return out;
    }
};

// Supplies a list owned by `main` and helpers to fill and store lists. A second list in a test is
// given the same owner, so both ask the same main window before a deletion.
class list_test : public object_test
{
  protected:
    /// A list owned by the main window holding items named by `names`, appended in order.
    void fill(test_list& list, const std::vector<std::string>& names)
    {
        for (const auto& n : names) {
            // A row past the items: the new item is appended.
            list.grid->set_row_count(list.item_count() + 2);
            // The row count is raised first so that this row exists. With two items the grid gets
            // four rows and row 3, the first without an item, is selected.
            list.grid->set_row(list.item_count() + 1);
            const int before = list.item_count();
            list.new_item("Test item");
            ASSERT_EQ(list.item_count(), before + 1);
            auto& added = list.item(list.item_count() - 1);
            added.set_caption(n);
            // The payload is the length of the name, so a test can predict it: "second" gives 6.
            added.payload = static_cast<std::int32_t>(n.size());
        }
        // Takes away the spare row again: one title row plus one per item, but at least two rows.
        list.grid->set_row_count(std::max(2, list.item_count() + 1));
    }
    std::vector<std::uint8_t> list_bytes(test_list& list, float version = framework::program_version)
    {
        // The guard lives until the return, so the chosen version covers the whole of
        // store_config().
        framework::scoped_write_version v(version);
        platform::config_stream s;
        list.store_config(s);
        return s.bytes();
    }
    test_list list{&main};
};

// ---- records ----

TEST_F(list_test, empty_list_stores_record_widths_and_a_zero_count)
{
    const auto bytes = list_bytes(list);
    // An object record of 147 bytes, three column widths of 4 bytes each and a count of 2 bytes:
    // 161 in all.
    ASSERT_EQ(bytes.size(), 147u + 3 * 4 + 2);
    EXPECT_EQ(bytes[147], 20);
    EXPECT_EQ(bytes[151], 117);
    // 281 does not fit in one byte: it is stored low byte first as 25 and 1, and 25 + 256 = 281.
    EXPECT_EQ(bytes[155] | bytes[156] << 8, 281);
    EXPECT_EQ(bytes[159], 0);
    EXPECT_EQ(bytes[160], 0);

    test_list back(&main);
    // Starts with an item, so an empty result shows that loading drops what the list held before.
    fill(back, {"old"});
    framework::read_version = framework::program_version;
    platform::config_stream s(bytes);
    back.load_config(s);
    EXPECT_TRUE(back.items.empty());
    EXPECT_EQ(back.grid->row_count(), 2);
    EXPECT_EQ(back.grid->fixed_rows(), 1);
    EXPECT_TRUE(s.at_end());
}

TEST_F(list_test, below_2_13_no_widths_are_stored_and_the_reader_keeps_its_own)
{
    // The writer's width of 99 differs from the reader's 55, so a width that slipped into the
    // stream or was reset on loading would show.
    list.grid->set_col_width(2, 99);
    fill(list, {"one"});
    const auto bytes = list_bytes(list, 2.12f);
    // The object record is 4 bytes shorter than the current 147 and the 12 bytes of widths are
    // gone. Behind the count come 31 bytes for the type name, the item's own 143 and its payload
    // of 4.
    EXPECT_EQ(bytes.size(), 143u + 2 + 31 + 143 + 4);

    test_list back(&main);
    back.grid->set_col_width(2, 55);
    framework::read_version = 2.12f;
    platform::config_stream s(bytes);
    back.load_config(s);
    EXPECT_EQ(back.grid->col_width(2), 55);
    EXPECT_EQ(back.captions(), std::vector<std::string>{"one"});
    EXPECT_TRUE(s.at_end());
}

TEST_F(list_test, damaged_column_widths_load_and_the_grid_still_paints_and_takes_clicks)
{
    fill(list, {"one"});
    auto bytes = list_bytes(list);
    for (std::size_t at : {147u, 151u, 155u}) // the three widths behind the object record
        for (std::size_t k = 0; k < 4; ++k)
            bytes[at + k] = k == 3 ? 0x7F : 0xFF;

    test_list back(&main);
    framework::read_version = framework::program_version;
    platform::config_stream s(bytes);
    back.load_config(s);
    EXPECT_EQ(back.captions(), std::vector<std::string>{"one"});
    back.grid->set_bounds(0, 0, 500, 200);
    platform::recording_canvas canvas({500, 200});
    back.grid->paint(canvas);
    int c = -1;
    int r = -1;
    // Column 0 alone is now wider than the window, so a click at x = 400 still falls into it.
    EXPECT_TRUE(back.grid->mouse_to_cell({400, 20}, c, r));
    EXPECT_EQ(c, 0);
    EXPECT_EQ(back.grid->cell_rect(2, 1), platform::rect{}) << "far beyond the window";
}

TEST_F(list_test, items_read_back_in_stream_order_whatever_row_was_selected)
{
    fill(list, {"first", "second", "third"});
    list.grid->set_col_width(1, 150);
    const auto bytes = list_bytes(list);

    test_list back(&main);
    // More items than the stream holds, and a selected row in their midst. As new_item() inserts
    // before the selected item, a load that relied on the selection could change the order.
    fill(back, {"x", "y", "z", "w"});
    back.grid->set_row(2);
    framework::read_version = framework::program_version;
    platform::config_stream s(bytes);
    back.load_config(s);
    EXPECT_EQ(back.captions(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(back.item(1).payload, 6);
    EXPECT_EQ(back.grid->col_width(1), 150);
    EXPECT_EQ(back.grid->row_count(), 4);
    EXPECT_EQ(back.grid->fixed_rows(), 1);
    EXPECT_TRUE(s.at_end());
    // The new items belong to the list that loaded them, not to the one that wrote them.
    for (const auto& i : back.items)
        EXPECT_EQ(dynamic_cast<Tgeneric_zento_object&>(*i).owner(), &back);
}

TEST_F(list_test, unknown_type_name_warns_once_and_ends_the_load)
{
    fill(list, {"kept", "lost", "never"});
    auto bytes = list_bytes(list);
    // Rename the second item's type: list record 159 bytes, first item 31 + 151.
    const std::size_t second = 159 + 31 + 151 + 2;
    ASSERT_EQ(
        std::string(bytes.begin() + static_cast<long>(second), bytes.begin() + static_cast<long>(second) + 9),
        "Test item");
    // Turns the name into "Best item", which no factory entry matches. The class decides how long
    // the record behind the name is, so the third item cannot be reached either and the load ends
    // with an exception.
    bytes[second] = 'B';

    test_list back(&main);
    framework::read_version = framework::program_version;
    platform::config_stream s(bytes);
    EXPECT_THROW(back.load_config(s), platform::stream_error);
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Warning: Object of type Best item could not be created!"});
    EXPECT_EQ(back.captions(), std::vector<std::string>{"kept"});
}

TEST_F(list_test, unknown_type_in_an_opened_file_shows_the_warning_then_the_error)
{
    fill(list, {"kept", "lost"});
    const std::string file =
        (std::filesystem::temp_directory_path() / "zento_list_unknown_type.z98").string();
    {
        platform::config_stream s;
        // A file begins with the version as a 4-byte float, ahead of the list record; this is the
        // 4 in the offset used below.
        s.write_float32(framework::write_version);
        list.store_config(s);
        auto bytes = s.bytes();
        bytes[4 + 161 + 31 + 151] = 'X'; // the second type name
        platform::config_stream(bytes).save_to_file(file);
    }
    test_list back(&main);
    fill(back, {"open"});
    // Queues the file name as the answer to the open dialog that the menu click brings up.
    host().script_text(file);
    ASSERT_TRUE(platform::click_menu(back, "File/Open..."));
    std::filesystem::remove(file);
    const auto texts = message_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Warning: Object of type Xest item could not be created!");
    EXPECT_NE(texts[1].find("Xest item"), std::string::npos) << texts[1];
    // A file that did not load whole leaves the window's list as it was before the Open.
    EXPECT_EQ(back.captions(), std::vector<std::string>{"open"});
}

TEST_F(list_test, load_that_ends_early_keeps_what_was_read)
{
    fill(list, {"a", "b"});
    auto bytes = list_bytes(list);
    // Cuts the payload of the second item and the last 6 bytes of its object record. The item is
    // already in the list when reading fails, so it still counts.
    bytes.resize(bytes.size() - 10);
    framework::read_version = framework::program_version;
    platform::config_stream s(bytes);
    EXPECT_THROW(list.load_config(s), platform::stream_error);
    EXPECT_EQ(list.item_count(), 2) << "the second item was created, its record cut";
    EXPECT_EQ(list.item(0).caption(), "a");
}

TEST_F(list_test, load_that_fails_part_way_keeps_the_title_row_over_the_items_read)
{
    // List record 161 bytes with the count, then 182 bytes per item.
    const auto item_at = [](std::size_t i) { return 161 + 182 * i; };
    // `rows` is the title row plus the items kept, with a minimum of two: no item still gives 2,
    // two items give 3.
    const struct
    {
        const char* name;
        std::size_t damaged; // the byte set to 'X'; 0: the stream is cut inside the second item instead
        std::vector<std::string> kept;
        int rows;
    } cases[] = {
        {"first type unknown", item_at(0), {}, 2},
        {"third type unknown", item_at(2), {"a", "b"}, 3},
        {"second record cut", 0, {"a", "b"}, 3},
    };
    fill(list, {"a", "b", "c"});
    const auto bytes = list_bytes(list);
    for (const auto& c : cases) {
        auto damaged = bytes;
        if (c.damaged)
            damaged[c.damaged] = 'X';
        else
            damaged.resize(item_at(2) - 2);
        // Starts with another item, so `kept` also shows that the old contents are gone although
        // the load failed.
        test_list back(&main);
        fill(back, {"old"});
        framework::read_version = framework::program_version;
        platform::config_stream s(damaged);
        EXPECT_THROW(back.load_config(s), platform::stream_error) << c.name;
        EXPECT_EQ(back.captions(), c.kept) << c.name;
        EXPECT_EQ(back.grid->row_count(), c.rows) << c.name;
        EXPECT_EQ(back.grid->fixed_rows(), 1) << c.name;
        // Grid row r has to show item r - 1, so the rows must match the items read before the
        // failure.
        for (int r = 1; r <= static_cast<int>(c.kept.size()); ++r)
            EXPECT_EQ(back.cell_name(r, 1), c.kept[static_cast<std::size_t>(r - 1)]) << c.name;
        host().clear_messages();
    }
}

TEST_F(list_test, object_file_of_another_class_is_refused_and_the_list_saves_as_before)
{
    fill(list, {"a", "b"});
    // fill() creates only "Test item", so the third item is appended here in the same way: a spare
    // row, selected, and then new_item().
    list.grid->set_row_count(list.item_count() + 2);
    list.grid->set_row(list.item_count() + 1);
    list.new_item("Other item");
    list.window(2).set_caption("c");
    const std::string file =
        (std::filesystem::temp_directory_path() / "zento_list_foreign_object.z98").string();
    // Indices into the list: one window writes its file and a window of the other class opens it.
    // Both directions are tried, since only one of the classes has a payload behind the object
    // record.
    const struct
    {
        int written_by;
        int opened_in;
        const char* message;
    } cases[] = {
        {2, 0,
         "Error: The file holds an object of type Other item, not of type Test item! Nothing was loaded."},
        {1, 2,
         "Error: The file holds an object of type Test item, not of type Other item! Nothing was loaded."},
    };
    for (const auto& c : cases) {
        const auto list_before = list_bytes(list);
        auto& target = list.window(c.opened_in);
        platform::config_stream record;
        // A copy of the target's record from before the attempt, compared afterwards byte by byte.
        target.store_config(record);
        list.window(c.written_by).SaveDialog1.file_name = file;
        list.window(c.written_by).save_configuration();

        // Drops whatever saving reported, so that the refusal has to be the only message left.
        host().clear_messages();
        host().script_text(file);
        ASSERT_TRUE(platform::click_menu(target, "File/Open..."));
        EXPECT_EQ(message_texts(), std::vector<std::string>{c.message});
        platform::config_stream after;
        target.store_config(after);
        EXPECT_EQ(after.bytes(), record.bytes()) << "the object stays as it was";

        // Equal bytes and a successful reload show that each item is still stored under the type
        // name that fits its class; a wrong name would make a later load create the wrong class.
        const auto list_after = list_bytes(list);
        EXPECT_EQ(list_after, list_before);
        test_list back(&main);
        framework::read_version = framework::program_version;
        platform::config_stream s(list_after);
        back.load_config(s);
        EXPECT_EQ(back.captions(), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(back.types(), (std::vector<std::string>{"Test item", "Test item", "Other item"}));
    }
    std::filesystem::remove(file);
}

TEST_F(list_test, negative_count_reads_no_item)
{
    auto bytes = list_bytes(list);
    // The count is a signed 16-bit number, so two bytes of 0xFF mean -1. It is treated like an
    // empty list, without an exception.
    bytes[159] = 0xFF;
    bytes[160] = 0xFF;
    framework::read_version = framework::program_version;
    platform::config_stream s(bytes);
    list.load_config(s);
    EXPECT_TRUE(list.items.empty());
}

// ---- the factory ----

TEST_F(list_test, base_list_warns_about_types_nobody_registered)
{
    // A plain list has no factory of its own and uses the shared table. Unlike a load, new_item()
    // only warns about an unknown type and returns.
    Tgeneric_list base(&main);
    base.new_item("No such field class");
    EXPECT_TRUE(base.items.empty());
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Warning: Object of type No such field class could not be created!"});
    EXPECT_EQ(base.Type_selection->items(),
              (std::vector<std::string>{"Field of (x,y)-data", "Field of complex numbers",
                                        "Single data column field"}));
}

TEST_F(list_test, registered_type_is_created_from_the_type_selection)
{
    // The entry goes into the table shared by plain lists, and nothing here takes it out again.
    framework::base_list_factory().add("Base test item", [](Tgeneric_list& owner) {
        auto item = std::make_unique<test_item>(&owner);
        // The constructor set "Test item"; the name has to match the registered one, or a stored
        // list would name a type this table does not create.
        item->type_name = "Base test item";
        return item;
    });
    Tgeneric_list base(&main);
    base.show();
    // New takes its type from the current entry of the selection, so the entry has to be picked
    // before the menu click.
    base.Type_selection->set_items({"Base test item"});
    ASSERT_TRUE(platform::pick_item(*base.Type_selection, 0));
    ASSERT_TRUE(platform::click_menu(base, "New"));
    ASSERT_EQ(base.items.size(), 1u);
    EXPECT_EQ(base.cell_name(1, 1), "Dummy name");
    EXPECT_EQ(base.cell_name(1, 2), "Base test item");
    EXPECT_EQ(base.window_at_row(1)->owner(), &base);
}

TEST_F(list_test, new_item_goes_before_the_selected_item_or_at_the_end)
{
    // Selected row r stands for item r - 1, and the new item takes that place: with row 2 selected
    // it becomes the second item, ahead of "b".
    const struct
    {
        int selected_row;
        std::vector<std::string> expected;
    } cases[] = {
        {2, {"a", "Dummy name", "b", "c"}},
        {1, {"Dummy name", "a", "b", "c"}},
        {3, {"a", "b", "Dummy name", "c"}},
        {4, {"a", "b", "c", "Dummy name"}}, // past the items: appended
    };
    for (const auto& c : cases) {
        test_list l(&main);
        fill(l, {"a", "b", "c"});
        // fill() leaves four rows for three items; the fifth makes row 4, past the items,
        // selectable.
        l.grid->set_row_count(5);
        l.grid->set_row(c.selected_row);
        l.new_item("Test item");
        EXPECT_EQ(l.captions(), c.expected) << c.selected_row;
        EXPECT_GE(l.grid->row_count(), l.item_count() + 1);
    }
}

TEST_F(list_test, grid_grows_with_the_items)
{
    // Without items one blank row stays under the titles. The first item uses it, so the count
    // remains 2, and three items need 4.
    EXPECT_EQ(list.grid->row_count(), 2);
    fill(list, {"a"});
    EXPECT_EQ(list.grid->row_count(), 2);
    fill(list, {"b", "c"});
    EXPECT_EQ(list.grid->row_count(), 4);
}

// ---- moving ----

TEST_F(list_test, moves_swap_with_the_neighbour_and_do_nothing_at_the_ends)
{
    // The selection follows the item that moved: "b" in row 2 goes up to row 1 and row 1 is
    // selected. At either end order and selection stay as they are.
    const struct
    {
        int row;
        bool up;
        std::vector<std::string> expected;
        int selected_after;
    } cases[] = {
        {2, true, {"b", "a", "c"}, 1},  {3, true, {"a", "c", "b"}, 2},  {1, true, {"a", "b", "c"}, 1},
        {1, false, {"b", "a", "c"}, 2}, {2, false, {"a", "c", "b"}, 3}, {3, false, {"a", "b", "c"}, 3},
    };
    for (const auto& c : cases) {
        test_list l(&main);
        fill(l, {"a", "b", "c"});
        l.grid->set_row(c.row);
        c.up ? l.UpClick() : l.DownClick();
        EXPECT_EQ(l.captions(), c.expected) << c.row << (c.up ? " up" : " down");
        EXPECT_EQ(l.selected_row(), c.selected_after) << c.row << (c.up ? " up" : " down");
    }
}

// ---- deleting ----

TEST_F(list_test, deletion_asks_the_main_window_and_refusal_keeps_the_item)
{
    fill(list, {"a", "b"});
    // The main window holds the veto. It is asked about the object itself, so the pointer it
    // recorded must be that of the item in row 2.
    main.allow = false;
    list.grid->set_row(2);
    list.DeleteClick();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Object could not be deleted!"});
    EXPECT_EQ(list.captions(), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(main.asked.size(), 1u);
    EXPECT_EQ(main.asked[0], list.items[1].get());
}

TEST_F(list_test, deleted_window_goes_once_pending_messages_ran)
{
    bool destroyed = false;
    fill(list, {"a"});
    // Added straight to `items`, because the factory has no way to pass on the `destroyed` flag;
    // the grid rows therefore have to be set by hand.
    list.items.push_back(std::make_unique<test_item>(&list, &destroyed));
    list.grid->set_row_count(3);
    list.grid->set_row(2);
    list.delete_item();
    EXPECT_EQ(list.captions(), std::vector<std::string>{"a"});
    EXPECT_EQ(list.grid->row_count(), 2);
    // The item has left the list and the grid, but its window lives until the pending messages are
    // processed. A pointer to it must not be used after that point.
    EXPECT_FALSE(destroyed);
    host().process_messages();
    EXPECT_TRUE(destroyed);

    list.grid->set_row(1);
    list.delete_item_no_question();
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(list.grid->row_count(), 2) << "never below two rows";
    // Still the one question from delete_item(); delete_item_no_question() removed "a" without
    // asking.
    EXPECT_EQ(main.asked.size(), 1u);
}

TEST_F(list_test, deleting_without_an_item_row_selected_does_nothing)
{
    // Row 1 exists even in an empty list, as the blank row under the titles, so a selected row
    // does not prove that there is an item.
    list.grid->set_row(1);
    list.delete_item();
    EXPECT_TRUE(main.asked.empty());
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(list_test, delete_ok_asks_every_item_even_after_a_refusal)
{
    fill(list, {"a", "b", "c"});
    // The first item refuses, yet the other two must be asked too: the answers are combined
    // without stopping at the first refusal.
    list.item(0).allow = false;
    Tgeneric_zento_object victim;
    EXPECT_FALSE(list.delete_ok(&victim));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.item(i).asked, 1) << i;
    test_list empty(&main);
    // With nobody to object, an empty list agrees.
    EXPECT_TRUE(empty.delete_ok(&victim));
}

TEST_F(list_test, clear_releases_every_item_and_empties_the_list)
{
    fill(list, {"a", "b", "c"});
    list.clear();
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(list.grid->row_count(), 2);
}

// ---- editing in the grid ----

TEST_F(list_test, renaming_in_the_grid_changes_only_the_name_column)
{
    fill(list, {"a", "b"});
    list.show();
    // Cells are addressed by column and then row here: column 1 of row 2 is the name of the second
    // item.
    ASSERT_TRUE(platform::edit_cell(*list.grid, 1, 2, "renamed"));
    EXPECT_EQ(list.item(1).caption(), "renamed");
    // The grid accepts the typing in the type column, but the text must reach neither the type
    // name nor the caption.
    ASSERT_TRUE(platform::edit_cell(*list.grid, 2, 1, "Other type"));
    EXPECT_EQ(list.item(0).type_name, "Test item");
    EXPECT_EQ(list.item(0).caption(), "a");
}

TEST_F(list_test, colour_dialog_sets_the_colour_and_cancel_keeps_it)
{
    fill(list, {"a"});
    list.grid->set_cell(1, 1);
    host().script_cancel();
    list.ColorClick();
    // The dialog works with a plain RGB value, while the object holds a system colour. Cancelling
    // must not replace the system colour by the RGB value it currently resolves to.
    EXPECT_EQ(list.item(0).object_color, framework::button_face_color) << "kept as the system colour";
    const framework::rgb_bytes face = framework::color_to_rgb_bytes(framework::button_face_color);
    ASSERT_FALSE(host().dialogs().empty());
    EXPECT_EQ(host().dialogs().back().value,
              platform::color_text(platform::rgb(face.red, face.green, face.blue)))
        << "the dialog starts from the colour the cell shows";
    host().script_color(0x0000FF00);
    ASSERT_TRUE(platform::click_menu(list, "Color"));
    EXPECT_EQ(list.item(0).object_color, 0x0000FF00u);
    // Only the name column takes the object's colour; the type column of the same row keeps the
    // button face.
    EXPECT_EQ(list.cell_color(1, 1), 0x0000FF00u);
    EXPECT_EQ(list.cell_color(2, 1), framework::button_face_color);
}

TEST_F(list_test, right_click_on_an_item_row_selects_and_shows_it)
{
    fill(list, {"a", "b"});
    list.show();
    ASSERT_TRUE(
        platform::mouse_down_on_cell(*list.grid, platform::mouse_button::right, platform::ss::none, 1, 2));
    EXPECT_EQ(list.selected_row(), 2);
    EXPECT_TRUE(list.item(1).visible());
    EXPECT_FALSE(list.item(0).visible());
}

TEST_F(list_test, list_window_has_its_buttons_and_hides_the_printer_buttons)
{
    EXPECT_FALSE(list.printerbutton->visible());
    EXPECT_FALSE(list.printersetupbutton->visible());
    // The buttons are found by their hint among the children of the bar, so renaming a hint breaks
    // this check even if the button still works.
    for (const char* hint : {"Create new object", "Edit selected object", "Delete selected object",
                             "Move selected object up", "Move selected object down"}) {
        bool found = false;
        for (const auto& c : list.button_bar->children())
            found = found || c->hint == hint;
        EXPECT_TRUE(found) << hint;
    }
    for (const char* item : {"New", "Edit", "Delete", "Color"})
        EXPECT_NE(list.menu().find(item), nullptr) << item;
    EXPECT_EQ(list.OpenDialog1.filter, "Zento 98 object|*.z98|All files|*.*");
    EXPECT_EQ(list.grid->col_count(), 3);
    EXPECT_EQ(list.grid->row_height(1), 17);
    EXPECT_TRUE(list.grid->has_option(platform::grid_option::editing));
}

TEST_F(list_test, grid_cells_show_titles_row_numbers_names_and_types)
{
    fill(list, {"Gold"});
    list.grid->set_bounds(0, 0, 500, 200);
    platform::recording_canvas canvas({500, 200});
    list.grid->paint(canvas);
    const auto texts = canvas.texts();
    // The row number is padded to three characters, hence the two blanks before the 1.
    for (const char* t : {"Name", "Type", "  1", "Gold", "Test item"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // Row 3 lies past the only item and column 3 past the last column, which is 2; both give an
    // empty text instead of failing.
    EXPECT_EQ(list.row_name(3), "");
    EXPECT_EQ(list.column_name(3), "");
}

namespace {

// Adds up the differences of the three 8-bit channels: 0 for equal colours, 765 between black and
// white.
int channel_distance(platform::color a, platform::color b)
{
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
    return sum;
}

// Expects one leading character and then six hex digits with red first, as in "#FF8000", which
// gives 255, 128 and 0.
platform::color parse_colour(const std::string& hex)
{
    const unsigned v = std::stoul(hex.substr(1), nullptr, 16);
    return platform::rgb(int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff));
}

/// Replays the recorded calls for one cell: the background it ends with (fills and inversions of that
/// rectangle) and the colour its last text was written in.
struct shown_cell
{
    platform::color background = 0;
    platform::color text = 0;
    // Tells a text that was never drawn from one drawn in black, since both leave `text` at 0.
    bool text_written = false;
};

shown_cell replay(const platform::recording_canvas& canvas, const platform::rect& r, const std::string& text)
{
    // The rectangle as it appears in the log, with a blank before each number. Only calls for
    // exactly this rectangle count, so a fill of a larger area is not seen as this cell's
    // background.
    const std::string box = " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                            std::to_string(r.right) + " " + std::to_string(r.bottom);
    shown_cell out;
    platform::color text_colour = 0;
    for (const std::string& line : canvas.log()) {
        if (line.rfind("text_color ", 0) == 0) {
            // The colour stays in force for later text calls, so it is remembered here and taken
            // over only when the wanted text is written.
            text_colour = parse_colour(line.substr(11));
        } else if (line.rfind("fill_rect" + box + " ", 0) == 0) {
            out.background = parse_colour(line.substr(line.rfind(' ') + 1));
        } else if (line == "invert_rect" + box) {
            // Inverting subtracts each channel from 255, so no channel borrows from the next;
            // inverting twice gives the first colour back.
            out.background = platform::rgb(255, 255, 255) - out.background;
        } else if (line.rfind("text_out ", 0) == 0 && line.size() > text.size() &&
                   line.compare(line.size() - text.size(), text.size(), text) == 0) {
            // A log line matches if it ends with the text, wherever it was drawn. A later match
            // overwrites an earlier one, so the last drawing counts.
            out.text = text_colour;
            out.text_written = true;
        }
    }
    return out;
}

} // namespace

// A selected name cell must stay readable whether or not the grid has the focus: the text written last
// differs clearly from the background the cell ends with.
TEST_F(list_test, selected_cell_text_stands_out_from_its_background)
{
    fill(list, {"Gold"});
    list.grid->set_bounds(0, 0, 500, 200);
    // The name cell is painted once without and once with the focus, because a selected cell may
    // be drawn differently in the two states.
    for (const bool focused : {false, true}) {
        list.grid->set_cell(1, 1);
        if (focused)
            list.grid->set_focus();
        else
            list.set_active_control(nullptr);
        ASSERT_EQ(list.grid->focused(), focused);
        platform::recording_canvas canvas({500, 200});
        list.grid->paint(canvas);
        const shown_cell cell = replay(canvas, list.grid->cell_rect(1, 1), "Gold");
        ASSERT_TRUE(cell.text_written) << focused;
        // 384 is just over half of the possible 765, an average difference of 128 per channel.
        EXPECT_GE(channel_distance(cell.text, cell.background), 3 * 128)
            << "focused " << focused << ": text " << platform::color_text(cell.text) << " on "
            << platform::color_text(cell.background);
    }
}

// ---- report ----

TEST_F(list_test, report_writes_the_grid_into_a_sheet_named_like_the_list)
{
    // The caption serves both as the name of the sheet and as the heading in its first cell.
    list.set_caption("Materials");
    fill(list, {"Gold", "Silver"});
    list.write_report(workbook_window, 1);
    auto& book = workbook_window;
    ASSERT_TRUE(book.select_sheet("Materials"));
    const auto& s = book.book().current();
    EXPECT_EQ(s.text(1, 1), "Materials");
    EXPECT_FALSE(s.text(1, 5).empty());
    // The grid starts in sheet row 3, shifted by one column: grid column 0 with the row numbers
    // becomes sheet column 1, and item i lands in row 4 + i.
    EXPECT_EQ(s.text(3, 2), "Name");
    EXPECT_EQ(s.text(3, 3), "Type");
    EXPECT_EQ(s.text(4, 1), "  1");
    EXPECT_EQ(s.text(5, 1), "  2");
    EXPECT_EQ(s.text(4, 2), "Gold");
    EXPECT_EQ(s.text(5, 3), "Test item");
    EXPECT_EQ(s.last_row(), 5) << "existing rows only";
    // Column 5 is reached only by the entry in the heading row; the grid itself ends at column 3.
    EXPECT_EQ(s.last_col(), 5);
    EXPECT_EQ(s.text(3, 4), "") << "existing columns only";

    // A second report replaces the first.
    list.items.pop_back();
    // Removing from `items` directly does not touch the grid, so the row count is adjusted here to
    // the title row plus one item.
    list.grid->set_row_count(2);
    list.write_report(workbook_window, 1);
    ASSERT_TRUE(book.select_sheet("Materials"));
    // One item ends in row 4. A 5 here would mean that the row of "Silver" survived from the first
    // report.
    EXPECT_EQ(book.book().current().last_row(), 4);
}

} // namespace
