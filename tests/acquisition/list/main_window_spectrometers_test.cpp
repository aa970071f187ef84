// The spectrometer list in the main window: it replaces the stand-in, goes into the configuration and
// binds the spectra to their spectrometers again on loading.
#include <gtest/gtest.h>

#include "acquisition/list/register_acquisition_parts.h"
#include "acquisition/list/spectrometer_list.h"
#include "acquisition/spectrometers/generic_spectrometer.h"
#include "application/main_window/main_window_fixture.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"

namespace zento_test {
namespace {

// The tests build the main window themselves because their registries differ: the second one also
// registers the fit control parts.
class main_window_spectrometers : public main_window_test
{
  protected:
    application::TZENTO_98_main& start_with_spectrometers()
    {
        auto registry = parts.registry();
        // The parts have to be registered before the main window is made, because the window is
        // constructed from this registry.
        acquisition::register_acquisition_parts(registry);
        main = std::make_unique<application::TZENTO_98_main>(registry,
                                                             application::start_options{{}, folder.path()});
        return *main;
    }
    acquisition::Tspectrometer_list& spectrometers()
    {
        // The reference cast throws std::bad_cast when the slot holds a window of another type, so
        // a test cannot go on with the wrong list.
        return dynamic_cast<acquisition::Tspectrometer_list&>(main->spectrometers->window());
    }
};

TEST_F(main_window_spectrometers, bindings_survive_the_configuration)
{
    application::TZENTO_98_main& m = start_with_spectrometers();
    acquisition::Tspectrometer_list& list = spectrometers();
    EXPECT_EQ(list.caption(), "Spectrometers");
    EXPECT_EQ(list.owner(), &m);
    list.new_item("File import");
    list.new_item("Dummy spectrometer");
    list.spectrometer(1)->set_cell_text(1, "Reference");
    layers::TSpectrum_simulation& s = *m.spectra->spectrum(0);
    // A binding has two halves, the spectrometer and the number of one of its recordings; both are
    // checked again after loading.
    s.spectrometer = list.spectrometer_at(1);
    s.spectrum_number = 1;

    // A spectrometer a spectrum uses stays in the list.
    list.grid->set_row(2);
    // Row 0 of the grid is the title, so row 2 is the item at index 1, the one bound above.
    list.delete_item();
    EXPECT_EQ(list.item_count(), 2);
    EXPECT_EQ(message_texts().back(), "Object cannot be deleted. It is used by the spectrum " + s.caption() + ".");

    // The configuration is saved while both spectrometers are listed. The deletion below then
    // makes the list differ from it, so the two items found after loading must come from the file.
    const auto bytes = saved_bytes();
    ASSERT_FALSE(bytes.empty());
    list.grid->set_row(1);
    list.delete_item();
    EXPECT_EQ(list.item_count(), 1);
    load(folder.file("c.zn2"));
    acquisition::Tspectrometer_list& again = spectrometers();
    ASSERT_EQ(again.item_count(), 2);
    EXPECT_EQ(again.spectrometer(1)->name, "Reference");
    layers::TSpectrum_simulation& loaded = *m.spectra->spectrum(0);
    EXPECT_EQ(loaded.spectrometer, again.spectrometer_at(1));
    EXPECT_EQ(loaded.spectrum_number, 1);
}

TEST_F(main_window_spectrometers, acquire_says_when_there_is_no_spectrometer_to_measure)
{
    struct acquire_case
    {
        const char* what;
        const char* added; ///< a spectrometer type added before the acquisition, or none
        std::vector<std::string> messages;
    };
    const acquire_case cases[] = {
        {"an empty list", nullptr, {"No spectrometer defined!"}},
        {"a spectrometer that measures nothing", "File import", {}},
    };
    // The acquisition's own road, not the fit control's stand-in.
    auto registry = parts.registry();
    acquisition::register_acquisition_parts(registry);
    application::register_fit_control_parts(registry);
    main = std::make_unique<application::TZENTO_98_main>(registry, application::start_options{{}, folder.path()});
    application::TZENTO_98_main& m = *main;
    for (const acquire_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one main window, so their order matters: the empty list has to be tried
        // before an item is added, and the second case then counts exactly one.
        if (c.added) spectrometers().new_item(c.added);
        ASSERT_EQ(spectrometers().item_count(), c.added ? 1 : 0);
        host().clear_messages();
        m.AcquireClick();
        EXPECT_EQ(message_texts(), c.messages);
    }
}

} // namespace
} // namespace zento_test
