// The material list: the vacuum, lookups by name, requests, deletion through the main window, the
// recalculation of all materials and the drag of a material.
#include "materials/database/material_database.h"
#include "materials/list/df_list.h"
#include "materials/list/vacuum.h"
#include "materials/material_fixture.h"
#include "materials/model/df_model.h"
#include "platform/user_input.h"

namespace {

using materials::Tdf_list;

/// A main window that asks the material list, as the real one does, and records what it is told
/// about deletions.
class recording_main : public zento_test::fake_main_window
{
  public:
    bool delete_ok(const framework::list_object* object) override
    {
        // The base is asked first and its answer kept, so it sees each request even when the list
        // refuses. The list is asked in any case too, and deletion needs the consent of both.
        // Without a list the base decides alone.
        const bool allowed = fake_main_window::delete_ok(object);
        return (!materials || materials->delete_ok(object)) && allowed;
    }
    void objects_deleted(std::span<const framework::list_object* const> objects) override
    {
        // Each report replaces the one before. The pointers are kept for comparing addresses only,
        // since the objects may be gone by the time a test looks at them.
        deleted.assign(objects.begin(), objects.end());
    }
    std::vector<const framework::list_object*> deleted;
    Tdf_list* materials = nullptr;
};

class material_list : public zento_test::material_test
{
  protected:
    void SetUp() override
    {
        material_test::SetUp();
        // The base fixture has its own main window, so this one is put in its place after the base
        // set-up. The list pointer follows, which lets deletion requests get back to the list.
        framework::set_main_window(&recording);
        recording.materials = &list;
    }
    materials::TDielectric_function& add(const std::string& type, const std::string& caption)
    {
        list.new_item(type);
        // New materials go to the end, so the last item is the one just created. It stays the
        // property of the list, and the reference ends with its deletion.
        auto& m = *list.material(list.items.size() - 1);
        m.set_caption(caption);
        return m;
    }
    // Must stand before the list, which is built with its address and is destroyed first.
    recording_main recording;
    Tdf_list list{&recording};
};

TEST_F(material_list, a_new_list_holds_the_vacuum_at_row_one)
{
    // Grid rows count from 1 and materials from 0, so row 1 and material 0 are both the vacuum.
    ASSERT_EQ(list.item_count(), 1);
    EXPECT_EQ(list.cell_name(1, 1), "Vacuum");
    EXPECT_EQ(list.cell_name(1, 2), "Vacuum");
    EXPECT_EQ(list.caption(), "Materials");
    EXPECT_EQ(list.type_name, "Dielectric function list");
    EXPECT_FALSE(list.material(0)->visible());
    EXPECT_EQ(list.pointer_to_vacuum_df(), list.material(0));
}

TEST_F(material_list, new_materials_are_appended_whatever_row_is_selected)
{
    add("Dielectric function model", "A");
    // Selects the vacuum. If insertion followed the selection, the next material would land at
    // index 1; it is expected at index 2, behind A.
    list.grid->set_row(1);
    list.new_item("Imported dielectric function");
    EXPECT_EQ(list.material(2)->caption(), "Dummy name");
    EXPECT_EQ(list.material(2)->type_name, "Imported dielectric function");
    // An unknown type leaves a warning and no row, so the count stays at 3: the vacuum, A and the
    // imported one.
    list.new_item("No such material");
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Warning: Object of type No such material could not be created!"});
    EXPECT_EQ(list.item_count(), 3);
}

TEST_F(material_list, lookups_ignore_case_and_take_the_last_match)
{
    auto& first = add("Imported dielectric function", "Gold");
    auto& second = add("Imported dielectric function", "GOLD");
    // The two captions differ only in case. The pointer lookup treats them as equal and returns
    // the later one, while object_exists below tells them apart.
    EXPECT_EQ(list.pointer_to_df("gold"), &second);
    EXPECT_TRUE(message_texts().empty());
    EXPECT_TRUE(list.object_exists("Gold"));
    EXPECT_FALSE(list.object_exists("gold"));

    for (float& e : first.data.re_values())
        e = 4; // n = 2
    // This lookup respects case, so the name is not found and the caller's default of -3 comes
    // back.
    const auto none = list.evaluate_string("gold", "n at 1 eV", -3);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.value, -3.0f);
    const auto answer = list.evaluate_string("Gold", "n at 1 eV", -3);
    EXPECT_TRUE(answer.answered());
    EXPECT_FLOAT_EQ(answer.value, 2.0f);
    // The middle outcome: the name matches but the request is not one a material answers. It
    // counts as found and not failed, and the default passes through.
    const auto other = list.evaluate_string("Gold", "thickness", -3);
    EXPECT_TRUE(other.found) << "the name was found";
    EXPECT_FALSE(other.failed);
    EXPECT_EQ(other.value, -3.0f) << "and the value left alone";
    const auto failed = list.evaluate_string("Gold", "n at 500 NM", -3);
    EXPECT_TRUE(failed.found);
    EXPECT_TRUE(failed.failed) << "the main window asks nobody else";

    host().clear_messages();
    // An unknown name yields the vacuum together with a message, so the caller still gets a usable
    // material.
    EXPECT_EQ(list.pointer_to_df("Silver"), list.material(0));
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"DF Silver not in list or database - used vacuum DF instead!"});
}

