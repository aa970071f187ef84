// The password dialog as the user answers it: asking before a protected action and the paths through
// changing the password.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "application/password/password_dialog.h"
#include "application/password/password_verifier.h"
#include "platform/headless_host.h"

namespace {

// The host is one object for the whole test program, so queued answers and recorded messages carry
// over from one test to the next unless they are used up or cleared.
platform::headless_host& host() { return platform::headless_host::instance(); }

/// One answer of the user in the password dialog: a text and OK, or Cancel (no text).
using entry = std::optional<std::string>;

// Queues one handler per entry and returns at once; the handlers run later, in order, when the
// code under test opens its dialogs. It therefore has to be called before the action, with exactly
// as many entries as dialogs are expected. The vector behind prompts must live until the last of
// those dialogs has closed.
void script(const std::vector<entry>& entries, std::vector<std::string>* prompts = nullptr)
{
    for (const auto& e : entries) {
        // The entry is captured by value because the list passed to script is usually a temporary
        // that is gone when the dialog opens.
        host().script_modal([e, prompts](platform::form& f) {
            // The cast to a reference throws std::bad_cast if some other form opens, so a wrong
            // dialog cannot pass unnoticed.
            auto& dialog = dynamic_cast<application::TPasswordDlg&>(f);
            EXPECT_EQ(dialog.caption(), "Password Dialog");
            EXPECT_EQ(dialog.Password->text(), "") << "the editor starts empty";
            EXPECT_EQ(dialog.Password->password_char, '*');
            // Recorded before the Cancel branch, so a question that is cancelled still counts
            // among the prompts.
            if (prompts) prompts->push_back(dialog.explanation->caption());
            if (!e) return platform::mr::cancel;
            dialog.Password->set_text(*e);
            return platform::mr::ok;
        });
    }
}

class password_dialog_test : public ::testing::Test
{
  protected:
    void SetUp() override { host().clear_messages(); }
    void TearDown() override { host().clear_messages(); }

