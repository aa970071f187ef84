// Text helpers of the fitting records.
#pragma once
#include <cstddef>
#include <string>

namespace application {

/// The first n characters of a UTF-8 text, counted as the files count them (Windows-1252).
std::string first_characters(const std::string& text, std::size_t n);

} // namespace application
