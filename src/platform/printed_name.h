// File names as error lines print them: one name never breaks a line.
#pragma once

#include <string>
#include <string_view>

namespace px2dspx {

// The name with each control character (bytes 0x01 to 0x1F and 0x7F) written as an escape:
// \n, \r and \t for line feed, carriage return and tab, \xHH (two upper-case hex digits) for the
// others. Every other byte, a backslash included, stays as it is.
std::string PrintedName(std::string_view name);

}  // namespace px2dspx
