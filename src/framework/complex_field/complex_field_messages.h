// The messages of the complex field's imports and exports, shared with their tests. Those it has in
// common with the spectrum readers are theirs.
#pragma once
#include <string_view>

#include "framework/spectrum/spectrum_messages.h"

namespace framework::complex_field_messages {

inline constexpr std::string_view incorrect_file = "Incorrect data file!";
using spectrum_messages::bad_data_comment;
using spectrum_messages::input_failed;
using spectrum_messages::no_output;
using spectrum_messages::not_enough_points;
inline constexpr std::string_view no_x_separator =
    "No separator between the x- and the real value has been identified!";
inline constexpr std::string_view no_im_separator =
    "No separator between real and imaginary value has been identified!";
inline constexpr std::string_view column_caption = "Import from standard format";

} // namespace framework::complex_field_messages
