/*
 * Runs one tervo-batch command from an argument list and turns the result into an exit status.
 * runBatch handles help, has parseOptions read every argument after the command name into Options,
 * then dispatches. Each command first refuses a wrong number of positionals or options it does not
 * take. Most then call startDocument, openAndRun and a printer or writer, in that order. Messages
 * from the computations go to err as MSG lines through StreamUserInterface, results go to out, and
 * every path ends in kExitOk, kExitBadInput or kExitStopped.
 */
#include "cli/batch.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "core/balance.h"
#include "core/etp.h"
#include "core/loading.h"
#include "core/pedotransfer.h"
#include "core/startup.h"
#include "core/summary.h"
#include "core/weather.h"
#include "io/crop_file.h"
#include "io/results_export.h"
#include "io/settings_files.h"
#include "io/sim_file.h"
#include "io/weather_import.h"

namespace tervo {

namespace {

// Every message a run would show becomes one line on standard error:
// MSG<TAB>title<TAB>prompt, the prompt's line breaks written as \r.
class StreamUserInterface : public UserInterface {
   public:
    // answerYes is the one fixed answer given to every question; pedo passes false, every other
    // command passes true.
    StreamUserInterface(std::ostream& err, bool answerYes) : err_(err), answerYes_(answerYes) {}
    void showMessage(const std::string& prompt, const std::string& title) override { write(prompt, title); }
    bool askYesNo(const std::string& prompt, const std::string& title) override {
        write(prompt, title);
        return answerYes_;
    }
    // Cancel is never answered, so a run never stops at a three-way question.
    Answer askYesNoCancel(const std::string& prompt, const std::string& title) override {
        write(prompt, title);
        return answerYes_ ? Answer::Yes : Answer::No;
    }
    // Busy state, command state and status text are dropped: a script sees only what is written by
    // write.
    void setBusy(bool) override {}
    void commandEnabledChanged(Command, bool) override {}
    void setStatusText(const std::string&) override {}

