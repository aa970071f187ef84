// Upper case of the ASCII letters only, as names and formula texts are compared and stored.
#pragma once
#include <string>
#include <string_view>

namespace materials {

inline std::string ascii_upper_case(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace materials
