// What every fuzzed read must leave behind: finite values and a count bounded by the input.
#pragma once
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_record.h"

namespace zento_fuzz {

/// Answers every question with its default answer and forgets the messages.
class silent_ui final : public framework::import_ui
{
  public:
    void message(std::string_view) override {}
    std::string ask(std::string_view, std::string_view, std::string_view default_answer) override
    {
        return std::string(default_answer);
    }
    std::optional<std::size_t> choose(std::string_view, std::string_view,
                                      const std::vector<std::string>& items) override
    {
        if (items.empty()) return std::nullopt;
        return items.size() - 1; // the last line: the longest way through the file
    }
};

inline framework::spectrum_record start_record()
{
    framework::spectrum_record record; // 20 zeros on 1000 .. 5000
    return record;
}

inline void check(const framework::spectrum_record& record, std::size_t input_size)
{
    const auto& grid = record.grid;
    if (!std::isfinite(grid.xmin) || !std::isfinite(grid.xmax)) std::abort();
    if (static_cast<std::size_t>(grid.no_points()) > input_size + 20) std::abort();
    for (const float y : grid.y_values)
        if (!std::isfinite(y)) std::abort();
}

inline std::span<const std::uint8_t> bytes(const std::uint8_t* data, std::size_t size)
{
    return {data, size};
}

} // namespace zento_fuzz
