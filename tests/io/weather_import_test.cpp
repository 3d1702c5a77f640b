/*
 * Checks the weather import from both ends: readWeatherBytes turns text already in memory into a
 * WeatherSeries under a Locale, and readWeatherFile does the same from a path after checking what
 * the path is. Success fills the series with a start date and one WeatherDay per data line.
 * Failure returns false and fills a FileError with the file, the line and a reason, and its
 * message() quotes the file and line. Every accepted layout must give the same three days, and
 * every refused input must leave the caller's series as it was.
 */
#include "io/weather_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

namespace tervo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Builds a Date from plain integers so the tables below stay short; std::chrono::year takes an
// int, month and day take unsigned.
Date ymd(int y, unsigned m, unsigned d) {
    return Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

// Three days across the end of April, as every good input below spells them.
const std::vector<WeatherDay> kThreeDays = {{0, 7.2, 27.7}, {12.5, 10.4, 23.6}, {0, -1.5, 23}};
// Every accepted case must report this start and exactly kThreeDays, compared whole, so a case
// that drops, repeats or reorders a day fails.
const Date kFirstDay = ymd(2005, 4, 30);

// In the extra-columns case the second day ends in an empty wind field and is still accepted,
// because only the four needed columns must hold a value; an empty rain value is refused in the
// next test. Its 23.0 and the other cases' 23 must read as the same number.
TEST(WeatherImport, ReadsTheWaysSpreadsheetsAndServicesWriteAWeatherFile) {
    struct Case {
        const char* name;
        std::string bytes;
        // Italian unless a case says otherwise, and the decimal-comma and day/month/year cases
        // rely on that default; only the last case passes its own Locale, built from '.',
        // MonthDayYear and '/'.
        Locale locale = Locale::italian();
    };
    const Case cases[] = {
        {"comma, ISO dates, LF",
         "date,rain,tmin,tmax\n2005-04-30,0,7.2,27.7\n2005-05-01,12.5,10.4,23.6\n2005-05-02,0,-1.5,23\n"},
        {"semicolon, decimal comma, day/month/year, CR LF, Italian names",
         "Data;Pioggia;Tmin;Tmax\r\n30/04/2005;0;7,2;27,7\r\n01/05/2005;12,5;10,4;23,6\r\n02/05/2005;0;-1,5;23\r\n"},
        {"semicolon with decimal points and dotted dates",
         "data;pioggia;tmin;tmax\r\n30.04.2005;0;7.2;27.7\r\n01.05.2005;12.5;10.4;23.6\r\n02.05.2005;0;-1.5;23\r\n"},
        {"no line end after the last day, dashed dates, two-digit years",
         "date,rain,tmin,tmax\r\n30-04-05,0,7.2,27.7\r\n01-05-05,12.5,10.4,23.6\r\n02-05-05,0,-1.5,23"},
        {"English names in another order, units, quotes, blanks and extra columns",
         "\"Tmax (°C)\", Humidity ,\"Date\",RAIN [mm],T_MIN,wind\n"
         "27.7,80,\"2005-04-30\",0,7.2,3\n23.6,75,2005-05-01,12.5,10.4,\n23.0,70,2005-05-02,0, -1.5 ,1\n"},
        {"long Italian names, quoted decimal commas",
         "Giorno;Temperatura minima;Temperatura massima;Precipitazione;Vento\r\n"
         "\"30/04/2005\";\"7,2\";\"27,7\";\"0\";2\r\n01/05/2005;10,4;23,6;12,5;1\r\n02/05/2005;-1,5;23;0;\r\n"},
        {"short names: day, min, max, prec",
         "day,prec,min,max\n2005-04-30,0,7.2,27.7\n2005-05-01,12.5,10.4,23.6\n2005-05-02,0,-1.5,23\n"},
        {"UTF-8 with a byte-order mark, CR line ends",
         "\xEF\xBB\xBF"
         "date,rain,tmin,tmax\r2005-04-30,0,7.2,27.7\r2005-05-01,12.5,10.4,23.6\r2005-05-02,0,-1.5,23\r"},
        {"UTF-8 accented column ignored",
         "data;umidit\xC3\xA0;pioggia;tmin;tmax\n30/04/2005;80;0;7,2;27,7\n01/05/2005;75;12,5;10,4;23,6\n"
         "02/05/2005;70;0;-1,5;23\n"},
        {"Windows-1252 accented column ignored",
         "data;umidit\xE0 %;pioggia;tmin;tmax\r\n30/04/2005;80;0;7,2;27,7\r\n01/05/2005;75;12,5;10,4;23,6\r\n"
         "02/05/2005;70;0;-1,5;23\r\n"},
        {"blank lines around the days, lines of separators at the end",
         "\r\n  \r\ndate,rain,tmin,tmax\r\n2005-04-30,0,7.2,27.7\r\n2005-05-01,12.5,10.4,23.6\r\n"
         "2005-05-02,0,-1.5,23\r\n\r\n,,,\r\n  \r\n"},
        {"month/day/year in a locale that writes it so",
         "date,rain,tmin,tmax\n04/30/2005,0,7.2,27.7\n05/01/2005,12.5,10.4,23.6\n05/02/2005,0,-1.5,23\n",
         Locale{'.', DateOrder::MonthDayYear, '/'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherSeries series;
        FileError error;
        // ASSERT_TRUE leaves the whole test at the first refused case, so later cases are not
        // tried; the streamed message() shows why it was refused.
        ASSERT_TRUE(readWeatherBytes(c.bytes, "meteo.csv", series, error, c.locale)) << error.message();
        EXPECT_EQ(series.start, kFirstDay);
        EXPECT_EQ(series.days, kThreeDays);
    }
}

TEST(WeatherImport, RefusesWhatIsNotASeasonNamingTheLineAndTheColumn) {
    std::string longSeason = "date,rain,tmin,tmax\n";
    for (int day = 0; day < 367; ++day) longSeason += isoDate(addDays(ymd(2004, 1, 1), day)) + ",0,5,15\n";

    struct Case {
        const char* name;
        std::string bytes;
        int line;
        std::vector<std::string> gist;  // every piece is in the reason
    };
    const std::string header = "date,rain,tmin,tmax\n";
    // In a comma-separated file, 7,2 becomes two fields, so the line has five fields against the
    // header's four and is refused for its count. A quoted "0,5" stays one field and is refused as
    // a number. The UTF-16 string is built with an explicit length of 10 because its literal holds
    // NUL bytes, which would end a string built from the pointer alone.
    const Case cases[] = {
        {"a day missing",
         header + "2005-04-30,0,7,20\n2005-05-01,0,7,20\n2005-05-03,0,7,20\n",
         4,
         {"manca il giorno 02/05/2005", "colonna \"date\""}},
        {"days missing",
         header + "2005-04-30,0,7,20\n2005-05-04,0,7,20\n",
         3,
         {"mancano i giorni dal 01/05/2005 al 03/05/2005"}},
        {"a day repeated",
         header + "2005-04-30,0,7,20\n2005-05-01,0,7,20\n2005-05-01,0,7,20\n",
         4,
         {"il giorno 01/05/2005 è ripetuto", "02/05/2005"}},
        {"a day out of order", header + "2005-04-30,0,7,20\n2005-04-29,0,7,20\n", 3, {"fuori ordine"}},
        {"an unreadable number",
         header + "2005-04-30,0,7,20\n2005-05-01,0,7x,20\n",
         3,
         {"\"7x\" non è un numero valido", "colonna \"tmin\", la temperatura minima"}},
        {"a decimal comma in a comma-separated file",
         header + "2005-04-30,0,7,2,20\n",
         2,
         {"la riga ha 5 campi, l'intestazione 4", "col punto"}},
        {"a quoted decimal comma in a comma-separated file",
         header + "2005-04-30,\"0,5\",7,20\n",
         2,
         {"\"0,5\" non è un numero valido", "pioggia", "col punto"}},
        {"an empty value",
         header + "2005-04-30,0,7,20\n2005-05-01,,7,20\n",
         3,
         {"manca il valore", "colonna \"rain\", la pioggia"}},
        {"a value missing at the end of the line",
         header + "2005-04-30,0,7\n",
         2,
         {"manca il valore", "colonna \"tmax\""}},
        {"a degree sign in Windows-1252", header + "2005-04-30,0,7\xB0,20\n", 2, {"\"7°\" non è un numero valido"}},
        {"a degree sign in UTF-8", header + "2005-04-30,0,7\xC2\xB0,20\n", 2, {"\"7°\" non è un numero valido"}},
        {"an unreadable date", header + "2005-04-31,0,7,20\n", 2, {"\"2005-04-31\" non è una data"}},
        {"a date missing", header + ",0,7,20\n", 2, {"manca la data"}},
        {"a number beyond the 32-bit range",
         header + "2005-04-30,0,7,1e39\n",
         2,
         {"\"1e39\" è fuori dall'intervallo dei numeri a 32 bit", "colonna \"tmax\""}},
        {"a blank line between days", header + "2005-04-30,0,7,20\n\n2005-05-01,0,7,20\n", 3, {"riga vuota"}},
        {"a column missing",
         "date;pioggia;tmin\n30/04/2005;0;7\n",
         1,
         {"manca la colonna con la temperatura massima", "tmax, t max"}},
        {"two columns missing", "giorno,tmin\n", 1, {"la pioggia", "la temperatura massima"}},
        {"one value in two columns",
         "date,rain,Pioggia,tmin,tmax\n2005-04-30,0,0,7,20\n",
         1,
         {"le colonne \"rain\" e \"Pioggia\" sono entrambe la pioggia"}},
        {"more than 366 days", longSeason, 368, {"più di 366 giorni"}},
        {"an empty file", "", 1, {"il file è vuoto"}},
        {"blank lines only", "\r\n \r\n", 1, {"il file è vuoto"}},
        {"a header and no day", "date,rain,tmin,tmax\r\n\r\n", 2, {"nessun giorno"}},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "d\0a\0t\0e\0",
                     10),
         1,
         {"UTF-16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a non-empty series so that a refused read that cleared or overwrote it would
        // show; before keeps a copy to compare with.
        WeatherSeries series{ymd(1999, 5, 1), {{1, 2, 3}}};
        const WeatherSeries before = series;
        FileError error;
        // No locale is passed, so the function's default applies to every case here.
        ASSERT_FALSE(readWeatherBytes(c.bytes, "meteo.csv", series, error));
        EXPECT_EQ(error.file, "meteo.csv");
        EXPECT_EQ(error.line, c.line);
        for (const std::string& piece : c.gist) EXPECT_THAT(error.reason, HasSubstr(piece));
        // The message must carry the quoted file name and then the line as "(riga N)", for example
        // "(riga 4)" for a day missing.
        EXPECT_THAT(error.message(), HasSubstr("\"meteo.csv\" (riga " + std::to_string(c.line) + ")"));
        EXPECT_EQ(series.start, before.start);  // what the caller had is kept
        EXPECT_EQ(series.days, before.days);
    }
}

// 366 days from the first day of a leap year fill that year exactly, reaching the day limit
// without passing it. The temperatures at ±3.4e38 lie just inside the 32-bit float range that 1e39
// exceeds in the refusal test.
TEST(WeatherImport, ASeasonHoldsUpTo366DaysAndFloatSizedNumbers) {
    std::string text = "date,rain,tmin,tmax\n";
    for (int day = 0; day < 366; ++day) text += isoDate(addDays(ymd(1996, 1, 1), day)) + ",0,-3.4e38,3.4e38\n";
    WeatherSeries series;
    FileError error;
    ASSERT_TRUE(readWeatherBytes(text, "leap.csv", series, error)) << error.message();
    EXPECT_EQ(series.start, ymd(1996, 1, 1));
    ASSERT_EQ(series.days.size(), 366u);  // 29 February included
    EXPECT_EQ(series.days.back(), (WeatherDay{0, -3.4e38, 3.4e38}));
}

// Each data file shipped under TERVO_DATA_DIR/weather is read through the path-based entry point.
// Its first date, day count and first day pin down where it starts and how long it runs.
TEST(WeatherImport, ReadsTheMeasuredSeriesShippedWithTheProgram) {
    const struct {
        const char* file;
        Date first;
        std::size_t days;
        WeatherDay firstDay;
    } cases[] = {
        {"foggia_trial_2005.csv", ymd(2005, 4, 28), 109, {0, 7.2, 27.7}},
        {"foggia_trial_2012.csv", ymd(2012, 4, 26), 110, {0, 4.1, 24.7}},
        {"foggia_trial_2017.csv", ymd(2017, 5, 3), 101, {3.8, 7.2, 24.1}},
        {"tunis_1985_feb_jun.csv", ymd(1985, 2, 1), 135, {0, 8.4, 16}},
        {"tunis_1996_jan_jun.csv", ymd(1996, 1, 20), 163, {0, 3.6, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WeatherSeries series;
        FileError error;
        ASSERT_TRUE(readWeatherFile(std::string(TERVO_DATA_DIR) + "/weather/" + c.file, series, error))
            << error.message();
        EXPECT_EQ(series.start, c.first);
        ASSERT_EQ(series.days.size(), c.days);
        EXPECT_EQ(series.days.front(), c.firstDay);
    }
}

// Checks made on the path before any parsing: the file must exist, must be a regular file and must
// not be larger than kWeatherFileMaxBytes.
TEST(WeatherImport, RefusesFilesThatCannotHoldASeason) {
    tervo::testing::TempDir temp("weather-import");
    const fs::path huge = temp.path() / "huge.csv";
    tervo::testing::writeBytes(huge, "date,rain,tmin,tmax\n");
    // resize_file pads with zero bytes to one byte past the limit, so the size must be the reason
    // reported, not the content after the header.
    fs::resize_file(huge, kWeatherFileMaxBytes + 1);
    // /dev/zero exists and can be read, but it is a device and not a regular file; the temporary
    // folder itself is used as the folder case.
    const struct {
        std::string path;
        std::string gist;
    } cases[] = {
        {(temp.path() / "none.csv").string(), "il file non esiste"},
        {temp.path().string(), "è una cartella"},
        {"/dev/zero", "non è un file normale"},
        {huge.string(), "troppo grande"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WeatherSeries series;
        FileError error;
        ASSERT_FALSE(readWeatherFile(c.path, series, error));
        EXPECT_EQ(error.file, c.path);
        EXPECT_THAT(error.reason, HasSubstr(c.gist));
    }

    // the same limit on bytes already read
    WeatherSeries series;
    FileError error;
    // A text of spaces alone would otherwise be refused as an empty file, so expecting the size
    // reason shows that the limit is checked before the text is parsed.
    EXPECT_FALSE(readWeatherBytes(std::string(kWeatherFileMaxBytes + 1, ' '), "big.csv", series, error));
    EXPECT_THAT(error.reason, HasSubstr("troppo grande"));
}

}  // namespace
}  // namespace tervo
