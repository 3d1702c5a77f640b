#pragma once
// Windows-1252 at the file boundary: the program works in UTF-8 inside and
// reads and writes its files in the Windows code page.

#include <string>
#include <string_view>

namespace tervo {

std::string decodeWindows1252(std::string_view bytes);
// Characters the code page cannot hold are written as "?".
std::string encodeWindows1252(std::string_view utf8);

}  // namespace tervo
