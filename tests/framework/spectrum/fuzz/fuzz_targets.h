// Fuzz targets of the spectrum readers: each reads arbitrary bytes as its file format into a record and
// aborts when the result breaks what a reader promises.
#pragma once
#include <cstddef>
#include <cstdint>

int fuzz_standard_format(const std::uint8_t* data, std::size_t size);
int fuzz_xy_format(const std::uint8_t* data, std::size_t size);
int fuzz_multi_xy_format(const std::uint8_t* data, std::size_t size);
int fuzz_jcamp(const std::uint8_t* data, std::size_t size);
