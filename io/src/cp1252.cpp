/*
 * Converts text between UTF-8 and the Windows-1252 code page. Decoding maps each byte to one code
 * point: bytes below 0x80 and from 0xA0 to 0xFF stand for themselves, and 0x80 to 0x9F go through
 * the table. Encoding walks the UTF-8 byte by byte and writes "?" for broken sequences and for
 * characters the code page lacks. decodeText and fileBytes use a strict UTF-8 check to choose
 * which encoding a file's bytes are in.
 */
#include "io/cp1252.h"

#include <algorithm>
#include <cstdint>

namespace tervo {

namespace {

// Code points of the bytes 0x80 to 0x9F; the five unassigned bytes map to
// the C1 control of the same number, so every byte survives a round trip.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one code point as 1 to 4 UTF-8 bytes; for example U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// A code point maps back to a byte 0x80–0x9F only through the table. U+20AC gives 0x80, the five
// C1 controls in the table give their own byte, and any other C1 control or code point above 0xFF
// gives "?".
int encodeCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return '?';
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t cp = 0;
        char32_t lowest = 0;
        // Lead bytes 0xC0 and 0xC1 are refused here because they could only start overlong forms;
        // longer overlong forms are caught by the lowest check.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
            lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            lowest = 0x10000;
        } else {
            return false;
        }
        // A sequence cut short by the end of the text makes the whole text invalid.
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (!isContinuation(next)) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::string decodeWindows1252(std::string_view bytes) {
    std::string out;
    // The extra eighth only guesses how much the multibyte output will grow.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto byte = static_cast<std::uint8_t>(ch);
        if (byte < 0x80)
            out.push_back(ch);
        else if (byte < 0xA0)
            appendUtf8(out, kHigh[byte - 0x80]);
        else
            appendUtf8(out, byte);
    }
    return out;
}

std::string encodeWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        int length = 1;
        char32_t cp = lead;
        if (lead >= 0xF8) {  // no character starts so
            out.push_back('?');
            ++i;
            continue;
        } else if (lead >= 0xF0) {
            length = 4;
            cp = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0x80) {
            out.push_back('?');
            ++i;
            continue;
        }  // stray continuation byte
        // a sequence cut short by the end is as broken as one cut by another character
        bool valid = i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Only the lead byte is replaced and skipped; the bytes after it are read again as leads
        // of their own, so C3 followed by "A" gives "?A".
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(encodeCodePoint(cp)));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string decodeText(std::string_view bytes) {
    // The byte-order mark is removed before the check. Plain ASCII passes the check and is
    // returned unchanged.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (isValidUtf8(bytes)) return std::string(bytes);
    return decodeWindows1252(bytes);
}

std::string fileBytes(std::string_view utf8) {
    // Encoding first means characters the code page lacks are already "?" in either result. For
    // "Ã¨", the bytes are C3 A8, which read as valid UTF-8 for "è". So the UTF-8 of the encoded
    // text is written instead, and the file reads back as "Ã¨".
    std::string bytes = encodeWindows1252(utf8);
    const bool beyondAscii =
        std::any_of(bytes.begin(), bytes.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
    if (beyondAscii && isValidUtf8(bytes)) return decodeWindows1252(bytes);
    return bytes;
}

std::string windows1252Text(std::string_view utf8) {
    // A round trip through the code page, so any character it cannot hold, and any broken UTF-8,
    // comes back as "?".
    return decodeWindows1252(encodeWindows1252(utf8));
}

}  // namespace tervo
