#pragma once
// Which optional columns of the daily table are shown: "coloption.txt" in the
// program's directory, ten rows of a label and a flag for columns 5 to 14,
// and the layout of the table that follows from it.

#include <array>
#include <string>

#include "core/document.h"
#include "io/file_error.h"

namespace tervo {

inline constexpr const char* kColumnOptionsFile = "coloption.txt";
inline constexpr int kColumnOptionRows = 10;
inline constexpr int kFirstOptionalColumn = ColKc;  // row 1 governs column 5

// The daily-table column a row of the options governs.
constexpr int optionColumn(int row) {
    return row + kFirstOptionalColumn - 1;
}

struct ColumnOption {
    std::string label;  // free text, written back as it was read
    int flag = 0;       // 16-bit; only 1 shows the column
    bool shown() const { return flag == 1; }
    bool operator==(const ColumnOption&) const = default;
};

struct ColumnOptions {
    std::array<ColumnOption, kColumnOptionRows + 1> rows{};  // rows 1..10
    bool operator==(const ColumnOptions&) const = default;
};

// Every column shown, labelled with its heading.
ColumnOptions defaultColumnOptions();

// Ten rows of a label and a flag (rounded half to even); whatever follows is
// not read. On failure out is unchanged and error names the file, the line
// and the reason.
bool readColumnOptions(const std::string& path, ColumnOptions& out, FileError& error);

// Ten lines "label,flag" in Windows-1252 with CR LF, written without ever
// losing the file already there (a temporary file replaces it once complete).
// Labels are written so that they read back: a comma becomes ";", a double
// quote "'" and a line break a blank.
bool writeColumnOptions(const std::string& path, const ColumnOptions& options, FileError& error);

struct ColumnLayout {
    std::array<bool, kDailyColumns> shown{};  // columns 0 to 4 and 15 always
    int shownOptional = 0;                    // rows whose flag is 1
    int columnWidthTwips = 0;                 // of each shown column
    int headingFontSize = 8;
    std::string headingFont = "Arial";
};

// The table shares totalWidthTwips among the shown optional columns and six
// more, rounded to the nearest twip (halves to even); more than two optional
// columns take the smaller heading font.
ColumnLayout computeColumnLayout(const ColumnOptions& options, int totalWidthTwips);

// At start-up: the options from the program's directory, or the defaults when
// the file is missing or does not read; the file is then written again as the
// apply command writes it. A file that cannot be written is a message.
ColumnOptions loadColumnOptions(const std::string& programDirectory, UserInterface& ui);

// The "O.K." of the column options: writes the file, or shows why it could not.
bool saveColumnOptions(const std::string& programDirectory, const ColumnOptions& options, UserInterface& ui);

// The results button: the option is not available.
void showResultsNotice(UserInterface& ui);

}  // namespace tervo
