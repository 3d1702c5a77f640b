/*
 * Reads a crop file and loads it into the document. The file holds the crop name, then, for each
 * slot of the content's value array, one number followed by a label that is read and dropped.
 * readCropFile fills the content, or fills a FileError with the line and reason. loadCropFile
 * builds the path in the program folder and shows that error on failure; otherwise it hands the
 * content to applyCrop.
 */
#include "io/crop_file.h"

#include "core/startup.h"
#include "io/settings_files.h"

namespace tervo {

namespace {

// A UTF-8 continuation byte has the pattern 10xxxxxx, so it never starts a character.
bool isContinuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

// The name field without its first and last character (the text is UTF-8, so
// a character may be several bytes). False when the field holds fewer than two.
bool stripEnds(const std::string& field, std::string& name) {
    if (field.empty()) return false;
    // Begin moves past all bytes of the first character and end moves back to the first byte of
    // the last one. For example, 'Mais' gives begin 1, end 5 and name Mais. A lone two-byte
    // character gives begin 2 and end 0, and fails. Two one-byte characters give an empty name and
    // true.
    std::size_t begin = 1;
    while (begin < field.size() && isContinuationByte(field[begin])) ++begin;
    std::size_t end = field.size() - 1;
    while (end > 0 && isContinuationByte(field[end])) --end;
    if (end < begin) return false;  // one character only
    name = field.substr(begin, end - begin);
    return true;
}

bool fail(FileError& error, const FieldReader& in) {
    error.line = in.line();
    error.reason = in.failureReason();
    return false;
}

}  // namespace

bool readCropFile(const std::string& path, CropFileContent& content, FileError& error) {
    auto in = openFieldFile(path, error);
    if (!in) return false;

    const auto field = in->text();
    if (!field) return fail(error, *in);
    if (!stripEnds(*field, content.name)) {
        error.line = in->line();
        error.reason = "il nome della coltura deve avere almeno due caratteri";
        return false;
    }
    for (std::size_t k = 0; k < content.values.size(); ++k) {
        const auto value = in->number();
        if (!value) return fail(error, *in);
        content.values[k] = *value;
        if (!in->text()) return fail(error, *in);  // the label
    }
    return true;
}

bool loadCropFile(SimulationDocument& doc, UserInterface& ui, const std::string& fileName, bool setsIrrigationDepth) {
    const std::string path = withTrailingSeparator(doc.programDirectory()) + fileName;
    CropFileContent content;
    FileError error;
    if (!readCropFile(path, content, error)) {
        ui.showMessage(error.message(), kFileErrorTitle);
        return false;
    }

    applyCrop(doc, content, setsIrrigationDepth, ui);
    return true;
}

}  // namespace tervo
