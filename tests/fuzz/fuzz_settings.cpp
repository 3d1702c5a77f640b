// libFuzzer target: the two settings files, "rivolo.ini" (latitude and the
// Hargreaves parameters) and "irrmet.txt" (the twelve irrigation methods),
// the Windows-1252 decoding and the input-field reader they rest on. Any
// bytes are read as both files; what reads must hold numbers the
// computations can use, and a season computed with them must not crash.
//
// Rules (name: what must hold):
//   refusal        a file that does not read says why
//   code-page      every byte survives decoding and encoding again
//   fields         the field reader only moves forward and names each failure
//   latitude       a read latitude is a finite number of degrees, -90 to 90
//   hargreaves     the Hargreaves coefficient, offset and exponent are finite
//   efficiency     a read method efficiency is a finite fraction, 0 to 1
#include <cmath>
#include <cstdint>
#include <string>

#include "core/balance.h"
#include "core/document.h"
#include "core/etp.h"
#include "core/loading.h"
#include "fuzz_support.h"
#include "io/cp1252.h"
#include "io/field_reader.h"
#include "io/settings_files.h"
#include "io/sim_file.h"

namespace {

using namespace tervo;
using fuzz::check;
using fuzz::number;

// A season of data/examples opened as the program opens it.
const SimulationDocument& openedSeason() {
    static const SimulationDocument doc = fuzz::openedExample("patata_comune_foggia_2005.sim");
    return doc;
}

void checkCodePage(std::string_view bytes) {
    const std::string again = encodeWindows1252(decodeWindows1252(bytes));
    check(again == bytes, "code-page", [&] { return fuzz::shown(bytes) + " comes back as " + fuzz::shown(again); });
}

// Fields read in turn as text, number and whole number, up to the end.
void checkFields(std::string_view bytes) {
    FieldReader in(decodeWindows1252(bytes));
    int lastLine = 1;
    for (int k = 0; k < 4096; ++k) {
        bool ok = false;
        switch (k % 3) {
            case 0:
                ok = in.text().has_value();
                break;
            case 1: {
                const auto value = in.number();
                ok = value.has_value();
                check(!ok || std::isfinite(*value), "fields", [&] { return "a number field reads " + number(*value); });
                break;
            }
            default: {
                const auto value = in.integer();
                ok = value.has_value();
                check(!ok || (*value >= -32768 && *value <= 32767), "fields",
                      [&] { return "a whole-number field reads " + std::to_string(*value); });
                break;
            }
        }
        check(in.line() >= lastLine, "fields", [&] {
            return "field " + std::to_string(k + 1) + " begins on line " + std::to_string(in.line()) +
                   ", after one on line " + std::to_string(lastLine);
        });
        lastLine = in.line();
        if (!ok) {
            check(!in.failureReason().empty(), "fields", "a failed field gives no reason");
            if (in.failure() == FieldReader::Failure::PastEnd) break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    openedSeason();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const std::string path = fuzz::Scratch::get().file("settings.txt");
    fuzz::writeFile(path, bytes);

    checkCodePage(bytes);
    checkFields(bytes);

    EtpSettings settings;
    FileError error;
    const bool etpRead = readEtpSettings(path, settings, error);
    if (etpRead) {
        check(std::isfinite(settings.latitude) && settings.latitude >= -90 && settings.latitude <= 90, "latitude",
              [&] { return "latitude " + number(settings.latitude) + " read"; });
        check(std::isfinite(settings.hargreavesCoefficient) && std::isfinite(settings.hargreavesOffset) &&
                  std::isfinite(settings.hargreavesExponent),
              "hargreaves", [&] {
                  return "coefficient " + number(settings.hargreavesCoefficient) + ", offset " +
                         number(settings.hargreavesOffset) + ", exponent " + number(settings.hargreavesExponent);
              });
    } else {
        check(!error.reason.empty() && error.file == path, "refusal", [&] { return error.message(); });
    }

    IrrigationMethods methods;
    const bool methodsRead = readIrrigationMethods(path, methods, error);
    if (methodsRead) {
        for (const IrrigationMethod& method : methods) {
            check(std::isfinite(method.efficiency) && method.efficiency >= 0 && method.efficiency <= 1, "efficiency",
                  [&] { return fuzz::shown(method.name) + " with efficiency " + number(method.efficiency) + " read"; });
            methodCaption(method, ',');
        }
    } else {
        check(!error.reason.empty() && error.file == path, "refusal", [&] { return error.message(); });
    }

    if (etpRead || methodsRead) {
        // a season computed with what was read, with one of the methods
        fuzz::SilentUserInterface ui;
        SimulationDocument doc = openedSeason();
        if (etpRead) doc.setEtpSettings(settings);
        if (methodsRead) doc.setIrrigationMethods(methods);
        doc.selectMethod(static_cast<int>(size % kMethodCount));
        runBalance(doc, ui);
    }
    return 0;
}
