// A master parameter: a named global number that formulas read by name and that a fit parameter of
// kind master may vary.
#pragma once
#include <cstdint>
#include <string>

#include "framework/fitting/fit_parameter.h"
#include "platform/config_stream.h"

namespace application {

inline constexpr std::uint32_t master_parameter_grey = 0xC0C0C0;

/// The inherited `digits` are the master's decimals (also the digits of a fit parameter bound to it).
class master_parameter : public framework::master_parameter_source
{
  public:
    /// Value 0, name "Noname", decimals 2, grey.
    master_parameter();

    std::uint32_t color = master_parameter_grey;

    /// The record: value, name (31 bytes), decimals, and above version 2.25 the colour.
    virtual void load(platform::config_stream& stream);
    virtual void store(platform::config_stream& stream);
    /// Column 1 value, 2 name (first 30 characters), 3 decimals; true when taken.
    virtual bool set_cell(std::int32_t column, const std::string& text);
};

} // namespace application
