#pragma once
// Splits a text file into input fields, the way every file of the program is
// read: text fields end at a comma or a line end (a quoted text at its closing
// quote), number fields also at a blank; a blank line is one empty field and
// reading past the end is an error.

#include <optional>
#include <string>
#include <string_view>

namespace tervo {

class FieldReader {
   public:
    enum class Failure { None, PastEnd, NotANumber, OutOfRange };

    // UTF-8 text, already decoded from the file's code page.
    explicit FieldReader(std::string text);

    std::optional<std::string> text();
    // A number with a point as decimal separator (sign, digits, decimals,
    // exponent); an empty field reads 0; anything else fails, and so does a
    // number beyond the 32-bit range the program keeps its values in.
    std::optional<double> number();
    // A number rounded half to even into a 16-bit integer; values outside
    // the 16-bit range fail.
    std::optional<int> integer();

    Failure failure() const { return failure_; }
    // The line on which the last field began (1-based).
    int line() const { return fieldLine_; }
    // The text of the field that could not be read as a number.
    const std::string& failedField() const { return badField_; }
    // A reason in Italian for the last failure.
    std::string failureReason() const;

   private:
    void skipBlanks();
    bool startField();
    std::string rawText();
    void endField();
    void advanceTo(std::size_t pos);

    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int fieldLine_ = 1;
    bool afterComma_ = false;
    Failure failure_ = Failure::None;
    std::string badField_;
};

// A number field's text read strictly; empty text reads 0.
bool parseFieldNumber(std::string_view text, double& value);

// The same, telling a text that is no number from one too large to hold.
enum class NumberText { Number, NotANumber, TooLarge };
NumberText readNumberText(std::string_view text, double& value);

}  // namespace tervo
