// Fuzz targets of the instrument readers: each reads arbitrary bytes as its format into a record and
// aborts when the result breaks what a reader promises.
#pragma once
#include <cstddef>
#include <cstdint>

int fuzz_opus(const std::uint8_t* data, std::size_t size);
int fuzz_zeiss(const std::uint8_t* data, std::size_t size);
int fuzz_pe_ascii(const std::uint8_t* data, std::size_t size);
int fuzz_nanospec(const std::uint8_t* data, std::size_t size);
int fuzz_nanocalc(const std::uint8_t* data, std::size_t size);
int fuzz_ultrascan(const std::uint8_t* data, std::size_t size);
int fuzz_special_1(const std::uint8_t* data, std::size_t size);
int fuzz_special_2(const std::uint8_t* data, std::size_t size);
int fuzz_special_3(const std::uint8_t* data, std::size_t size);
