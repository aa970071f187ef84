// The stored form of the edit password: vectors computed with an independent SHA-256, the slot of the
// configuration with its older contents, salts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "application/password/password_verifier.h"

namespace {

using application::password_matches;

std::string verifier_of(const std::string& salt, const std::string& hash) { return "\x01" + salt + hash; }

TEST(password_verifier, vectors_of_an_independent_digest)
{
    struct vector_case
    {
        const char* salt;
        std::string password_bytes; // Windows-1252
        std::string typed;          // UTF-8
        const char* hash;
    };
    const vector_case cases[] = {
        {"AbCdEfGh", "secret", "secret", "tvlj2R25ikfwaUoAWx6j"},
        {"q1W2e3R4", "P\xE4ss", "P\xC3\xA4ss", "l74ZaIVMYDPrLCv5yDim"},
    };
    for (const auto& c : cases) {
        const std::string verifier = application::password_verifier_for(c.salt, c.password_bytes);
        EXPECT_EQ(verifier, verifier_of(c.salt, c.hash));
        EXPECT_TRUE(password_matches(verifier, c.typed)) << c.typed;
        EXPECT_FALSE(password_matches(verifier, c.typed + "x"));
        EXPECT_FALSE(password_matches(verifier, ""));
    }
}

TEST(password_verifier, new_passwords_get_their_own_salt)
{
    const auto first = application::new_password_verifier("secret");
    const auto second = application::new_password_verifier("secret");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(application::is_password_verifier(*first));
    EXPECT_NE(first->substr(1, 8), second->substr(1, 8));
    EXPECT_TRUE(password_matches(*first, "secret"));
    EXPECT_TRUE(password_matches(*second, "secret"));

    std::set<std::string> salts;
    for (int i = 0; i < 50; ++i) {
        const std::string salt = application::new_password_salt();
        ASSERT_EQ(salt.size(), 8u);
        EXPECT_EQ(salt.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
                  std::string::npos)
            << salt;
        salts.insert(salt);
    }
    EXPECT_EQ(salts.size(), 50u);
}

TEST(password_verifier, new_texts_outside_the_code_page_and_long_texts)
{
    EXPECT_EQ(application::new_password_verifier(""), std::string()) << "empty: no password";
    EXPECT_FALSE(application::new_password_verifier("a\xE4\xB8\xAD")) << "a CJK character";
    const auto euro = application::new_password_verifier("\xE2\x82\xAC"); // the euro sign is in the code page
    ASSERT_TRUE(euro);
    EXPECT_TRUE(password_matches(*euro, "\xE2\x82\xAC"));

    const std::string thirty(30, 'k');
    const auto cut = application::new_password_verifier(thirty + "LMNOP");
    ASSERT_TRUE(cut);
    EXPECT_TRUE(password_matches(*cut, thirty));
    // Characters, not bytes, are counted: 30 umlauts are 60 bytes of UTF-8.
    std::string umlauts;
    for (int i = 0; i < 32; ++i) umlauts += "\xC3\xBC";
    const auto cut_umlauts = application::new_password_verifier(umlauts);
    ASSERT_TRUE(cut_umlauts);
    EXPECT_TRUE(password_matches(*cut_umlauts, umlauts.substr(0, 60)));
    EXPECT_FALSE(password_matches(*cut_umlauts, "a\xE4\xB8\xAD")) << "no text outside the code page matches";
}

TEST(password_verifier, no_password_takes_only_the_empty_text)
{
    EXPECT_TRUE(password_matches("", ""));
    EXPECT_FALSE(password_matches("", "x"));
    EXPECT_FALSE(password_matches("secret", "secret")) << "a text as typed is no verifier";
}

std::string slot_bytes(const platform::config_stream& stream)
{
    return std::string(stream.bytes().begin(), stream.bytes().end());
}

TEST(password_slot, contents_as_read)
{
    const std::string stored = verifier_of("AbCdEfGh", "tvlj2R25ikfwaUoAWx6j");
    struct slot_case
    {
        std::string slot; // as it stands in the file, 31 bytes
        const char* unlocks;
        bool stays_as_stored;
    };
    const auto slot_of = [](std::uint8_t length, const std::string& text) {
        std::string s(1, static_cast<char>(length));
        s += text;
        s.resize(31, 'z'); // bytes behind the text carry no meaning
        return s;
    };
    const slot_case cases[] = {
        {slot_of(0, "secret"), "", true},
        {slot_of(29, stored), "secret", true},
        {slot_of(6, "secret"), "secret", false},
        {slot_of(4, "P\xE4ss"), "P\xC3\xA4ss", false},
        // A damaged length byte reads no further than the slot.
        {slot_of(200, std::string(30, 'q')), "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqq", false},
    };
    for (const auto& c : cases) {
        platform::config_stream in(std::vector<std::uint8_t>(c.slot.begin(), c.slot.end()));
        in.write_int32(77);
        const std::string verifier = application::read_password_slot(in);
        EXPECT_EQ(in.read_int32(), 77) << "the slot is 31 bytes";
        EXPECT_TRUE(password_matches(verifier, c.unlocks)) << c.unlocks;
        if (c.stays_as_stored) {
            EXPECT_EQ(verifier, c.slot.substr(1, static_cast<std::uint8_t>(c.slot[0])));
        } else {
            EXPECT_TRUE(application::is_password_verifier(verifier));
            platform::config_stream out;
            application::write_password_slot(out, verifier);
            const std::string written = slot_bytes(out);
            ASSERT_EQ(written.size(), 31u);
            EXPECT_EQ(written.substr(0, 30), "\x1D" + verifier);
            EXPECT_EQ(written.find(c.slot.substr(1, 4)), std::string::npos) << "only the verifier is saved";
        }
    }
}

TEST(password_slot, written_form)
{
    platform::config_stream out;
    application::write_password_slot(out, "");
    const std::string verifier = verifier_of("AbCdEfGh", "tvlj2R25ikfwaUoAWx6j");
    application::write_password_slot(out, verifier);
    const std::string bytes = slot_bytes(out);
    ASSERT_EQ(bytes.size(), 62u);
    EXPECT_EQ(bytes.substr(0, 31), std::string(31, '\0'));
    EXPECT_EQ(bytes.substr(31), "\x1D" + verifier + std::string(1, '\0'));
}

} // namespace
