/*
 * Merges cell ranges and turns announced changes into readable text. tableName, scalarName and
 * commandName give each enumerator its own name. describe builds one line for each Change from its
 * kind and the fields that kind uses.
 */
#include "core/document_change.h"

#include <algorithm>

namespace tervo {

// The result is the smallest rectangle that holds both ranges, so it can cover cells neither range
// named. Row 1 column 1 united with row 4 column 6 gives rows 1-4, columns 1-6.
CellRange CellRange::united(const CellRange& o) const {
    return {std::min(firstRow, o.firstRow), std::max(lastRow, o.lastRow), std::min(firstColumn, o.firstColumn),
            std::max(lastColumn, o.lastColumn)};
}

const char* tableName(TableId table) {
    switch (table) {
        case TableId::Daily:
            return "Daily";
        case TableId::StartDate:
            return "StartDate";
        case TableId::ColumnOptions:
            return "ColumnOptions";
        case TableId::MaxDepth:
            return "MaxDepth";
        case TableId::Strategy:
            return "Strategy";
        case TableId::Phenophase:
            return "Phenophase";
        case TableId::Soil:
            return "Soil";
        case TableId::Plant:
            return "Plant";
        case TableId::Pedotransfer:
            return "Pedotransfer";
        case TableId::Summary:
            return "Summary";
    }
    // Every enumerator returns above, so this is reached only for a value outside the enumeration.
    return "?";
}

const char* scalarName(Scalar scalar) {
    switch (scalar) {
        case Scalar::StartDate:
            return "StartDate";
        case Scalar::CropName:
            return "CropName";
        case Scalar::StatusText:
            return "StatusText";
        case Scalar::ResultMessage:
            return "ResultMessage";
        case Scalar::Scope:
            return "Scope";
        case Scalar::Method:
            return "Method";
        case Scalar::Methods:
            return "Methods";
        case Scalar::FirstIrrigationDay:
            return "FirstIrrigationDay";
        case Scalar::TextureSystem:
            return "TextureSystem";
        case Scalar::FileName:
            return "FileName";
        case Scalar::ColumnLayout:
            return "ColumnLayout";
        case Scalar::Modified:
            return "Modified";
    }
    return "?";
}

namespace {
const char* commandName(Command command) {
    switch (command) {
        case Command::Balance:
            return "Balance";
        case Command::Summary:
            return "Summary";
        case Command::SaveResults:
            return "SaveResults";
        case Command::Pedotransfer:
            return "Pedotransfer";
    }
    return "?";
}
}  // namespace

// Only the fields of the change's kind are read. A daily-table change at row 3, column 5 reads
// "cells Daily rows 3-3 columns 5-5". A command change reads, for example, "command Balance
// enabled".
std::string describe(const Change& c) {
    switch (c.kind) {
        case Change::Kind::Cells:
            return std::string("cells ") + tableName(c.table) + " rows " + std::to_string(c.range.firstRow) + "-" +
                   std::to_string(c.range.lastRow) + " columns " + std::to_string(c.range.firstColumn) + "-" +
                   std::to_string(c.range.lastColumn);
        case Change::Kind::Reset:
            return std::string("reset ") + tableName(c.table);
        case Change::Kind::Scalar:
            return std::string("scalar ") + scalarName(c.scalar);
        case Change::Kind::Command:
            return std::string("command ") + commandName(c.command) + (c.enabled ? " enabled" : " disabled");
    }
    return "?";
}

}  // namespace tervo