   private:
    // Both kinds of line break become two visible characters, so a message stays on one line:
    // "a\nb" is written as a, backslash, n, b.
    void write(const std::string& prompt, const std::string& title) {
        std::string escaped;
        for (const char ch : prompt) {
            if (ch == '\r')
                escaped += "\\r";
            else if (ch == '\n')
                escaped += "\\n";
            else
                escaped.push_back(ch);
        }
        err_ << "MSG\t" << title << '\t' << escaped << '\n';
    }
    std::ostream& err_;
    bool answerYes_;
};

// Every command is parsed into this one struct; the optionals tell an option left out from one
// given, so a command can refuse the options it does not take.
struct Options {
    std::vector<std::string> positional;
    std::string settingsDirectory;
    std::string userSettingsDirectory;
    // Kept as the text typed, after parseWhole has checked it lies between 0 and 366; openAndRun
    // and setFirstIrrigationDay read it from here.
    std::optional<std::string> firstDay;
    std::optional<int> ticked;
    std::optional<Scope> scope;
    std::optional<int> method;
    bool decimalComma = false;
    bool why = false;
    bool summary = false;
    std::optional<std::string> savePath;
    std::optional<std::string> cropFile;
    std::optional<std::string> start;
    std::optional<TextureSystem> textureSystem;
};

// Written to err after most argument errors, and to out only for help.
const char* const kUsage =
    "uso:\n"
    "  tervo-batch run FILE.sim [--settings DIR] [--user-settings DIR] [--first-day N] [--ticked R]\n"
    "                           [--scope whole|phase] [--method K] [--crop FILE.txt] [--decimal-comma]\n"
    "                           [--save OUT.sim] [--why]\n"
    "  tervo-batch summary FILE.sim... [stesse opzioni di run, senza --save]\n"
    "  tervo-batch export FILE.sim OUT.csv [--summary] [stesse opzioni di run]\n"
    "  tervo-batch import METEO.csv OUT.sim [--crop FILE.txt] [--start DATA] [--settings DIR]\n"
    "                                       [--user-settings DIR] [--decimal-comma]\n"
    "  tervo-batch pedo SABBIA LIMO ARGILLA [SOSTANZA_ORGANICA [DENSITA]] [--system usda|siss]\n"
    "  tervo-batch report FILE.sim OUT.pdf [stesse opzioni di run, senza --save]\n"
    "\n"
    "--settings DIR: la cartella del programma (rivolo.ini, irrmet.txt, colture); --user-settings DIR:\n"
    "la cartella dell'utente (es. ~/.config/Rivolo), il cui rivolo.ini o irrmet.txt vale al posto di\n"
    "quello del programma.\n"
    "\n"
    "import legge un file meteo CSV (separatore virgola o punto e virgola; colonne data, pioggia, tmin,\n"
    "tmax riconosciute dall'intestazione, anche date, rain, ...), ne fa la stagione, calcola l'ETp e\n"
    "scrive OUT.sim; --start DATA sposta l'inizio della stagione a DATA.\n"
    "\n"
    "export calcola la stagione come run e ne scrive i risultati giornalieri (con --summary la sintesi)\n"
    "in OUT.csv per un foglio di calcolo: con --decimal-comma separati da punto e virgola, con la virgola\n"
    "decimale; altrimenti separati da virgola, con il punto decimale.\n";

// std::stoi skips leading spaces and accepts a sign, but used must cover the whole text: "12x"
// stops at 2 of 3 characters and fails, while " 5" and "+5" pass. A number out of int range throws
// and is refused. value can be written even when the range check then fails.
bool parseWhole(const std::string& text, int low, int high, int& value) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        value = std::stoi(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && value >= low && value <= high;
}

// Reads the options; a wrong one is reported on err and gives nothing.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::size_t first, std::ostream& err) {
    Options o;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, whatever that argument is: in
        // "--crop --why", "--why" becomes the crop file.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                err << "tervo-batch: manca il valore dell'opzione " << a << "\n";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--settings") {
            if (!value(o.settingsDirectory)) return std::nullopt;
        } else if (a == "--user-settings") {
            if (!value(o.userSettingsDirectory)) return std::nullopt;
        } else if (a == "--first-day") {
            int day = 0;
            // 0 is allowed and means irrigation may start from the first day.
            if (!value(v) || !parseWhole(v, 0, 366, day)) {
                err << "tervo-batch: --first-day vuole un giorno della stagione, da 1 a 366 (0: dal primo)\n";
                return std::nullopt;
            }
            o.firstDay = v;
        } else if (a == "--ticked") {
            int row = 0;
            if (!value(v) || !parseWhole(v, 0, 6, row)) {
                err << "tervo-batch: --ticked vuole una riga da 0 a 6\n";
                return std::nullopt;
            }
            o.ticked = row;
        } else if (a == "--scope") {
            // When the value is missing, the lambda has already written the message.
            if (!value(v)) return std::nullopt;
            if (v == "whole")
                o.scope = Scope::WholeCycle;
            else if (v == "phase")
                o.scope = Scope::PerPhase;
            else {
                err << "tervo-batch: --scope vuole whole o phase\n";
                return std::nullopt;
            }
        } else if (a == "--method") {
            int k = 0;
            if (!value(v) || !parseWhole(v, 0, kMethodCount - 1, k)) {
                err << "tervo-batch: --method vuole un metodo da 0 a 11\n";
                return std::nullopt;
            }
            o.method = k;
        } else if (a == "--decimal-comma") {
            o.decimalComma = true;
        } else if (a == "--why") {
            o.why = true;
        } else if (a == "--summary") {
            o.summary = true;
        } else if (a == "--crop") {
            if (!value(v)) return std::nullopt;
            o.cropFile = v;
        } else if (a == "--start") {
            if (!value(v)) return std::nullopt;
            o.start = v;
        } else if (a == "--save") {
            if (!value(v)) return std::nullopt;
            o.savePath = v;
        } else if (a == "--system") {
            if (!value(v)) return std::nullopt;
            if (v == "usda")
                o.textureSystem = TextureSystem::Usda;
            else if (v == "siss")
                o.textureSystem = TextureSystem::Siss;
            else {
                err << "tervo-batch: --system vuole usda o siss\n";
                return std::nullopt;
            }
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            err << "tervo-batch: opzione sconosciuta " << a << "\n" << kUsage;
            return std::nullopt;
        } else {
            o.positional.push_back(a);
        }
    }
    return o;
}

