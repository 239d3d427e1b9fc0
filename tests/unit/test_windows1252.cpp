// The program's text encoding: Windows-1252 bytes to and from Unicode, and
// UTF-8 in and out as the window systems use it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows1252.h"

namespace {

TEST(Windows1252, BytesGiveTheirCharactersAndBack) {
    struct Case {
        int byte;
        char32_t code;  // 0 for byte 0 and the unassigned bytes
    };
    const std::vector<Case> cases = {{0x00, 0},      {0x0D, 0x0D},   {0x41, 0x41},   {0x7F, 0x7F},   {0x80, 0x20AC},
                                     {0x81, 0},      {0x82, 0x201A}, {0x8A, 0x0160}, {0x8D, 0},      {0x8F, 0},
                                     {0x90, 0},      {0x91, 0x2018}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0},
                                     {0x9F, 0x0178}, {0xA0, 0xA0},   {0xDF, 0xDF},   {0xE4, 0xE4},   {0xFF, 0xFF}};
    for (const Case& c : cases) {
        const auto byte = static_cast<std::uint8_t>(c.byte);
        EXPECT_EQ(platform::fromWindows1252(byte), c.code) << c.byte;
        if (c.code != 0 || c.byte == 0) {
            EXPECT_EQ(platform::toWindows1252(c.code), byte) << c.byte;
        }
    }
    // Characters the code page lacks, C1 controls included.
    for (const char32_t missing : {U'\u0081', U'\u009F', U'\u0100', U'\u20AD', U'\U0001F600'})
        EXPECT_FALSE(platform::toWindows1252(missing).has_value()) << static_cast<unsigned>(missing);
}

TEST(Windows1252, Utf8DecodesAndKeepsStrayBytes) {
    struct Case {
        std::string utf8;
        std::u32string codes;
    };
    const std::vector<Case> cases = {
        {"Gew\xC3\xA4" "chs", U"Gew\u00E4chs"},
        {"\xE2\x82\xAC" "5", U"\u20AC" "5"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xE4" "b", U"a\u00E4b"},            // a Latin-1 byte on its own stands for itself
        {"\xC3", U"\u00C3"},                   // a sequence cut short
        {"\xE2\x82", U"\u00E2\u0082"},
        {"\xC0\xAF", U"\u00C0\u00AF"},         // an overlong lead byte is no lead byte
        {"\xE0\x80\xB1", U"\u00E0\u0080\u00B1"},  // '1' in three bytes instead of one
        {"\xF0\x82\x82\xAC", U"\u00F0\u0082\u0082\u00AC"},  // the euro sign in four bytes instead of three
        {"\xED\xA0\x80", U"\u00ED\u00A0\u0080"},  // a surrogate half
        {"\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"},  // beyond U+10FFFF
        {"\xEF\xBF\xBD\xF4\x8F\xBF\xBF", U"\uFFFD\U0010FFFF"},  // the last of three and of four bytes
    };
    for (const Case& c : cases) EXPECT_EQ(platform::decodeUtf8(c.utf8), c.codes) << c.utf8;
}

TEST(Windows1252, EncodesTitlesAsUtf8) {
    EXPECT_EQ(platform::encodeUtf8("Wendelrum data presentation"), "Wendelrum data presentation");
    EXPECT_EQ(platform::encodeUtf8("Pr\xE4sentation \x80 \x99"), "Pr\xC3\xA4sentation \xE2\x82\xAC \xE2\x84\xA2");
    EXPECT_EQ(platform::encodeUtf8(std::string("a\x81" "b", 3)), "ab");  // unassigned bytes are left out
}

}  // namespace
