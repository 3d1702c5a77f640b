// libFuzzer target: any bytes given to the file readers and the number and
// date texts must give a value or a clear failure, never a crash or a hang.
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTERVO_BUILD_FUZZ=ON
//   cmake --build build-fuzz --target tervo_fuzz && build-fuzz/bin/tervo_fuzz -max_total_time=60 data/examples
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "core/calendar.h"
#include "core/number_text.h"
#include "io/column_options.h"
#include "io/cp1252.h"
#include "io/crop_file.h"
#include "io/field_reader.h"
#include "io/sim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tervo;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static const std::string path = "/tmp/tervo-fuzz-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    SimFileContent sim;
    CropFileContent crop;
    ColumnOptions options;
    FileError error;
    readSimFile(path, sim, error);
    readCropFile(path, crop, error);
    readColumnOptions(path, options, error);

    toNumber(bytes);
    parseDate(bytes, Locale::italian());
    encodeWindows1252(bytes);
    FieldReader fields(decodeWindows1252(bytes));
    for (int i = 0; i < 64 && fields.number() && fields.text(); ++i) {
    }
    return 0;
}