// A fresh document with the start-up defaults and both settings files.
std::optional<SimulationDocument> startDocument(const Options& o, const std::string& programDirectory,
                                                UserInterface& ui, std::ostream& err) {
    Locale locale = Locale::italian();
    // A point is the decimal separator unless --decimal-comma is given. The separator decides both
    // how typed values parse and how results print.
    if (!o.decimalComma) locale.decimalSeparator = '.';
    SimulationDocument doc(locale);
    FileError error;
    // the window's user folder only when asked for: a script's results do
    // not depend on who runs it
    const ProgramFolders folders{
        o.settingsDirectory.empty() ? programDirectory : o.settingsDirectory, o.userSettingsDirectory, {}};
    if (!startUp(doc, folders, ui, error)) {
        err << "tervo-batch: " << error.message() << "\n";
        return std::nullopt;
    }
    return doc;
}

// Only the options given change the document. Each goes through the same setters and edits the
// window uses.
void applyOptions(SimulationDocument& doc, const Options& o, UserInterface& ui) {
    if (o.firstDay) doc.setFirstIrrigationDay(*o.firstDay);
    // row 0 unticks rows 1 to 5, which ticks "nessuna"
    if (o.ticked) doc.edit(TableId::Strategy, *o.ticked == 0 ? kStrategyNone : *o.ticked, StrategyTick, "1", ui);
    if (o.scope) doc.setScope(*o.scope);
    if (o.method) doc.selectMethod(*o.method);
}

// A crop file of the crop menu, loaded as choosing it from the menu does.
bool loadMenuCrop(SimulationDocument& doc, const std::string& file, UserInterface& ui, std::ostream& err) {
    const CropMenuEntry* entry = nullptr;
    for (const CropMenuEntry& e : kCropMenu)
        if (file == e.file) entry = &e;
    if (!entry) {
        err << "tervo-batch: \"" << file << "\" non è un file di coltura del menu; i file accettati sono:";
        for (const CropMenuEntry& e : kCropMenu) err << ' ' << e.file;
        err << "\n";
        return false;
    }
    return loadCropFile(doc, ui, *entry);
}

// Loads a season as Open does, with the options applied before its
// computations run. Gives the balance's outcome, or nothing when the file
// cannot be read.
std::optional<BalanceOutcome> openAndRun(SimulationDocument& doc, const std::string& path, const Options& o,
                                         UserInterface& ui, std::ostream& err) {
    SimFileContent content;
    FileError error;
    if (!readSimFile(path, content, error)) {
        err << "tervo-batch: " << error.message() << "\n";
        return std::nullopt;
    }
    applySeason(doc, content, path, ui);
    doc.setCommandEnabled(Command::Balance, true, ui);
    // as choosing the crop from the menu after opening the season
    if (o.cropFile && !loadMenuCrop(doc, *o.cropFile, ui, err)) return std::nullopt;
    // std::stoi cannot fail here, since parseOptions already checked the text. For example,
    // --first-day 200 on a 150-day season is refused, while 0 is never refused.
    if (o.firstDay && std::stoi(*o.firstDay) > content.dayCount) {
        err << "tervo-batch: --first-day " << *o.firstDay << ": la stagione ha " << content.dayCount
            << " giorni, l'irrigazione non potrebbe mai cominciare\n";
        return std::nullopt;
    }
    applyOptions(doc, o, ui);
    computeEtp(doc, ui);
    return runBalance(doc, ui);
}

