// A user function: a named request for one number of the model, "quantity(object)", with its last value
// and how many decimals the list shows of it.
#pragma once
#include <cstdint>
#include <string>

#include "framework/objects/list_object.h"
#include "platform/config_stream.h"

namespace application {

class user_function : public framework::list_object
{
  public:
    float value = 0.0f; ///< the last evaluated value; 0 when the evaluation failed
    std::string text = "---";
    std::int32_t decimals = 2;
    std::int32_t color = 0xC0C0C0;

    /// value, text (chunked string), decimals, and the colour when the version is above 2.26.
    virtual void load(platform::config_stream& stream);
    virtual void store(platform::config_stream& stream);
    /// A grid edit: column 2 the text, column 3 the decimals (an integer); true when taken.
    virtual bool set_cell(std::int32_t column, const std::string& text);
};

} // namespace application
