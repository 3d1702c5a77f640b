#pragma once
// Windows-1252 at the file boundary: the program works in UTF-8 inside and
// reads and writes its files in the Windows code page.

#include <string>
#include <string_view>

namespace tervo {

std::string decodeWindows1252(std::string_view bytes);
// A file's text: UTF-8 when the bytes are well-formed UTF-8 (a byte-order
// mark is skipped), as an editor may save it; Windows-1252 otherwise, as the
// program writes it.
std::string decodeText(std::string_view bytes);

// Characters the code page cannot hold are written as "?".
std::string encodeWindows1252(std::string_view utf8);

// The bytes a file is written with: the code page, unless those bytes read
// back as UTF-8 (a text such as "Ã¨", the look of UTF-8 read in the code
// page); then UTF-8, so that the file reads back as the text it was written
// from. Characters the code page cannot hold are "?" either way.
std::string fileBytes(std::string_view utf8);

// A text as a file in the code page keeps it: what the code page cannot hold
// becomes "?".
std::string windows1252Text(std::string_view utf8);

}  // namespace tervo