TEST_F(material_list, the_vacuum_cannot_be_deleted_and_others_only_with_the_main_windows_consent)
{
    add("Imported dielectric function", "Glass");
    list.grid->set_row(1);
    list.delete_item();
    EXPECT_EQ(list.item_count(), 2);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"You tried to delete vacuum - this is not allowed!"}));
    // Forgets what the attempt on the vacuum may have recorded, so the count of one below belongs
    // to the next attempt alone.
    recording.asked.clear();

    host().clear_messages();
    recording.allow = false;
    // Row 2 is material 1, the glass. The refusal must leave it in place, and the recorded request
    // must name this object.
    list.grid->set_row(2);
    list.delete_item();
    EXPECT_EQ(list.item_count(), 2);
    ASSERT_EQ(recording.asked.size(), 1u);
    EXPECT_EQ(recording.asked[0], list.material(1));
    recording.allow = true;
    // The refused attempt left the selection on the glass, so the same row is tried again and now
    // goes.
    list.delete_item();
    EXPECT_EQ(list.item_count(), 1);
}

TEST_F(material_list, clear_except_vacuum_keeps_the_vacuum_by_its_type)
{
    auto& glass = add("Imported dielectric function", "Glass");
    // The captions are chosen to mislead: an imported material is called Vacuum and the real
    // vacuum becomes Air. A decision by caption would keep the wrong one.
    add("Imported dielectric function", "Vacuum");
    list.material(0)->set_caption("Air");
    // Taken while the object exists. After the clearing only its address may be used.
    const framework::list_object* glass_item = &glass;
    list.clear_except_vacuum();
    ASSERT_EQ(list.item_count(), 1);
    EXPECT_EQ(list.material(0)->type_name, "Vacuum");
    EXPECT_EQ(list.material(0)->caption(), "Air");
    ASSERT_EQ(recording.deleted.size(), 2u) << "the main window learns what went";
    // The glass was added first but is reported second, so the report begins with the last
    // material.
    EXPECT_EQ(recording.deleted[1], glass_item);
    EXPECT_TRUE(recording.asked.empty()) << "no deletion protocol";
}

TEST_F(material_list, update_all_df_recomputes_marked_models_only)
{
    auto& m = static_cast<materials::Tdf_model&>(add("Dielectric function model", "M"));
    m.suscept_controller->append_item(zento_test::test_oscillator_type);
    // Appending may mark the model, so the mark is removed to test that an unmarked model is
    // passed over even though its terms have changed.
    m.suscept_controller->changed = 0;
    list.update_all_df();
    EXPECT_EQ(m.data.im_values()[5], 1.0f * 0) << "unmarked: the creation values stay";
    m.suscept_controller->changed = 1;
    list.update_all_df();
    EXPECT_NE(m.data.im_values()[5], 0.0f);
    // The update clears the mark, so another call would skip this model until something changes
    // again.
    EXPECT_EQ(m.suscept_controller->changed, 0);
}

TEST_F(material_list, set_all_ranges_changes_models_only)
{
    auto& m = add("Dielectric function model", "M");
    auto& imported = add("Imported dielectric function", "I");
    list.set_all_ranges(50, framework::spectral_units::wavenumber, 400, 4000);
    EXPECT_EQ(m.no_points, 50);
    EXPECT_EQ(m.xmax, 4000.0f);
    // Imported data and the vacuum keep their 20 points. Only the model can be computed on a new
    // grid.
    EXPECT_EQ(imported.no_points, 20);
    EXPECT_EQ(list.material(0)->no_points, 20);
}

TEST_F(material_list, the_record_round_trips_with_the_vacuum_from_the_stream)
{
    auto& m = static_cast<materials::Tdf_model&>(add("Dielectric function model", "Model"));
    m.suscept_controller->append_item(zento_test::test_oscillator_type);
    platform::config_stream s;
    list.store_config(s);
    framework::read_version = framework::program_version;
    Tdf_list back(&recording);
    // The new list already holds a vacuum of its own. Two materials afterwards, and not three,
    // show that loading replaces the contents instead of adding to them.
    back.load_config(s);
    EXPECT_TRUE(s.at_end());
    ASSERT_EQ(back.item_count(), 2);
    EXPECT_EQ(back.material(0)->type_name, "Vacuum");
    EXPECT_EQ(back.material(1)->caption(), "Model");
    EXPECT_EQ(static_cast<materials::Tdf_model&>(*back.material(1)).suscept_controller->items.size(), 1u);
}

TEST_F(material_list, a_left_press_drags_the_selected_material)
{
    auto& m = add("Imported dielectric function", "Glass");
    // The selection decides which material is dragged: row 2 becomes index 1 in the drag data.
    list.grid->set_row(2);
    list.gridMouseDown_list(platform::mouse_button::left, 5, 5);
    // A press alone leaves a pending drag with the host. Its contents are recovered through
    // material_drag_of, which gives null for a drag that is not a material; hence the check before
    // use.
    const auto pending = host().pending_drag();
    ASSERT_TRUE(pending);
    const auto* drag = materials::material_drag_of(*pending);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->material, &m);
    EXPECT_EQ(drag->index, 1);
    EXPECT_EQ(drag->list, &list);
}

TEST_F(material_list, keys_belong_to_the_grid_and_the_database_menu_shows_the_database)
{
    add("Imported dielectric function", "One");
    add("Imported dielectric function", "Two");
    list.show();
    list.grid->set_row(1);
    // The keys are sent to the list window, so the grid must have the focus for them to move its
    // row. With the vacuum and two materials the rows run from 1 to 3.
    list.grid->set_focus();
    platform::press_key(list, platform::vk::down);
    EXPECT_EQ(list.grid->row(), 2);
    platform::press_key(list, platform::vk::down);
    EXPECT_EQ(list.grid->row(), 3);

    auto& db = static_cast<materials::material_database&>(*list.df_database);
    ASSERT_TRUE(platform::click_menu(list, "Database"));
    EXPECT_TRUE(db.window->visible());
    EXPECT_FALSE(list.Database2->visible);
    EXPECT_EQ(list.Database2->caption, "Database");
    EXPECT_TRUE(message_texts().empty());
}

} // namespace
