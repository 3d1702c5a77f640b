#pragma once
// The season is the rows before the first empty Tmin. Both the ETp step and
// the balance read it the same way: every row up to and including the one
// that ends it (its values are read and checked too), and never past the
// 366th day the document holds.

#include <optional>

#include "core/document.h"

namespace tervo {

// readRow(row) reads and checks one row and answers whether to go on. Gives
// the number of days, or nothing when readRow stopped the scan.
template <typename ReadRow>
std::optional<int> scanSeason(const SimulationDocument& doc, ReadRow readRow) {
    for (int row = 1;; ++row) {
        const bool more = !doc.daily().cell(row, ColTMin).empty();  // even blanks count
        if (!readRow(row)) return std::nullopt;
        if (!more) return row - 1;
        if (row == kMaxDays) return kMaxDays;  // a 367th row ends the scan without a message
    }
}

}  // namespace tervo
