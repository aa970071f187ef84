/*
 * Exercises the spectrometer list as a window of its own, under a fake main window that passes
 * deletion requests on to the spectra list. The fixture shows both lists, so a recording can be
 * dragged from a spectrometer cell onto a spectrum, and the resulting binding then blocks deletion
 * of that spectrometer. The tests also cover insertion order, refusal while a spectrometer
 * measures, the calls that run through the whole list, and the stored record. Outcomes are read
 * from the list itself and from the messages the host has collected, which is why messages are
 * cleared between steps.
 */
#include <gtest/gtest.h>

#include "acquisition/list/spectrometer_list.h"
#include "acquisition/spectrometers/generic_spectrometer.h"
#include "acquisition/spectrometers/qva_spectrometer.h"
#include "layers/spectra/spectrum_fixture.h"
#include "platform/errors.h"
#include "platform/user_input.h"

namespace {

using acquisition::generic_spectrometer;

/// A spectrometer of three recordings, as the customer-specific colorimeter offers them.
class three_recordings : public generic_spectrometer
{
  public:
    explicit three_recordings(acquisition::Tspectrometer_list* owner) : generic_spectrometer(owner)
    {
        type_name = "MiniScan (customer 1)";
        recordings = 3;
    }
    std::string recording_name(std::int32_t index) const override
    {
        static const char* names[] = {"RF", "T", "RG"};
        // Recording numbers start at 1, so 2 gives names[1], "T"; a number outside 1 to 3 gives an
        // empty name instead of reading past the table.
        return index >= 1 && index <= 3 ? names[index - 1] : "";
    }
};

/// The top of the owner chain: a spectrometer goes only when no spectrum uses it.
class spectra_main : public zento_test::fake_main_window
{
  public:
    // The pointer is used unchecked, so the fixture has to set spectra before a deletion is asked
    // for.
    bool delete_ok(const framework::list_object* object) override { return spectra->delete_ok(object); }
    layers::Tspectra_list* spectra = nullptr;
};

class spectrometer_list : public zento_test::spectrum_test
{
  protected:
    void SetUp() override
    {
        spectrum_test::SetUp();
        // The owner learns of the spectra list before it becomes the main window, so no deletion
        // request can meet the null pointer.
        owner.spectra = &list;
        framework::set_main_window(&owner);
        spectrometers.set_client_size(900, 300);
        list.set_client_size(600, 300);
        spectrometers.show();
        list.show();
    }
    void TearDown() override
    {
        // The spectrometers are removed first, while everything the base fixture takes down still
        // exists. A list with a busy spectrometer refuses this call, so a test has to reset the
        // busy flag before it ends.
        spectrometers.clear();
        spectrum_test::TearDown();
    }
    /// Presses the left button on a cell of the spectrometer grid.
    void press(int col, int row)
    {
        platform::mouse_down_on_cell(*spectrometers.grid, platform::mouse_button::left, {}, col, row);
    }
    // Null when no drag has started. The pointer leads into the host's own state, so a drag needed
    // later is copied before the next press.
    const platform::drag_data* pending() { return host().pending_drag() ? &*host().pending_drag() : nullptr; }

