#pragma once
// A strict reader of RFC 4180 text for tests: records end with the given line
// end (the last one too), a field in double quotes may hold the separator,
// line breaks and doubled quotes. Anything else (a quote inside a bare field,
// text after a closing quote, a line break that is not the line end, a
// missing last line end) is an error, with the record it was found in.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tervo::testing {

struct CsvRead {
    std::vector<std::vector<std::string>> records;
    std::string error;  // empty when the whole text read
};

inline CsvRead readCsv(std::string_view text, char separator, std::string_view lineEnd) {
    CsvRead out;
    auto fail = [&](const std::string& what) {
        out.error = what + " in record " + std::to_string(out.records.size() + 1);
        return out;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        std::vector<std::string> record;
        for (;;) {
            std::string field;
            if (text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size()) return fail("unclosed quote");
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field.push_back('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field.push_back(text[i++]);
                }
            } else {
                while (i < text.size() && text[i] != separator && text[i] != '\r' && text[i] != '\n') {
                    if (text[i] == '"') return fail("quote inside a bare field");
                    field.push_back(text[i++]);
                }
            }
            record.push_back(std::move(field));
            if (i < text.size() && text[i] == separator) {
                ++i;
                continue;
            }
            if (text.substr(i, lineEnd.size()) != lineEnd) return fail("no line end after a field");
            i += lineEnd.size();
            break;
        }
        out.records.push_back(std::move(record));
    }
    return out;
}

}  // namespace tervo::testing
