#pragma once
// The nine functions of the driver library that the acquisition uses, bound by ordinal at start.
#include <string>

#include "driver/vexdrv.h"

namespace acquisition {

struct vexdrv_functions
{
    vexdrv_types::close_fn close = nullptr;                                 // ordinal 1
    vexdrv_types::compression_fn compression = nullptr;                     // 2
    vexdrv_types::get_number_of_pixels_fn get_number_of_pixels = nullptr;   // 4
    vexdrv_types::get_single_pixel_fn get_single_pixel = nullptr;           // 6
    vexdrv_types::get_wavelengths_fn get_wavelengths = nullptr;             // 7
    vexdrv_types::init_fn init = nullptr;                                   // 8
    vexdrv_types::load_parameters_eprom_fn load_parameters_eprom = nullptr; // 11
    vexdrv_types::measurement_fn measurement = nullptr;                     // 12
    vexdrv_types::set_startpixel_fn set_startpixel = nullptr;               // 18
};

/// Fills the table from an ordinal lookup (the library's vexdrv_ordinal). False when an ordinal gives
/// no function; `message` then says which, and the program must not start.
bool bind_vexdrv_functions(vexdrv_function (*lookup)(int), vexdrv_functions& table, std::string& message);

/// The driver library's message boxes through the program's host (install with vexdrv_set_message_handler).
int driver_message_box(const char* text, const char* caption, unsigned int style);

/// The table the driver-library windows use (nullptr until the program has bound it).
const vexdrv_functions* vexdrv_table();
void set_vexdrv_table(const vexdrv_functions* table);

} // namespace acquisition
