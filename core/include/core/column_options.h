#pragma once
// Which optional columns of the daily table are shown: ten rows of a label
// and a flag for columns 5 to 14, and the layout of the table that follows
// from them. The file that keeps them is read and written in io.

#include <array>
#include <string>

#include "core/daily_columns.h"

namespace tervo {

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

}  // namespace tervo
