// The stored form of the edit password: vectors computed with an independent SHA-256, the slot of the
// configuration with its older contents, salts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "application/password/edit_password.h"
#include "application/password/password_verifier.h"
#include "platform/text_codec.h"

namespace {

using application::password_matches;

// Builds the stored form by hand: a marker byte 0x01, 8 characters of salt and 20 of hash, 29
// bytes together. The salt is a std::string joined at run time; written into the same literal, a
// salt starting with "A" would be read as part of the hexadecimal escape.
std::string verifier_of(const std::string& salt, const std::string& hash) { return "\x01" + salt + hash; }

TEST(password_verifier, vectors_of_an_independent_digest)
{
    // Holds the password twice because the two functions take different encodings: the digest is
    // made from Windows-1252 bytes, while the comparison takes UTF-8 and converts it. The a-umlaut
    // is the single byte E4 in the first and the pair C3 A4 in the second.
    struct vector_case
    {
        const char* salt;
        std::string password_bytes; // Windows-1252
        std::string typed;          // UTF-8
        const char* hash;
    };
    const vector_case cases[] = {
        {"AbCdEfGh", "secret", "secret", "tvlx3S07cfhguRgARu4s"},
        {"q1W2e3R4", "P\xE4ss", "P\xC3\xA4ss", "l74ZaIVMYDPrLCv5yDim"},
    };
    for (const auto& c : cases) {
        // The salt is given instead of drawn, which makes the result repeatable and comparable
        // with a fixed hash.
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
    // The salt follows the marker byte, so it occupies positions 1 to 8.
    EXPECT_NE(first->substr(1, 8), second->substr(1, 8));
    EXPECT_TRUE(password_matches(*first, "secret"));
    EXPECT_TRUE(password_matches(*second, "secret"));

    std::set<std::string> salts;
    // 8 places with 64 possible characters give 2 to the power of 48 salts, so a repetition within
    // 50 evenly drawn ones is practically excluded and would point to a generator that restarts or
    // varies too little.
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
    // The optional holds a value here, an empty string. That is different from the next line,
    // where it holds nothing because the text cannot be encoded.
    EXPECT_EQ(application::new_password_verifier(""), std::string()) << "empty: no password";
    EXPECT_FALSE(application::new_password_verifier("a\xE4\xB8\xAD")) << "a CJK character";
    const auto euro = application::new_password_verifier("\xE2\x82\xAC"); // the euro sign is in the code page
    ASSERT_TRUE(euro);
    EXPECT_TRUE(password_matches(*euro, "\xE2\x82\xAC"));

    // 30 characters are the limit, and "LMNOP" makes 35, so the last five must have no influence.
    const std::string thirty(30, 'k');
    const auto cut = application::new_password_verifier(thirty + "LMNOP");
    ASSERT_TRUE(cut);
    EXPECT_TRUE(password_matches(*cut, thirty));
    // Typed in full, the long password is cut the same way; its first 30 characters are what counts.
    EXPECT_TRUE(password_matches(*cut, thirty + "LMNOP"));
    // Differs from the password set only behind character 30, hence it matches as well.
    EXPECT_TRUE(password_matches(*cut, thirty + "other"));
    // 29 characters: the cut shortens long texts but does not accept a shorter one.
    EXPECT_FALSE(password_matches(*cut, thirty.substr(1)));
    // Characters, not bytes, are counted: 30 umlauts are 60 bytes of UTF-8.
    std::string umlauts;
    // 32 umlauts are 64 bytes, two characters over the limit. The first 60 bytes are the 30
    // characters that count; a cut at 30 bytes would keep only 15 of them.
    for (int i = 0; i < 32; ++i) umlauts += "\xC3\xBC";
    const auto cut_umlauts = application::new_password_verifier(umlauts);
    ASSERT_TRUE(cut_umlauts);
    EXPECT_TRUE(password_matches(*cut_umlauts, umlauts.substr(0, 60)));
    EXPECT_TRUE(password_matches(*cut_umlauts, umlauts));
    EXPECT_FALSE(password_matches(*cut_umlauts, "a\xE4\xB8\xAD")) << "no text outside the code page matches";
}

TEST(password_verifier, no_password_takes_only_the_empty_text)
{
    EXPECT_TRUE(password_matches("", ""));
    EXPECT_FALSE(password_matches("", "x"));
    // Both texts are equal, so a plain comparison would accept them; the stored side must have the
    // verifier's form first.
    EXPECT_FALSE(password_matches("secret", "secret")) << "a text as typed is no verifier";
}

TEST(password_verifier, the_five_undefined_bytes_stand_for_themselves)
{
    // A password an older writer stored as typed is read through the code page, where 0x81, 0x8D,
    // 0x8F, 0x90 and 0x9D keep their Latin-1 meaning.
    const std::string stored = "a\x81\x8D\x8F\x90\x9D";
    const std::string read = platform::cp1252_to_utf8(stored);
    // The way back must give the same bytes. If one of the five were dropped or replaced, the user
    // could no longer enter such a password.
    EXPECT_EQ(application::password_bytes(read), stored);
    const auto verifier = application::new_password_verifier(read);
    ASSERT_TRUE(verifier);
    // The salt is random, so it is taken out of the result and the verifier is calculated again
    // from the original bytes.
    EXPECT_EQ(*verifier, application::password_verifier_for(verifier->substr(1, 8), stored));
    // C3 announces a second byte that does not follow, and the result is empty instead of a
    // partial text.
    EXPECT_FALSE(application::password_bytes("\xC3")) << "a cut UTF-8 sequence";
}

/// A configuration's slot as an older writer left it: length byte, the text, meaningless bytes behind.
platform::config_stream slot_with(const std::string& text, std::uint8_t length)
{
    // The slot is 31 bytes long: the length byte and 30 for the text. "secret" gives 1 + 6 bytes
    // and 24 times "z" behind them. A reader that ignored the length would take the filling as
    // part of the password.
    std::string s(1, static_cast<char>(length));
    s += text;
    s.resize(31, 'z');
    return platform::config_stream(std::vector<std::uint8_t>(s.begin(), s.end()));
}

TEST(password_slot, a_password_stored_as_typed_becomes_a_verifier)
{
    application::edit_password part;
    // The third password has 30 characters and fills the slot completely, with no filling behind
    // it; the umlaut checks that the stored bytes are read as Windows-1252.
    const struct
    {
        std::string stored; // Windows-1252
        const char* typed;  // UTF-8
    } cases[] = {{"secret", "secret"}, {"P\xE4ss", "P\xC3\xA4ss"}, {std::string(30, 'q'), "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqq"}};
    for (const auto& c : cases) {
        auto in = slot_with(c.stored, static_cast<std::uint8_t>(c.stored.size()));
        const std::string verifier = application::read_password_slot(in, part);
        // Stops the test here if the old text came back unchanged, since the comparisons below
        // need a verifier.
        ASSERT_TRUE(application::is_password_verifier(verifier)) << c.typed;
        EXPECT_TRUE(part.matches(verifier, c.typed)) << c.typed;
        EXPECT_FALSE(part.matches(verifier, "")) << c.typed;
        platform::config_stream out;
        application::write_password_slot(out, verifier);
        const std::string written(out.bytes().begin(), out.bytes().end());
        // Looks for the first four bytes of the old password, so a remainder of it in the unused
        // end of the slot would be found too.
        EXPECT_EQ(written.find(c.stored.substr(0, 4)), std::string::npos) << "only the verifier is saved";
    }

    // A verifier is taken as it stands.
    const std::string stored = verifier_of("AbCdEfGh", "tvlx3S07cfhguRgARu4s");
    // 29 is the length of a complete verifier, which leaves one byte of filling in the slot.
    auto in = slot_with(stored, 29);
    // Must be equal byte for byte; hashing the stored verifier once more would lock out its owner.
    EXPECT_EQ(application::read_password_slot(in, part), stored);
}

TEST(password_slot, a_text_outside_the_code_page_locks)
{
    application::edit_password part;
    // Where new_password_verifier returns nothing for such a text, make_verifier returns a
    // well-formed verifier. The result is not empty, which would mean "no password" and leave the
    // configuration open.
    const std::string verifier = part.make_verifier("x\xE4\xB8\xAD");
    EXPECT_TRUE(application::is_password_verifier(verifier));
    EXPECT_FALSE(part.matches(verifier, "x\xE4\xB8\xAD"));
    EXPECT_FALSE(part.matches(verifier, ""));
    // Fails if the unknown character had been replaced by a question mark before hashing, because
    // "x?" would then unlock.
    EXPECT_FALSE(part.matches(verifier, "x?"));
}

} // namespace
