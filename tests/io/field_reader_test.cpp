/*
 * Checks the reader that splits comma- and line-separated text into fields, and the Windows-1252
 * conversion used where text meets a file. Fields are taken one at a time with text(), number() or
 * integer(). After a read fails, failure() and failureReason() say why, and line() gives the line
 * on which the last field began. The number tests cover separators, empty and quoted fields, the
 * rounding of integers, and the single-precision and 16-bit limits. The code-page tests check each
 * byte range both ways, the question marks written for characters the page lacks and for malformed
 * UTF-8, and that every byte survives a decode and encode.
 */
#include "io/field_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "io/cp1252.h"

namespace tervo {
namespace {

// Every text field of the input, until the first failure.
std::vector<std::string> allTexts(const std::string& input, FieldReader::Failure* endFailure = nullptr) {
    FieldReader in(input);
    std::vector<std::string> out;
    // The guard caps reading at 100 fields, so a reader that never reports its end makes the test
    // fail instead of hang.
    for (int guard = 0; guard < 100; ++guard) {
        auto field = in.text();
        if (!field) break;
        out.push_back(*field);
    }
    // This is read after the loop, so it holds the failure that stopped reading: PastEnd when the
    // input ran out, or None if the guard ran out first.
    if (endFailure) *endFailure = in.failure();
    return out;
}

using Texts = std::vector<std::string>;

TEST(FieldReaderText, SplitsLinesAndCommasIntoFields) {
    struct Case {
        const char* name;
        std::string input;
        Texts expected;
    };
    // After a closing quote, anything up to the next comma is dropped, as in "x, y" junk. A blank
    // line yields one empty field. A comma at the end yields one more empty field after it.
    const Case cases[] = {
        {"crlf lines", "a,b\r\nc\r\n", {"a", "b", "c"}},
        {"blank line is one empty field", "a\r\n\r\nb", {"a", "", "b"}},
        {"quoted text keeps its comma, rest dropped", "\"x, y\" junk,z", {"x, y", "z"}},
        {"unquoted text keeps trailing blanks", "ab  ,c", {"ab  ", "c"}},
        {"leading blanks and tabs skipped", "  \t a,\t b", {"a", "b"}},
        {"lone LF and lone CR end lines", "a\nb\rc", {"a", "b", "c"}},
        {"unclosed quote runs to the end", "\"a,b\r\nc", {"a,b\r\nc"}},
        {"comma at the end is one more empty field", "a,", {"a", ""}},
        {"no line end at the end", "a", {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldReader::Failure failure = FieldReader::Failure::None;
        EXPECT_EQ(allTexts(c.input, &failure), c.expected);
        // Every case ends with PastEnd, so none of these inputs stops on an error partway through.
        EXPECT_EQ(failure, FieldReader::Failure::PastEnd);
    }
}

TEST(FieldReaderText, ReadingPastTheEndFailsWithAReason) {
    FieldReader in("a\r\n");
    ASSERT_EQ(in.text(), "a");
    EXPECT_EQ(in.failure(), FieldReader::Failure::None);
    // The first read past the end returns no value and only then sets PastEnd. A successful read
    // leaves the failure at None.
    EXPECT_EQ(in.text(), std::nullopt);
    EXPECT_EQ(in.failure(), FieldReader::Failure::PastEnd);
    EXPECT_FALSE(in.failureReason().empty());
    // number() at the end fails in the same way as text().
    EXPECT_EQ(in.number(), std::nullopt);
}

TEST(FieldReaderNumber, BlanksAlsoEndANumber) {
    // For numbers, a tab or a space ends the field just as a comma or a line end does. Text fields
    // keep their trailing blanks instead.
    FieldReader in("1\t2\t3\r\n4 5,6\r\n");
    for (const double expected : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) {
        SCOPED_TRACE(expected);
        const auto value = in.number();
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, expected);
    }
    EXPECT_EQ(in.number(), std::nullopt);
    EXPECT_EQ(in.failure(), FieldReader::Failure::PastEnd);
}

TEST(FieldReaderNumber, ReadsPointDecimalsAndEmptyFieldsAsZero) {
    // The input holds an exponent, an empty field between two commas that reads as 0, and a quoted
    // number that is read through its quotes.
    FieldReader in("0.0023,-1.5e2,,\"2.5\"\r\n");
    EXPECT_EQ(in.number(), 0.0023);
    EXPECT_EQ(in.number(), -150.0);
    EXPECT_EQ(in.number(), 0.0);
    EXPECT_EQ(in.number(), 2.5);
}

TEST(FieldReaderNumber, TextIsNotANumber) {
    FieldReader in("abc,1");
    EXPECT_EQ(in.number(), std::nullopt);
    EXPECT_EQ(in.failure(), FieldReader::Failure::NotANumber);
    // The reason quotes the field that failed.
    EXPECT_NE(in.failureReason().find("abc"), std::string::npos) << in.failureReason();
}

TEST(FieldReaderNumber, IntegersRoundHalfToEvenAndStayInSixteenBits) {
    // Traced: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, so halves round to the even neighbour.
    // 32767 and -32768 are the 16-bit limits and are accepted, while 40000 fails as OutOfRange and
    // its reason quotes the field.
    FieldReader in("2.5,3.5,-2.5,32767,-32768,40000");
    EXPECT_EQ(in.integer(), 2);
    EXPECT_EQ(in.integer(), 4);
    EXPECT_EQ(in.integer(), -2);
    EXPECT_EQ(in.integer(), 32767);
    EXPECT_EQ(in.integer(), -32768);
    EXPECT_EQ(in.integer(), std::nullopt);
    EXPECT_EQ(in.failure(), FieldReader::Failure::OutOfRange);
    EXPECT_EQ(in.failureReason(), "\"40000\" è un numero fuori dall'intervallo ammesso");
}

TEST(FieldReaderNumber, NumbersBeyondSinglePrecisionMakeTheFileMalformed) {
    struct Case {
        const char* field;
        FieldReader::Failure failure;
    };
    // A value above the single-precision maximum is out of range, whether double can hold it
    // (1e308) or not (1e400). A value close to the maximum (3.4e38) is accepted, and so is one too
    // small for single precision (1e-50). "inf" and "nan" count as text.
    const Case cases[] = {{"1e39", FieldReader::Failure::OutOfRange},  {"-1e39", FieldReader::Failure::OutOfRange},
                          {"1e308", FieldReader::Failure::OutOfRange}, {"1e400", FieldReader::Failure::OutOfRange},
                          {"3.4e38", FieldReader::Failure::None},      {"1e-50", FieldReader::Failure::None},
                          {"inf", FieldReader::Failure::NotANumber},   {"nan", FieldReader::Failure::NotANumber}};
    for (const Case& c : cases) {
        FieldReader in(c.field);
        const auto value = in.number();
        EXPECT_EQ(in.failure(), c.failure) << c.field;
        // A value is returned exactly when no failure is set.
        EXPECT_EQ(value.has_value(), c.failure == FieldReader::Failure::None) << c.field;
    }
}

TEST(FieldReaderLine, ReportsTheLineWhereTheFieldBegan) {
    // CRLF counts as one line end, lone CR and LF as one each; the quoted
    // field starts on line 4 and runs over two lines.
    FieldReader in("a\r\nb\nc\rd,\"e\r\nf\",g\r\n\r\nh");
    struct Step {
        const char* text;
        int line;
    };
    const Step steps[] = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e\r\nf", 4}, {"g", 5}, {"", 6}, {"h", 7}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        ASSERT_EQ(in.text(), s.text);
        EXPECT_EQ(in.line(), s.line);
    }
}

// ---------------------------------------------------------------------------
// Windows-1252 at the file boundary

TEST(Cp1252, DecodesAndEncodesTheItalianCharacters) {
    struct Case {
        std::string byte;
        std::string utf8;
    };
    const Case cases[] = {
        {"\xE0", "\xC3\xA0"},      // à
        {"\xB0", "\xC2\xB0"},      // °
        {"\x80", "\xE2\x82\xAC"},  // €
        {"a", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(decodeWindows1252(c.byte), c.utf8);
        // Each case is checked both ways, and ASCII passes through unchanged.
        EXPECT_EQ(encodeWindows1252(c.utf8), c.byte);
    }
}

// The expected texts below are written with universal character names, which
// the compiler writes in UTF-8.
static_assert(sizeof("\u20AC") == 4 && sizeof("\u00E0") == 3, "string literals must be UTF-8");

// Pairs a byte value with the UTF-8 text it must decode to.
struct CodePageCase {
    unsigned byte;
    const char* utf8;
};

// Checks the byte alone and again between two ASCII letters, so a conversion that swallowed or
// changed a neighbouring byte would show.
void expectBothWays(const CodePageCase& c) {
    SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << std::uppercase << c.byte);
    // The byte is cast to char so that values above 0x7F go into the string as one raw byte.
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(decodeWindows1252(byte), c.utf8);
    EXPECT_EQ(encodeWindows1252(c.utf8), byte);
    // and inside a text
    EXPECT_EQ(decodeWindows1252("a" + byte + "z"), std::string("a") + c.utf8 + "z");
    EXPECT_EQ(encodeWindows1252(std::string("a") + c.utf8 + "z"), "a" + byte + "z");
}

TEST(Cp1252, EveryCharacterOfTheUpperControlRange) {
    // Lists every byte from 0x80 to 0x9F except 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the next
    // test covers.
    const CodePageCase cases[] = {
        {0x80, "\u20AC"}, {0x82, "\u201A"}, {0x83, "\u0192"}, {0x84, "\u201E"}, {0x85, "\u2026"}, {0x86, "\u2020"},
        {0x87, "\u2021"}, {0x88, "\u02C6"}, {0x89, "\u2030"}, {0x8A, "\u0160"}, {0x8B, "\u2039"}, {0x8C, "\u0152"},
        {0x8E, "\u017D"}, {0x91, "\u2018"}, {0x92, "\u2019"}, {0x93, "\u201C"}, {0x94, "\u201D"}, {0x95, "\u2022"},
        {0x96, "\u2013"}, {0x97, "\u2014"}, {0x98, "\u02DC"}, {0x99, "\u2122"}, {0x9A, "\u0161"}, {0x9B, "\u203A"},
        {0x9C, "\u0153"}, {0x9E, "\u017E"}, {0x9F, "\u0178"},
    };
    for (const auto& c : cases) expectBothWays(c);
}

TEST(Cp1252, TheFiveUnassignedBytesAreTheirControlCharacters) {
    // These five bytes decode to the code point of the same value, written as C2 followed by the
    // byte. That gives every byte a decoding that encodes back to it.
    const CodePageCase cases[] = {
        {0x81, "\xC2\x81"}, {0x8D, "\xC2\x8D"}, {0x8F, "\xC2\x8F"}, {0x90, "\xC2\x90"}, {0x9D, "\xC2\x9D"},
    };
    for (const auto& c : cases) expectBothWays(c);
}

TEST(Cp1252, TheUpperHalfIsLatin1) {
    // From 0xA0 up, each byte decodes to the code point of the same value.
    const CodePageCase cases[] = {
        {0xA0, "\u00A0"}, {0xA3, "\u00A3"}, {0xA9, "\u00A9"}, {0xAB, "\u00AB"}, {0xB0, "\u00B0"}, {0xB5, "\u00B5"},
        {0xBF, "\u00BF"}, {0xC0, "\u00C0"}, {0xC8, "\u00C8"}, {0xC9, "\u00C9"}, {0xD2, "\u00D2"}, {0xD7, "\u00D7"},
        {0xDF, "\u00DF"}, {0xE0, "\u00E0"}, {0xE8, "\u00E8"}, {0xE9, "\u00E9"}, {0xEC, "\u00EC"}, {0xF2, "\u00F2"},
        {0xF7, "\u00F7"}, {0xF9, "\u00F9"}, {0xFF, "\u00FF"},
    };
    for (const auto& c : cases) expectBothWays(c);
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Each character the page lacks becomes one question mark, however many UTF-8 bytes it takes.
    EXPECT_EQ(encodeWindows1252("ok \xE2\x9C\x93!"), "ok ?!");  // "✓"
    // Code points that sit right after ones the page holds still fail: U+0100 follows U+00FF,
    // U+2015 follows U+2014 (0x97), and U+20AD follows U+20AC (0x80).
    EXPECT_EQ(encodeWindows1252("\u0100\u2015\u20AD"), "???");  // next to characters the page holds
    EXPECT_EQ(encodeWindows1252("a\U0001F600z"), "a?z");        // four bytes, one character
}

TEST(Cp1252, AFileReadsBackAsTheTextItWasWrittenFrom) {
    struct Case {
        const char* name;
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain letters", "Profondit\u00E0 radici", "Profondit\xE0 radici"},
        {"a character the page lacks", "ok \u2713", "ok ?"},
        // "Ã " in the code page is C3 A0, which reads as the UTF-8 of "à":
        // such a text is written in UTF-8
        {"letters whose bytes are UTF-8", "Profondit\u00C3\u00A0", "Profondit\xC3\x83\xC2\xA0"},
        {"one letter that is not", "\u00C3\u00A0 \u00E0", "\xC3\xA0 \xE0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileBytes(c.text), c.bytes);
        // Reading the written bytes back must give what windows1252Text makes of the source, and
        // this holds for the UTF-8-written case as well.
        EXPECT_EQ(decodeText(fileBytes(c.text)), windows1252Text(c.text));
    }
}

TEST(Cp1252, BytesThatAreNotUtf8BecomeQuestionMarks) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string written;
    };
    // Each byte that cannot be part of a complete sequence becomes one question mark, so a cut
    // sequence gives one mark per byte. A letter after a bad lead byte is kept. The literals are
    // split because an escape like \xE2A would take the A into the hex value.
    const Case cases[] = {
        {"a lone continuation byte", "\x80", "?"},
        {"continuation bytes between letters", "a\xBF\xBFz", "a??z"},
        {"a lead byte before a letter", "\xC3(z", "?(z"},
        {"a three-byte character cut after two", "\xE2\x82z", "??z"},
        {"a byte no character starts with", "\xFFxyz", "?xyz"},
        {"a lead byte at the end", "ab\xC3", "ab?"},
        {"a three-byte lead at the end", "ab\xE2", "ab?"},
        {"a three-byte lead before the last letter keeps the letter",
         "\xE2"
         "A",
         "?A"},
        {"a byte no character starts with, before the last letter",
         "\xFF"
         "z",
         "?z"},
        {"a four-byte lead cut short by the end", "\xF0\x9F\x98", "???"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encodeWindows1252(c.utf8), c.written);
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    // Holds all 256 byte values, so the test passes only if every byte, including the five
    // unassigned ones, decodes to something that encodes back to it.
    for (int b = 0; b <= 0xFF; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(encodeWindows1252(decodeWindows1252(all)), all);
}

}  // namespace
}  // namespace tervo
