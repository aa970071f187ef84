// The reader of the SP variant with a text header, used by read_sp.
#pragma once
#include <span>

#include "framework/spc/sp_format.h"

namespace framework::spc::detail {

sp_read_outcome read_sp_text_header(std::span<const std::uint8_t> bytes, const equidistant_values& current);

} // namespace framework::spc::detail
