// Fuzz targets of the ellipsometry data readers: each reads arbitrary bytes as its file format and
// aborts when the result breaks what a reader promises.
#pragma once
#include <cstddef>
#include <cstdint>

int fuzz_ellipsometry_standard(const std::uint8_t* data, std::size_t size);
int fuzz_ellipsometry_xy(const std::uint8_t* data, std::size_t size);
int fuzz_ellipsometry_mm302(const std::uint8_t* data, std::size_t size);
int fuzz_ellipsometry_sopra(const std::uint8_t* data, std::size_t size);
