// "&Update" and "&Range" on a material list and a spectra list: the common range reaches every spectrum
// and material, and nothing changes while a fit runs.
#include "application/commands/command_fixture.h"
#include "application/commands/model_commands.h"
#include "framework/spectrum/range_dialog.h"
#include "layers/spectra/spectrum_fixture.h"

namespace {

// Both model lists are filled here and every command runs against a window double that counts
// updates, so each test can tell a changed model from a mere recalculation.
class model_commands_test : public zento_test::spectrum_test
{
  protected:
    void SetUp() override
    {
        spectrum_test::SetUp();
        framework::set_main_window(&window);
        // Two spectra share one stack, so a command that stops after the first is caught by the
        // loop over the list.
        auto& stack = air_on_glass();
        spectrum_on(stack, 0, 0, 0, 5);
        spectrum_on(stack, 0, 0, 0, 7);
        // The tests compare the whole message list, so messages from the setup have to be gone
        // first.
        host().clear_messages();
    }
    // Stores spectra and materials in one stream. Equal bytes before and after a command mean that
    // nothing the lists store has changed, without comparing single fields.
    std::vector<std::uint8_t> model_bytes()
    {
        platform::config_stream out;
        list.store_config(out);
        df_list.store_config(out);
        return out.bytes();
    }
    // Queues the answer to the next modal form, so it must be called before the command that opens
    // the dialog. The cast to a reference throws if another form opens. The texts are captured as
    // pointers and must outlive the command, which string literals do.
    static void confirm_range(const char* n, const char* min, const char* max)
    {
        host().script_modal([=](platform::form& f) {
            auto& d = dynamic_cast<framework::Trange_dialog&>(f);
            d.no_points_editor->set_text(n);
            d.Minimum_editor->set_text(min);
            d.maximum_editor->set_text(max);
            d.Unit_editor->set_text("1/cm");
            return platform::mr::ok;
        });
    }

    zento_test::fitting_main_window window;
};

TEST_F(model_commands_test, range_reaches_every_spectrum)
{
    confirm_range("11", "1000", "2000");
    application::range_command(window, df_list, list);
    for (int i = 0; i < list.item_count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.spectrum(i)->no_points, 11);
        EXPECT_EQ(list.spectrum(i)->xmin, 1000.0f);
        EXPECT_EQ(list.spectrum(i)->xmax, 2000.0f);
    }
    // One update for the whole command, not one per spectrum.
    EXPECT_EQ(window.data_updates, 1);
    EXPECT_EQ(window.plot_updates, 1);
}

// Cancel leaves the stored model as it was, yet the command still updates data and plot once.
TEST_F(model_commands_test, cancelled_range_still_recalculates)
{
    const auto before = model_bytes();
    host().script_cancel();
    application::range_command(window, df_list, list);
    EXPECT_EQ(model_bytes(), before);
    EXPECT_EQ(window.data_updates, 1);
    EXPECT_EQ(window.plot_updates, 1);
}

TEST_F(model_commands_test, refused_while_a_fit_runs)
{
    window.fit_running = true;
    const auto before = model_bytes();
    application::range_command(window, df_list, list);
    EXPECT_EQ(model_bytes(), before);
    EXPECT_EQ(window.data_updates, 0);
    EXPECT_EQ(window.plot_updates, 0);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Not possible while a fit is running!"}));
    // The refusal message itself counts as the one dialog.
    EXPECT_EQ(host().dialogs().size(), 1u); // no range dialog
}

// The materials are still there, but without a spectrum the command stops with its message before
// any update.
TEST_F(model_commands_test, range_without_spectra)
{
    list.clear();
    application::range_command(window, df_list, list);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"No spectrum defined!"}));
    EXPECT_EQ(window.data_updates, 0);
}

} // namespace
