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
    for (int guard = 0; guard < 100; ++guard) {
        auto field = in.text();
        if (!field) break;
        out.push_back(*field);
    }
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
        EXPECT_EQ(failure, FieldReader::Failure::PastEnd);
    }
}

TEST(FieldReaderText, ReadingPastTheEndFailsWithAReason) {
    FieldReader in("a\r\n");
    ASSERT_EQ(in.text(), "a");
    EXPECT_EQ(in.failure(), FieldReader::Failure::None);
    EXPECT_EQ(in.text(), std::nullopt);
    EXPECT_EQ(in.failure(), FieldReader::Failure::PastEnd);
    EXPECT_FALSE(in.failureReason().empty());
    EXPECT_EQ(in.number(), std::nullopt);
}

TEST(FieldReaderNumber, BlanksAlsoEndANumber) {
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
    EXPECT_NE(in.failureReason().find("abc"), std::string::npos) << in.failureReason();
}

TEST(FieldReaderNumber, IntegersRoundHalfToEvenAndStayInSixteenBits) {
    FieldReader in("2.5,3.5,-2.5,32767,-32768,40000");
    EXPECT_EQ(in.integer(), 2);
    EXPECT_EQ(in.integer(), 4);
    EXPECT_EQ(in.integer(), -2);
    EXPECT_EQ(in.integer(), 32767);
    EXPECT_EQ(in.integer(), -32768);
    EXPECT_EQ(in.integer(), std::nullopt);
    EXPECT_EQ(in.failure(), FieldReader::Failure::NotANumber);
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
        EXPECT_EQ(encodeWindows1252(c.utf8), c.byte);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(encodeWindows1252("ok \xE2\x9C\x93!"), "ok ?!");  // "✓"
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b <= 0xFF; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(encodeWindows1252(decodeWindows1252(all)), all);
}

}  // namespace
}  // namespace tervo
