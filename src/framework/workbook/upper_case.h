// Upper case for comparing sheet and file names without regard to case.
#pragma once
#include <string>
#include <string_view>

namespace framework::detail {

/// The text in upper case as the Windows-1252 code page has it (ASCII, the accented Latin letters, and
/// š œ ž ÿ); other characters unchanged. UTF-8 in and out.
std::string upper_case(std::string_view text);

} // namespace framework::detail
