#pragma once
// A season's daily weather as spreadsheets and weather services export it:
// a header line naming the columns, then one line a day.
//
//   - Columns are found by their header names, whatever their order, in upper
//     or lower case, with blanks and quotes around them ignored, "_" and "."
//     read as a blank and a unit in brackets at the end dropped ("Tmin (°C)"):
//       date  data, date, giorno, day
//       rain  pioggia, rain, rainfall, precipitazione, precipitazioni,
//             precipitation, prec, precip
//       Tmin  tmin, t min, temp min, temperatura minima, minima, min
//       Tmax  tmax, t max, temp max, temperatura massima, massima, max
//     Other columns are not read. A missing column, or two columns for the
//     same value, is an error.
//   - The separator is a semicolon when the header line holds one, otherwise
//     a comma. With commas, numbers have a decimal point; with semicolons, a
//     decimal comma or point. A field may be quoted ("..." with "" for a quote).
//   - Dates are day/month/year in the locale's order, with "/", "." or "-",
//     or ISO year-month-day. The first day's date starts the season; every
//     further line is the next day.
//   - UTF-8 (a byte-order mark is skipped) or, when the bytes are not valid
//     UTF-8, Windows-1252; CR LF, LF or CR line ends; blank lines at the end
//     (also lines of separators only) are ignored.
//
// Refused, with the line and the column concerned: a day missing, a day
// repeated or out of order, a date or number that does not read, an empty
// weather value, a number beyond the 32-bit float range, a line with more
// fields than the header, a blank line between days, more than 366 days, no
// day at all, a file that is not a regular file or is larger than 4 MiB.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/weather.h"
#include "io/file_error.h"

namespace tervo {

// Far more than a season of daily lines can hold: the limit of every file.
inline constexpr std::size_t kWeatherFileMaxBytes = kMaxFileBytes;

// Reads the file at path. On failure out is unchanged and error names the
// file, the line and the reason.
bool readWeatherFile(const std::string& path, WeatherSeries& out, FileError& error,
                     const Locale& locale = Locale::italian());

// The same for bytes already read; fileName is only used in error.
bool readWeatherBytes(std::string_view bytes, const std::string& fileName, WeatherSeries& out, FileError& error,
                      const Locale& locale = Locale::italian());

}  // namespace tervo
