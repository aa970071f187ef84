// A fit-parameter set: the file of a parameter selection and the stop criteria it is fitted with.
#pragma once
#include <cstdint>
#include <string>

#include "framework/objects/list_object.h"
#include "platform/config_stream.h"

namespace application {

inline constexpr std::uint32_t fp_set_grey = 0xC0C0C0;
inline constexpr std::size_t fp_set_file_name_length = 255;

class fp_set : public framework::list_object
{
  public:
    std::string name;              ///< at most 30 characters
    float time_limit = 10.0f;      ///< seconds
    float target_deviation = 1e-4f;
    float tolerance = 1e-5f;
    std::string file_name;         ///< at most 255 characters; relative to the configuration's folder
    std::string stop_reason;       ///< not stored
    std::uint32_t color = fp_set_grey;

    /// The record: name (31 bytes), time limit, target deviation, tolerance, file name (256 bytes,
    /// zero-terminated), and above version 2.26 the colour.
    virtual void load(platform::config_stream& stream);
    virtual void store(platform::config_stream& stream);
    /// The grid texts of columns 1 .. 5; other columns empty.
    virtual std::string get_cell(std::int32_t column) const;
    /// Column 1 name, 2 .. 4 a number, 5 file name; true when taken.
    virtual bool set_cell(std::int32_t column, const std::string& text);
};

} // namespace application