// Six upper-case hex digits and the terminator fit in the 8-byte buffer: red 255, green 128, blue
// 0 gives "FF8000".
std::string hexColour(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

// The days as the grid shows them, with the reason of each day's advice when
// asked; the loss only of a balance that completed.
void printDays(const SimulationDocument& doc, bool completed, bool why, std::ostream& out) {
    // The header's order is day, date, then kColumns, then blocked and shade, then why when asked;
    // it must change together with the loop below.
    out << "day,date,rain,tmin,tmax,etp,kc,etm,etr,rootDepth,moisture,deficit,netIrrigation,gddCum,"
           "percolation,appliedIrrigation,irrigationAdvice,blocked,shade"
        << (why ? ",why\n" : "\n");
    static constexpr int kColumns[] = {ColRain,
                                       ColTMin,
                                       ColTMax,
                                       ColEtp,
                                       ColKc,
                                       ColEtm,
                                       ColEtr,
                                       ColRootDepth,
                                       ColMoisture,
                                       ColDeficit,
                                       ColNetIrrigation,
                                       ColGddCum,
                                       ColPercolation,
                                       ColAppliedIrrigation,
                                       ColIrrigationAdvice};
    for (int day = 1; day <= doc.dayCount(); ++day) {
        // An ISO date when one is known for the day, otherwise the date cell's own text.
        const auto date = dayDate(doc, day);
        out << day << ',' << (date ? isoDate(*date) : csvField(doc.daily().cell(day, ColDate)));
        for (const int c : kColumns) out << ',' << csvField(doc.daily().cell(day, c));
        out << ',' << (doc.daily().irrigationBlocked(day) ? 1 : 0) << ',' << hexColour(doc.daily().stressShade(day));
        if (why) out << ',' << csvField(doc.daily().adviceReason(day));
        out << '\n';
    }
    // Trailer lines start with '#' so a reader can tell them from day rows; a stopped balance
    // prints the days without them.
    if (!completed) return;
    char loss[32];
    // Nine significant digits are enough to give back the same float when read again.
    std::snprintf(loss, sizeof loss, "%.9g", static_cast<double>(doc.yieldLoss()));
    out << "#yieldLoss," << loss << '\n';
    out << "#resultMessage," << csvField(doc.resultMessage()) << '\n';
}

// The days are printed even when a check stopped the balance; only the trailer is left out, and
// the exit status is kExitStopped.
int commandRun(const Options& o, const std::string& programDirectory, std::ostream& out, std::ostream& err) {
    if (o.positional.size() != 1) {
        err << "tervo-batch: run vuole un solo file .sim\n" << kUsage;
        return kExitBadInput;
    }
    if (o.start) {
        err << "tervo-batch: run non accetta --start (la data di inizio è quella del file)\n";
        return kExitBadInput;
    }
    if (o.summary) {
        err << "tervo-batch: run non accetta --summary (la sintesi di più stagioni la dà summary)\n";
        return kExitBadInput;
    }
    StreamUserInterface ui(err, true);
    auto doc = startDocument(o, programDirectory, ui, err);
    if (!doc) return kExitBadInput;
    const auto outcome = openAndRun(*doc, o.positional[0], o, ui, err);
    if (!outcome) return kExitBadInput;
    printDays(*doc, *outcome == BalanceOutcome::Completed, o.why, out);
    const int status = *outcome == BalanceOutcome::Completed ? kExitOk : kExitStopped;
    if (o.savePath) {
        // As Save does: refused with its message when no balance completed.
        std::string dialogName;
        // A refused save keeps 3 when the balance had already stopped, and otherwise turns 0 into
        // 2.
        if (!saveSimulation(*doc, ui, *o.savePath, dialogName)) return status != kExitOk ? status : kExitBadInput;
    }
    return status;
}

// The season computed as run computes it, then its report as a PDF.
int commandReport(const Options& o, const std::string& programDirectory, const ReportWriter& report,
                  std::ostream& err) {
    if (o.positional.size() != 2 || o.savePath || o.start) {
        err << "tervo-batch: report vuole un file .sim e il file PDF da scrivere\n" << kUsage;
        return kExitBadInput;
    }
    // report is empty when tervo-batch is built without TERVO_WITH_REPORT.
    if (!report) {
        err << "tervo-batch: questo programma è stato costruito senza la finestra: la relazione PDF non c'è\n";
        return kExitBadInput;
    }
    StreamUserInterface ui(err, true);
    auto doc = startDocument(o, programDirectory, ui, err);
    if (!doc) return kExitBadInput;
    const auto outcome = openAndRun(*doc, o.positional[0], o, ui, err);
    if (!outcome) return kExitBadInput;
    // A stopped balance writes no PDF.
    if (*outcome != BalanceOutcome::Completed) return kExitStopped;
    std::string error;
    if (!report(*doc, o.positional[1], error)) {
        err << "tervo-batch: " << error << "\n";
        return kExitBadInput;
    }
    return kExitOk;
}

// One document serves every file. Each openAndRun applies the next season onto it, so the summary
// table keeps the columns stored for earlier files. A file that cannot be read ends the command
// with 2 before anything is written to out.
int commandSummary(const Options& o, const std::string& programDirectory, std::ostream& out, std::ostream& err) {
    if (o.positional.empty()) {
        err << "tervo-batch: summary vuole almeno un file .sim\n" << kUsage;
        return kExitBadInput;
    }
    // Names the first of --save, --start and --summary given, checked in that order.
    const char* refused = o.savePath ? "--save" : o.start ? "--start" : o.summary ? "--summary" : nullptr;
    if (refused) {
        err << "tervo-batch: summary non accetta " << refused << "\n";
        return kExitBadInput;
    }
    StreamUserInterface ui(err, true);
    auto doc = startDocument(o, programDirectory, ui, err);
    if (!doc) return kExitBadInput;
    int status = kExitOk;
    std::vector<int> columns;  // the summary column of each file, 0 when none was stored
    for (const std::string& path : o.positional) {
        const auto outcome = openAndRun(*doc, path, o, ui, err);
        if (!outcome) return kExitBadInput;
        // A stopped balance or a summary that could not be stored leaves an empty column for that
        // file. Later files still run, but the exit becomes kExitStopped.
        if (*outcome == BalanceOutcome::Completed && storeSeasonSummary(*doc, ui)) {
            columns.push_back(doc->summaryColumn());
        } else {
            columns.push_back(0);
            status = kExitStopped;
        }
    }
    out << "row,label";
    for (const std::string& path : o.positional) out << ',' << csvField(path);
    out << '\n';
    // The label comes from column 1 of the summary table, then one field per file in the order
    // given; a 0 in columns prints an empty field.
    for (int row = 1; row <= kSummaryRows; ++row) {
        out << row << ',' << csvField(doc->summary().cell(row, 1));
        for (const int c : columns) out << ',' << (c > 0 ? csvField(doc->summary().cell(row, c)) : std::string{});
        out << '\n';
    }
    return status;
}

// A season computed as run computes it, its daily results (or, with
// --summary, the summary of this one run, stored as summary stores it)
// written as a CSV file for a spreadsheet. Nothing is written when the file
// does not read or a check stops the balance.
int commandExport(const Options& o, const std::string& programDirectory, std::ostream& err) {
    if (o.positional.size() != 2) {
        err << "tervo-batch: export vuole il file .sim e il file .csv da scrivere\n" << kUsage;
        return kExitBadInput;
    }
    if (o.start) {
        err << "tervo-batch: export non accetta --start (la data di inizio è quella del file)\n";
        return kExitBadInput;
    }
    const std::string& simPath = o.positional[0];
    const std::string& csvPath = o.positional[1];
    // An empty path is refused here with its own message, before any settings are read.
    if (csvPath.empty()) {
        err << "tervo-batch: export vuole il nome del file .csv da scrivere\n";
        return kExitBadInput;
    }
    std::error_code ec;
    // With the error_code overload, a CSV path that does not exist yet makes equivalent report
    // false instead of throwing, so only an existing file that is the .sim itself is refused.
    if (std::filesystem::equivalent(simPath, csvPath, ec)) {
        err << "tervo-batch: il file .csv da scrivere è il file .sim stesso: \"" << csvPath << "\"\n";
        return kExitBadInput;
    }
    StreamUserInterface ui(err, true);
    auto doc = startDocument(o, programDirectory, ui, err);
    if (!doc) return kExitBadInput;
    const auto outcome = openAndRun(*doc, simPath, o, ui, err);
    if (!outcome) return kExitBadInput;
    if (*outcome != BalanceOutcome::Completed) return kExitStopped;
    // The summary of this one run is stored first, because the Summary table exported is what
    // storeSeasonSummary fills.
    if (o.summary && !storeSeasonSummary(*doc, ui)) return kExitStopped;
    if (!exportResultsCommand(*doc, ui, csvPath, o.summary ? ResultsTable::Summary : ResultsTable::Daily))
        return kExitBadInput;
    // The CSV is already written when a refused save returns 2.
    if (o.savePath) {
        std::string dialogName;
        if (!saveSimulation(*doc, ui, *o.savePath, dialogName)) return kExitBadInput;
    }
    return kExitOk;
}

// The option among those given that import does not take, if any.
const char* optionImportRefuses(const Options& o) {
    if (o.firstDay) return "--first-day";
    if (o.ticked) return "--ticked";
    if (o.scope) return "--scope";
    if (o.method) return "--method";
    if (o.savePath) return "--save";
    if (o.textureSystem) return "--system";
    if (o.summary) return "--summary";
    return nullptr;
}

// A weather file becomes a season: a fresh document as at start-up, the
// series put in through the edit path, the crop if one is named, the ETp step
// (which counts the days), and the season written as Save writes it. Nothing
// is written when the file does not read or a check stops the ETp step.
int commandImport(const Options& o, const std::string& programDirectory, std::ostream& err) {
    if (o.positional.size() != 2) {
        err << "tervo-batch: import vuole il file meteo e il file .sim da scrivere\n" << kUsage;
        return kExitBadInput;
    }
    if (const char* option = optionImportRefuses(o)) {
        err << "tervo-batch: import non accetta " << option << "\n";
        return kExitBadInput;
    }
    const std::string& weatherPath = o.positional[0];
    const std::string& simPath = o.positional[1];
    std::error_code ec;
    if (std::filesystem::equivalent(weatherPath, simPath, ec)) {
        err << "tervo-batch: il file .sim da scrivere è il file meteo stesso: \"" << simPath << "\"\n";
        return kExitBadInput;
    }
    StreamUserInterface ui(err, true);
    auto doc = startDocument(o, programDirectory, ui, err);
    if (!doc) return kExitBadInput;
    std::optional<Date> start;
    if (o.start) {
        // Parsed only after startDocument, because the document's locale, set by --decimal-comma,
        // is what parseDate reads the date with.
        start = parseDate(*o.start, doc->locale());
        if (!start) {
            err << "tervo-batch: --start vuole una data (giorno/mese/anno o anno-mese-giorno), non \"" << *o.start
                << "\"\n";
            return kExitBadInput;
        }
    }

    WeatherSeries series;
    FileError error;
    if (!readWeatherFile(weatherPath, series, error, doc->locale())) {
        err << "tervo-batch: " << error.message() << "\n";
        return kExitBadInput;
    }
    // --start replaces whatever start the weather file gave.
    if (start) series.start = *start;
    // editAll gives one result per edit, in order. The first refusal is reported with its day and
    // column, or as the start date when the edit is not to the daily table, and nothing is
    // written.
    const std::vector<CellEdit> edits = weatherEdits(*doc, series);
    const std::vector<EditResult> results = doc->editAll(edits, ui);
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i]) continue;
        const CellEdit& e = edits[i];
        err << "tervo-batch: \"" << weatherPath << "\": ";
        if (e.table == TableId::Daily)
            err << "giorno " << e.row << ", " << DailyTable::header(e.column) << ": ";
        else
            err << "data di inizio: ";
        err << results[i].reason << "\n";
        return kExitBadInput;
    }
    // The crop is loaded after the weather and before ETp, as in openAndRun.
    if (o.cropFile && !loadMenuCrop(*doc, *o.cropFile, ui, err)) return kExitBadInput;
    // When a check stops ETp, no .sim is written.
    if (!computeEtp(*doc, ui)) return kExitStopped;
    if (!writeSimFile(*doc, simPath, error)) {
        err << "tervo-batch: " << writeErrorMessage(error) << "\n";
        return kExitBadInput;
    }
    return kExitOk;
}

