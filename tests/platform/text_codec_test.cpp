/*
 * Checks the conversion between UTF-8 and Windows-1252 byte by byte, in both directions. One test
 * also sends the bytes through a config_stream and a real file, so that the stream is shown to
 * leave them unchanged. Characters the code page lacks and broken UTF-8 become question marks,
 * which makes that direction lossy; those cases are therefore checked one way.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/config_stream.h"
#include "temp_folder.h"

namespace {

using platform::cp1252_to_utf8;
using platform::utf8_to_cp1252;

TEST(text_codec, accent_of_the_missing_file_message_is_byte_b4_in_a_file)
{
    zento_test::temp_folder dir;
    const std::string message = "File doesn´t exist!";
    const std::string bytes = utf8_to_cp1252(message);
    // The accent takes two bytes in UTF-8 and one in the code page, so 20 bytes become 19. "File
    // doesn" fills indices 0 to 9, which puts the accent at 10.
    ASSERT_EQ(bytes.size(), 19u);
    // Where char is signed, 0xB4 would read as -76 and the comparison would fail without the cast.
    EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 0xB4);

    platform::config_stream out;
    out.write_bytes(bytes);
    const std::string path = dir.file("message.txt");
    out.save_to_file(path);
    const std::string on_disk = zento_test::temp_folder::read(path);
    EXPECT_EQ(on_disk, std::string("File doesn\xB4t exist!"));

    auto in = platform::config_stream::from_file(path);
    EXPECT_EQ(cp1252_to_utf8(in.read_string_bytes(in.size())), message);
}

struct codec_case {
    const char* utf8;
    const char* cp1252;
};

TEST(text_codec, converts_the_code_page_both_ways)
{
    // A hex escape takes in every hex digit that follows, so the literals are split before "e",
    // "5" and "C"; "\xDFe" would be one escape, not two characters.
    const codec_case cases[] = {
        {"", ""},
        {"plain ASCII\r\n", "plain ASCII\r\n"},
        {"€", "\x80"},
        {"Maße µm ±5 °C", "Ma\xDF" "e \xB5m \xB1" "5 \xB0" "C"},
        {"„Zitat“ – …", "\x84Zitat\x93 \x96 \x85"},
        {"Œ™ÿ", "\x8C\x99\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8_to_cp1252(c.utf8), c.cp1252);
        EXPECT_EQ(cp1252_to_utf8(c.cp1252), c.utf8);
    }
}

TEST(text_codec, characters_outside_the_code_page_become_question_marks)
{
    const codec_case cases[] = {
        {"Ω", "?"},                  // Greek capital omega: not in Windows-1252
        {"a日本b", "a??b"},          // three-byte characters
        {"x\xF0\x9F\x98\x80y", "x?y"}, // a four-byte character
        {"\xC3" "A", "?A"},          // a broken sequence loses only itself, not the next letter
        {"\x80z", "?z"},             // a lone continuation byte
        {"end\xE2\x82", "end?"},     // a sequence cut at the end
    };
    for (const auto& c : cases) {
        // The trace shows the expected ASCII text, as some of the inputs are not valid UTF-8.
        SCOPED_TRACE(c.cp1252);
        EXPECT_EQ(utf8_to_cp1252(c.utf8), c.cp1252);
    }
}

TEST(text_codec, every_defined_byte_round_trips)
{
    for (int b = 1; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(byte)), byte) << "byte " << b;
    }
    // The five bytes without a character keep their Latin-1 meaning.
    EXPECT_EQ(cp1252_to_utf8("\x81"), "\xC2\x81");
}

TEST(text_codec, lengths_count_characters)
{
    EXPECT_EQ(platform::utf8_length(""), 0u);
    // The characters take three, one and two bytes: six bytes, length 3.
    EXPECT_EQ(platform::utf8_length("€a´"), 3u);
    EXPECT_EQ(platform::utf8_length("\xF0\x9F\x98\x80"), 1u);
}

} // namespace