    // Uses up its own scripted answer: one entry is queued and ask_password opens one dialog. No
    // answers may be pending beforehand, or the dialog would get an older one.
    bool unlocks(const std::string& verifier, const std::string& typed)
    {
        script({typed});
        return application::ask_password(verifier);
    }
};

TEST_F(password_dialog_test, asking_before_a_protected_action)
{
    const std::string verifier = *application::new_password_verifier("secret");
    std::vector<std::string> prompts;
    script({"secret"}, &prompts);
    EXPECT_TRUE(application::ask_password(verifier));
    // Exactly one prompt is expected, so a second question after a correct answer would fail here.
    EXPECT_EQ(prompts, std::vector<std::string>{"Enter password:"});
    // Differs from the password in the case of one letter, which must be enough to refuse it.
    EXPECT_FALSE(unlocks(verifier, "Secret"));
    script({std::nullopt});
    EXPECT_FALSE(application::ask_password(verifier));
    EXPECT_TRUE(host().message_texts().empty()) << "a wrong password gives no message";
}

TEST_F(password_dialog_test, change_paths)
{
    // 26 letters and 4 digits make 30 characters, the length that still counts; adding "45678"
    // gives the 35 of the long case.
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    struct change_case
    {
        const char* what;
        std::string password; // set before, as typed; empty: none
        std::vector<entry> entries;
        const char* message;
        std::vector<std::pair<std::string, bool>> afterwards; // typed text, unlocks
    };
    // The number of entries in a case is also the number of dialogs it expects. A wrong old
    // password has one entry, because the new one must not be asked for; two different new ones
    // have three, because the difference shows only after the repetition. In the code page case
    // both new entries are equal, so the refusal cannot come from a disagreement.
    const change_case cases[] = {
        {"first password", "", {"", "new", "new"}, application::password_changed_text, {{"new", true}, {"", false}}},
        {"no password: old must be empty", "", {"x"}, application::password_not_changed_text,
         {{"", true}, {"new", false}}},
        {"cancel at the old one", "old", {std::nullopt}, application::password_not_changed_text, {{"old", true}}},
        {"wrong old one", "old", {"olt"}, application::password_not_changed_text, {{"old", true}}},
        {"cancel at the new one", "old", {"old", std::nullopt}, application::password_not_changed_text,
         {{"old", true}}},
        {"cancel at the repetition", "old", {"old", "new", std::nullopt}, application::password_not_changed_text,
         {{"old", true}, {"new", false}}},
        {"two different new ones", "old", {"old", "new", "neu"}, application::password_no_agreement_text,
         {{"old", true}, {"new", false}, {"neu", false}}},
        {"35 characters keep 30", "old", {"old", thirty + "45678", thirty + "45678"},
         application::password_changed_text, {{thirty, true}, {thirty + "45678", true}, {"old", false}}},
        {"an empty new one unlocks", "old", {"old", "", ""}, application::password_changed_text,
         {{"", true}, {"old", false}}},
        {"a character outside the code page", "old", {"old", "x\xE4\xB8\xAD", "x\xE4\xB8\xAD"},
         application::password_not_changed_text, {{"old", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The optional can be dereferenced because the passwords in the table lie within the code
        // page; the empty one gives an empty verifier, not a missing one.
        std::string verifier = *application::new_password_verifier(c.password);
        const std::string before = verifier;
        std::vector<std::string> prompts;
        script(c.entries, &prompts);
        application::change_password(verifier);
        // An answer left over means that fewer dialogs opened than expected, and it would be given
        // to the first unlocks call below.
        EXPECT_EQ(host().pending_answers(), 0u);
        EXPECT_EQ(host().message_texts(), std::vector<std::string>{c.message});
        // Both sides are character pointers, so this compares addresses. It works because the
        // table takes its message from the same constant; a text written out in the table would
        // not be recognised.
        if (c.message != application::password_changed_text) {
            EXPECT_EQ(verifier, before);
        }
        const std::vector<std::string> all_prompts = {"Enter old password:", "Enter new password:",
                                                      "Enter new password again:"};
        // Compares with as many of the three prompts as were asked: a case cancelled at the new
        // password has two and is held against the first two. The range stays valid because no
        // case has more than three entries.
        EXPECT_EQ(prompts, std::vector<std::string>(all_prompts.begin(), all_prompts.begin() + prompts.size()));
        // Has to come after the checks of pending answers and prompts, since unlocks queues an
        // answer and opens a dialog of its own.
        for (const auto& [typed, expected] : c.afterwards) EXPECT_EQ(unlocks(verifier, typed), expected) << typed;
        // The message check compares the whole list, so a message kept from this case would fail
        // the next one.
        host().clear_messages();
    }
}

TEST_F(password_dialog_test, a_password_set_twice_gets_two_salts)
{
    std::string first;
    // The verifier is still empty, so the old password is answered with an empty text.
    script({"", "same", "same"});
    application::change_password(first);
    // The second change starts from a copy, leaving the first verifier for the comparison.
    std::string second = first;
    script({"same", "same", "same"});
    application::change_password(second);
    ASSERT_TRUE(application::is_password_verifier(first));
    ASSERT_TRUE(application::is_password_verifier(second));
    // The password is the same both times, so a difference can come only from the salt.
    EXPECT_NE(first, second);
    EXPECT_TRUE(unlocks(second, "same"));
}

TEST_F(password_dialog_test, the_typed_text_does_not_outlive_the_dialog)
{
    application::TPasswordDlg dialog;
    host().script_modal([](platform::form& f) {
        static_cast<application::TPasswordDlg&>(f).Password->set_text("secret");
        return platform::mr::ok;
    });
    EXPECT_TRUE(dialog.ask("Enter password:"));
    // The text is still in the editor after ask has returned, so that the caller can read it;
    // removing it is a separate step, and the caller has to call forget once it is done.
    EXPECT_EQ(dialog.Password->text(), "secret");
    dialog.forget();
    EXPECT_EQ(dialog.Password->text(), "");
}

} // namespace