// The pedotransfer estimate on the values as typed; no settings are needed.
int commandPedo(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.positional.size() < 3 || o.positional.size() > 5) {
        err << "tervo-batch: pedo vuole sabbia, limo e argilla, e se noti sostanza organica e densità\n" << kUsage;
        return kExitBadInput;
    }
    Locale locale = Locale::italian();
    if (!o.decimalComma) locale.decimalSeparator = '.';
    SimulationDocument doc(locale);
    StreamUserInterface ui(err, false);
    for (std::size_t i = 0; i < o.positional.size(); ++i) {
        const EditResult typed = doc.edit(TableId::Pedotransfer, static_cast<int>(i) + 1, 1, o.positional[i], ui);
        if (!typed) {
            err << "tervo-batch: " << typed.reason << "\n";
            return kExitBadInput;
        }
    }
    if (o.textureSystem) doc.setTextureSystem(*o.textureSystem);
    runPedotransfer(doc, ui);
    if (doc.commandEnabled(Command::Pedotransfer)) return kExitStopped;  // a check refused the values
    // The estimate is read back as the field capacity and wilting point text of the soil table.
    out << csvField(doc.soil().value(SoilFieldCapacity)) << ',' << csvField(doc.soil().value(SoilWiltingPoint)) << '\n';
    return kExitOk;
}

}  // namespace

