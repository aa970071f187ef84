// The numbered fit parameters that model terms and layer rows offer to the fit parameters, the
// sliders and the parameter views. A plain object, not a window.
#pragma once
#include <cstdint>
#include <string>

#include "framework/objects/list_object.h"

namespace framework {

class fit_object : public list_object
{
  public:
    /// The number of fit parameters, numbered from 1.
    virtual std::int32_t no_of_fit_parameters() { return 0; }
    /// Digits (the decimals fit lists show) and value of parameter `index`. An index the object does
    /// not have leaves `value` as it was; the base gives digits 3 and value 0.
    virtual void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value)
    {
        (void)index;
        digits = 3;
        value = 0.0f;
    }
    /// The display name of parameter `index`; an index the object does not have leaves `text` alone
    /// (the base writes "noname").
    virtual void name_of_fit_parameter(std::int32_t index, std::string& text)
    {
        (void)index;
        text = "noname";
    }
    /// Sets parameter `index`; an index the object does not have changes nothing.
    virtual void set_fit_parameter(std::int32_t index, float value)
    {
        (void)index;
        (void)value;
    }
};

} // namespace framework
