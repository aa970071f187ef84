// User functions and the edit password in the main window's configuration: saved and loaded through
// the main window's record, with an older file's password stored as typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "application/functions/function_list.h"
#include "application/main_window/main_window_parts.h"
#include "application/main_window/zento_98_main.h"
#include "framework/objects/stream_version.h"
#include "platform/headless_host.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"

namespace {

// Runs the main window with the real study parts against a registry file of its own. SetUp
// prepares the global state that a window reads, start() creates a window, and save() and
// unlocks() drive it through scripted dialogs. Registry path and write version are global, so
// TearDown resets them for the next test.
class configuration_parts_test : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        host().clear_messages();
        // The path must be set before any window exists, because a window reads its recent files
        // from the registry while it is created.
        platform::set_registry_file_path(folder.file("registry.ini"));
        framework::write_version = framework::program_version;
        application::register_study_parts(parts);
    }
    void TearDown() override
    {
        // Queued messages are handled while the test's registry file is still in place.
        host().process_messages();
        platform::set_registry_file_path({});
        framework::write_version = framework::program_version;
        host().clear_messages();
    }
    std::unique_ptr<application::TZENTO_98_main> start()
    {
        return std::make_unique<application::TZENTO_98_main>(parts, application::start_options{{}, folder.path()});
    }
    std::string save(application::TZENTO_98_main& main, const std::string& name, int filter)
    {
        main.SaveDialog1.file_name = folder.file(name);
        main.SaveDialog1.filter_index = filter;
        main.save_configuration();
        return zento_test::temp_folder::read(folder.file(name));
    }
    static application::Tfunction_list& functions(application::TZENTO_98_main& main)
    {
        return dynamic_cast<application::Tfunction_list&>(main.functions->window());
    }
    bool unlocks(application::TZENTO_98_main& main, const std::string& typed)
    {
        // The script is queued before ask_password opens the dialog and runs inside it, so the
        // typed text is captured by value.
        host().script_modal([typed](platform::form& f) {
            static_cast<platform::edit*>(f.find_control("Password"))->set_text(typed);
            return platform::mr::ok;
        });
        return main.password->ask_password(main.edit_password);
    }
    static platform::headless_host& host() { return platform::headless_host::instance(); }

    zento_test::temp_folder folder;
    application::main_window_parts_registry parts;
};

// The password goes through both layouts, the user functions only through the newer one. The
// verifier is compared as a string and also tried out, with "Lock" proving that case matters.
TEST_F(configuration_parts_test, functions_and_password_round_trip)
{
    auto main = start();
    functions(*main).new_function("Vacuum(n at 500 nm)");
    functions(*main).function(1)->decimals = 3;
    main->edit_password = main->password->make_verifier("lock");
    const std::string bytes = save(*main, "c.zn2", 1);
    EXPECT_EQ(bytes.find("lock"), std::string::npos) << "only the verifier is stored";

    auto loaded = start();
    loaded->load_old_configuration(folder.file("c.zn2"));
    ASSERT_EQ(functions(*loaded).item_count(), 1);
    EXPECT_EQ(functions(*loaded).function(1)->text, "Vacuum(n at 500 nm)");
    EXPECT_EQ(functions(*loaded).function(1)->decimals, 3);
    EXPECT_EQ(loaded->edit_password, main->edit_password);
    EXPECT_TRUE(unlocks(*loaded, "lock"));
    EXPECT_FALSE(unlocks(*loaded, "Lock"));

    // A layout before 2.21 has no user functions: a fresh window keeps its empty list.
    save(*main, "old.zn2", 2);
    auto old = start();
    old->load_old_configuration(folder.file("old.zn2"));
    EXPECT_EQ(functions(*old).item_count(), 0);
    EXPECT_TRUE(unlocks(*old, "lock"));
}

TEST_F(configuration_parts_test, a_password_stored_as_typed_still_locks)
{
    auto main = start();
    main->edit_password = main->password->make_verifier("lock");
    std::string bytes = save(*main, "c.zn2", 1);
    // Put the password where the verifier stood, as an older writer did.
    const std::string slot = std::string(1, '\x1D') + main->edit_password;
    // The search includes the length byte 0x1D, which is 29, the length of a verifier. A match is
    // therefore the start of the stored field and not just its text.
    const std::size_t at = bytes.find(slot);
    ASSERT_NE(at, std::string::npos);
    // The field has a fixed size of 31 bytes: one for the length and 30 for characters. Length 4,
    // "lock" and zeros fill it exactly, so whatever follows in the file keeps its position.
    std::string typed(31, '\0');
    typed[0] = 4;
    typed.replace(1, 4, "lock");
    bytes.replace(at, 31, typed);
    folder.write("typed.zn2", bytes);

    auto loaded = start();
    loaded->load_old_configuration(folder.file("typed.zn2"));
    // Loading turns the typed password into a verifier of 29 characters, so the plain text is gone
    // from memory as well as from the next save.
    EXPECT_NE(loaded->edit_password, "lock");
    EXPECT_EQ(loaded->edit_password.size(), 29u);
    EXPECT_TRUE(unlocks(*loaded, "lock"));
    const std::string again = save(*loaded, "again.zn2", 1);
    EXPECT_EQ(again.find("lock"), std::string::npos) << "saving writes only the verifier";
}

} // namespace