    // Declared before the list that takes its address: members are destroyed in reverse order, so
    // the owner outlives the list.
    spectra_main owner;
    acquisition::Tspectrometer_list spectrometers{&owner};
};

TEST_F(spectrometer_list, offers_the_registered_types_and_inserts_before_the_selected_row)
{
    EXPECT_EQ(spectrometers.caption(), "Spectrometers");
    EXPECT_EQ(spectrometers.Type_selection->items(),
              (std::vector<std::string>{"File import", "Qvalumina reflectance", "Qvalumina transmittance", "MiniScan",
                                        "MiniScan (customer 1)", "Ocean Optics reflectance",
                                        "Ocean Optics transmittance"}));
    EXPECT_EQ(spectrometers.grid->col_count(), 10);
    EXPECT_EQ(spectrometers.grid->col_width(2), 108);
    spectrometers.new_item("File import");
    spectrometers.grid->set_row(1);
    // With row 1 selected the new item goes in front of "File import", which moves to row 2.
    // Selecting row 2 then puts the dummy between them, giving Qvalumina, dummy, import.
    spectrometers.new_item("Qvalumina reflectance");
    spectrometers.grid->set_row(2);
    // The dummy type is missing from the offered items checked above, yet typing its name into the
    // box still creates it.
    platform::type_text(*spectrometers.Type_selection, "Dummy spectrometer");
    spectrometers.NewClick();
    ASSERT_EQ(spectrometers.item_count(), 3);
    const std::vector<std::vector<std::string>> rows = {
        {"Dummy name", "Qvalumina reflectance", "Reflectance", "", ""},
        {"Dummy name", "Dummy spectrometer", "First", "Second", ""},
        {"Dummy name", "File import", "Imported spectrum", "", ""},
    };
    // Row 0 and column 0 are headings, hence the loops from 1 and the lookup at r - 1 and c - 1.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(spectrometers.cell_name(r, c), rows[std::size_t(r - 1)][std::size_t(c - 1)])
                << r << "," << c;
    // Recordings start at column 3, so column c stands for recording c - 2, and the ten columns
    // leave room for recordings 1 to 7.
    EXPECT_EQ(spectrometers.column_name(3), "1");
    EXPECT_EQ(spectrometers.column_name(9), "7");
    EXPECT_GE(spectrometers.grid->row_count(), 4);
    // An unregistered type leads to a warning instead of an exception.
    spectrometers.new_item("Laser");
    EXPECT_EQ(message_texts().back(), "Warning: Object of type Laser could not be created!");
    spectrometers.save_color(0x00FF00, 2);
    spectrometers.save_color(0x0000FF, 9);
    EXPECT_EQ(spectrometers.cell_color(2, 1), 0x00FF00u);
}

TEST_F(spectrometer_list, drags_start_only_on_recording_cells_and_bind_on_the_spectra_grid)
{
    spectrometers.new_item("Qvalumina reflectance");
    // Put into the list directly at the front, so it becomes row 1 and the Qvalumina spectrometer
    // row 2. The grid is not told of this, hence the row count set by hand: one title row and two
    // items.
    spectrometers.items.insert(spectrometers.items.begin(),
                               std::make_unique<three_recordings>(&spectrometers));
    spectrometers.grid->set_row_count(3);
    auto& stack = air_on_glass();
    auto& first = spectrum_on(stack, 0, 0, 0);
    auto& second = spectrum_on(stack, 0, 0, 0);
    first.set_caption("Sample");
    second.set_caption("Other");

    struct press_case
    {
        int col, row;
        bool drags;
    };
    // Columns 1 and 2 hold name and type and start no drag. Three recordings fill columns 3 to 5
    // of row 1, so column 6 is empty; row 2 has one recording, in column 3; row 3 lies below the
    // last item.
    for (const press_case& c : {press_case{1, 1, false},
                                {2, 1, false},
                                {5, 1, true},
                                {6, 1, false},
                                {4, 2, false},
                                {3, 2, true},
                                {3, 3, false}}) {
        host().clear_messages();
        press(c.col, c.row);
        EXPECT_EQ(pending() != nullptr, c.drags) << c.col << "," << c.row;
    }

    host().clear_messages();
    press(4, 1);
    ASSERT_NE(pending(), nullptr);
    const platform::drag_data drag = *pending();
    // Row 2 of the spectra grid is the second spectrum; two pixels in from the corner keeps the
    // drop inside the cell.
    const platform::rect cell = list.grid->cell_rect(1, 2);
    platform::drop_on(*list.grid, drag, cell.left + 2, cell.top + 2, spectrometers.grid);
    EXPECT_EQ(second.spectrometer, spectrometers.spectrometer_at(0));
    // The drag began in column 4, and 4 - 2 gives recording 2, which the message below names "T".
    EXPECT_EQ(second.spectrum_number, 2);
    EXPECT_EQ(first.spectrometer, nullptr);
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Spectrometer Dummy name (recording T) assigned to spectrum Other!"});

    // The spectrum's own window takes the drag too; a drop on the title row binds nothing.
    press(3, 2);
    const platform::drag_data reflectance = *pending();
    first.show();
    EXPECT_TRUE(platform::drop(first, reflectance, 300, 250, spectrometers.grid));
    EXPECT_EQ(first.spectrometer, spectrometers.spectrometer_at(1));
    EXPECT_EQ(first.spectrum_number, 1);
    const platform::rect title = list.grid->cell_rect(1, 0);
    host().clear_messages();
    platform::drop_on(*list.grid, reflectance, title.left + 2, title.top + 2, spectrometers.grid);
    EXPECT_TRUE(message_texts().empty());

    // A spectrometer in use stays.
    spectrometers.grid->set_row(2);
    spectrometers.DeleteClick();
    EXPECT_EQ(spectrometers.item_count(), 2);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Object cannot be deleted. It is used by the spectrum Sample."}));
    // Releasing the binding is enough for the same deletion to pass; the other spectrometer, still
    // bound to the second spectrum, is not touched.
    first.spectrometer = nullptr;
    spectrometers.DeleteClick();
    EXPECT_EQ(spectrometers.item_count(), 1);
}

TEST_F(spectrometer_list, a_measuring_spectrometer_stays)
{
    spectrometers.new_item("Qvalumina transmittance");
    auto& s = static_cast<acquisition::qva_spectrometer&>(*spectrometers.spectrometer(0));
    s.set_cell_text(1, "Line 3");
    s.acquisition_window().busy = 1;
    spectrometers.grid->set_row(1);
    spectrometers.DeleteClick();
    spectrometers.clear();
    EXPECT_TRUE(spectrometers.refuse_while_busy());
    EXPECT_EQ(spectrometers.item_count(), 1);
    // One message for each refused call: the delete button, clear and refuse_while_busy.
    EXPECT_EQ(message_texts(), std::vector<std::string>(3, "Spectrometer Line 3 busy"));
    platform::config_stream record;
    platform::config_stream in(record.bytes());
    EXPECT_THROW(spectrometers.load_config(in), platform::stream_error);
    // The failed load must not have emptied the list on its way to the exception.
    EXPECT_EQ(spectrometers.item_count(), 1);
    s.acquisition_window().busy = 0;
    EXPECT_FALSE(spectrometers.refuse_while_busy());
    spectrometers.clear();
    EXPECT_EQ(spectrometers.item_count(), 0);
}

TEST_F(spectrometer_list, measuring_and_exporting_go_through_every_spectrometer)
{
    spectrometers.new_item("Qvalumina reflectance");
    spectrometers.new_item("Dummy spectrometer");
    // The cast is unchecked. It relies on the Qvalumina spectrometer being at index 1, where
    // inserting the dummy before the selected row has moved it.
    auto& s = static_cast<acquisition::qva_spectrometer&>(*spectrometers.spectrometer(1));
    s.set_cell_text(1, "Line 4");
    spectrometers.measure_all(); // the driver library's window has no functions here: it cannot start
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Call qva_init failed!", "Initialization of spectrometer failed!",
                                        "Initialization of spectrometer Line 4 not successful. Try again!"}));
    host().clear_messages();
    spectrometers.export_all(); // the export dialog is cancelled
    EXPECT_EQ(s.acquisition_window().export_label->caption(), "No data exported");
}

TEST_F(spectrometer_list, the_list_record_reads_back_in_order)
{
    spectrometers.new_item("Dummy spectrometer");
    spectrometers.new_item("File import");
    spectrometers.spectrometer(1)->set_cell_text(1, "Importer");
    platform::config_stream out;
    spectrometers.store_config(out);
    acquisition::Tspectrometer_list copy(&owner);
    platform::config_stream in(out.bytes());
    // The version is global state that has to be set before loading, because records are read
    // according to it.
    framework::read_version = framework::program_version;
    copy.load_config(in);
    ASSERT_EQ(copy.item_count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copy.spectrometer(i)->type_name, spectrometers.spectrometer(i)->type_name);
        EXPECT_EQ(copy.spectrometer(i)->name, spectrometers.spectrometer(i)->name);
    }
    EXPECT_EQ(copy.selected_row(), 1);
    EXPECT_EQ(copy.changed, 1);
    EXPECT_EQ(copy.index_of_spectrometer(copy.spectrometer_at(1)), 1);
    // An index past the end gives null, not an exception.
    EXPECT_EQ(copy.spectrometer_at(2), nullptr);
    copy.clear();
}

} // namespace