// Returns the text unchanged when nothing needs quoting, including the empty string. Otherwise it
// wraps the text and doubles each quote: ab"c,d becomes "ab""c,d".
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char ch : text) {
        if (ch == '"')
            quoted += "\"\"";
        else
            quoted.push_back(ch);
    }
    quoted += '"';
    return quoted;
}

// args[0] is the command. With no arguments, the usage goes to err with 2, while help goes to out
// with 0. Options are parsed before the command is checked, so a bad option is reported even for
// an unknown command.
int runBatch(const std::vector<std::string>& args, const std::string& programDirectory, std::ostream& out,
             std::ostream& err, const ReportWriter& report) {
    if (args.empty()) {
        err << kUsage;
        return kExitBadInput;
    }
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        out << kUsage;
        return kExitOk;
    }
    const auto options = parseOptions(args, 1, err);
    if (!options) return kExitBadInput;
    const std::string& command = args[0];
    if (command == "run") return commandRun(*options, programDirectory, out, err);
    if (command == "summary") return commandSummary(*options, programDirectory, out, err);
    if (command == "export") return commandExport(*options, programDirectory, err);
    if (command == "import") return commandImport(*options, programDirectory, err);
    if (command == "pedo") return commandPedo(*options, out, err);
    if (command == "report") return commandReport(*options, programDirectory, report, err);
    err << "tervo-batch: comando sconosciuto \"" << command << "\"\n" << kUsage;
    return kExitBadInput;
}

}  // namespace tervo
