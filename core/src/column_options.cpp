#include "core/column_options.h"

#include <cmath>

#include "core/tables.h"

namespace tervo {

ColumnOptions defaultColumnOptions() {
    ColumnOptions options;
    for (int row = 1; row <= kColumnOptionRows; ++row) options.rows[row] = {DailyTable::header(optionColumn(row)), 1};
    return options;
}

ColumnLayout computeColumnLayout(const ColumnOptions& options, int totalWidthTwips) {
    ColumnLayout layout;
    layout.shown.fill(true);
    for (int row = 1; row <= kColumnOptionRows; ++row) {
        const bool shown = options.rows[row].shown();
        layout.shown[optionColumn(row)] = shown;
        if (shown) ++layout.shownOptional;
    }
    // nearbyint rounds halves to even in the default rounding mode
    layout.columnWidthTwips =
        static_cast<int>(std::nearbyint(static_cast<double>(totalWidthTwips) / (layout.shownOptional + 6)));
    layout.headingFontSize = layout.shownOptional > 2 ? 7 : 8;
    return layout;
}

}  // namespace tervo
