/*
 * Opens field files after checking that they are text, and reads the two startup settings files:
 * the ETp parameters and the irrigation methods. Each reader fills a local copy and writes the
 * caller's result only when every field has been read and checked, so a failure leaves the result
 * untouched. fail appends the field's name to the reader's reason. startUp applies the startup
 * defaults, reads both files (preferring the user's copies), and only then stores them in the
 * document and selects method 0. startProgram also starts the column options.
 */
#include "io/settings_files.h"

#include <algorithm>

#include "core/startup.h"
#include "io/column_options.h"
#include "io/cp1252.h"

namespace tervo {

std::optional<FieldReader> openFieldFile(const std::string& path, FileError& error) {
    std::string bytes;
    if (!readWholeFile(path, bytes, error)) return std::nullopt;
    // a NUL byte: not a text file (or a damaged one)
    if (const auto nul = bytes.find('\0'); nul != std::string::npos) {
        error.line =
            1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n'));
        error.reason = "il file contiene un byte nullo: non è un file di testo";
        return std::nullopt;
    }
    // a UTF-8 file is read as the program will save it: in the code page
    return FieldReader(windows1252Text(decodeText(bytes)));
}

namespace {

bool fail(FileError& error, const FieldReader& in, const std::string& what) {
    error.line = in.line();
    error.reason = in.failureReason() + " (" + what + ")";
    return false;
}

}  // namespace

bool readEtpSettings(const std::string& path, EtpSettings& settings, FileError& error) {
    auto in = openFieldFile(path, error);
    if (!in) return false;
    static const char* const kWhat[11] = {"campo 1, titolo",
                                          "campo 2, latitudine",
                                          "campo 3, descrizione della latitudine",
                                          "campo 4, valore non usato",
                                          "campo 5, descrizione",
                                          "campo 6, coefficiente di Hargreaves",
                                          "campo 7, descrizione del coefficiente",
                                          "campo 8, termine additivo della temperatura",
                                          "campo 9, descrizione del termine additivo",
                                          "campo 10, esponente dell'escursione termica",
                                          "campo 11, descrizione dell'esponente"};
    double numbers[11] = {};
    int lines[11] = {};
    for (int field = 0; field < 11; ++field) {
        // Even fields are descriptive texts that are read and discarded. Odd fields are numbers,
        // including field 4, which is not stored but must still read as a number.
        if (field % 2 == 0) {
            if (!in->text()) return fail(error, *in, kWhat[field]);
        } else {
            const auto value = in->number();
            if (!value) return fail(error, *in, kWhat[field]);
            numbers[field] = *value;
            // The line is kept so that a range error found after all fields are read can still
            // name it.
            lines[field] = in->line();
        }
    }
    // a latitude outside the globe would leave every ETp blank
    if (!(numbers[1] >= -90 && numbers[1] <= 90)) {
        error.line = lines[1];
        error.reason = "latitudine " + generalNumberText(static_cast<float>(numbers[1]), ',') +
                       " fuori dall'intervallo da -90 a 90 gradi (campo 2, latitudine)";
        return false;
    }
    EtpSettings read;
    read.latitude = static_cast<float>(numbers[1]);
    read.hargreavesCoefficient = numbers[5];
    read.hargreavesOffset = numbers[7];
    read.hargreavesExponent = numbers[9];
    settings = read;
    return true;
}

bool readIrrigationMethods(const std::string& path, std::array<IrrigationMethod, kMethodCount>& methods,
                           FileError& error) {
    auto in = openFieldFile(path, error);
    if (!in) return false;
    std::array<IrrigationMethod, kMethodCount> read{};
    for (int i = 0; i < kMethodCount; ++i) {
        const std::string which = "metodo " + std::to_string(i + 1) + " di 12";
        auto name = in->text();
        if (!name) return fail(error, *in, which + ", nome");
        const auto efficiency = in->number();
        if (!efficiency) return fail(error, *in, which + ", efficienza");
        // the share of the water that reaches the soil: none of it to all of it
        if (!(*efficiency >= 0 && *efficiency <= 1)) {
            error.line = in->line();
            error.reason = "efficienza " + generalNumberText(static_cast<float>(*efficiency), ',') +
                           " fuori dall'intervallo da 0 a 1 (" + which + ", efficienza)";
            return false;
        }
        read[static_cast<std::size_t>(i)] = {std::move(*name), static_cast<float>(*efficiency)};
    }
    methods = std::move(read);
    return true;
}

std::string methodCaption(const IrrigationMethod& method, char decimalSeparator) {
    return method.name + "  (" + generalNumberText(method.efficiency, decimalSeparator) + ")";
}

bool startUp(SimulationDocument& doc, const ProgramFolders& folders, UserInterface& ui, FileError& error) {
    // Defaults are applied first, so they stay in the document even when a settings file then
    // fails to read.
    applyStartupDefaults(doc, folders.program, ui, folders.user);
    EtpSettings settings;
    if (!readEtpSettings(folders.settingsPath(kSettingsFile), settings, error)) return false;
    IrrigationMethods methods;
    if (!readIrrigationMethods(folders.settingsPath(kMethodsFile), methods, error)) return false;
    doc.setEtpSettings(settings);
    doc.setIrrigationMethods(methods);
    doc.selectMethod(0);
    return true;
}

bool startUp(SimulationDocument& doc, const std::string& programDirectory, UserInterface& ui, FileError& error) {
    // With only a program folder there is no user folder, so settings are always read from the
    // program folder.
    return startUp(doc, ProgramFolders{programDirectory, {}, {}}, ui, error);
}

bool startProgram(SimulationDocument& doc, const ProgramFolders& folders, UserInterface& ui, FileError& error) {
    if (!startUp(doc, folders, ui, error)) return false;
    // Column options start only after both settings files have loaded.
    startColumnOptions(doc, folders, ui);
    return true;
}

bool startProgram(SimulationDocument& doc, const std::string& programDirectory, UserInterface& ui, FileError& error) {
    return startProgram(doc, ProgramFolders{programDirectory, {}, {}}, ui, error);
}

}  // namespace tervo
