// A recording canvas as the drawing device: 2970 x 2100 pixels for the 297 x 210 mm page, so that one
// millimetre is ten pixels and the device y of page y is (210 - y) * 10.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/plot/drawing_state.h"
#include "platform/recording_canvas.h"

namespace plot_test {

class drawing_fixture : public ::testing::Test
{
  protected:
    void SetUp() override { use_device(2970, 2100); }
    void TearDown() override { framework::reset_drawing_state(); }

    void use_device(int width, int height)
    {
        framework::reset_drawing_state();
        canvas = platform::recording_canvas({width, height});
        framework::set_drawing_device(&canvas, &canvas, 0, 0, width, height);
    }

    /// The calls of the log that draw or move (move_to and line_to), in order.
    std::vector<std::string> strokes() const
    {
        std::vector<std::string> out;
        for (const auto& l : canvas.log())
            if (l.rfind("move_to ", 0) == 0 || l.rfind("line_to ", 0) == 0) out.push_back(l);
        return out;
    }

    bool logged(const std::string& line) const
    {
        return std::find(canvas.log().begin(), canvas.log().end(), line) != canvas.log().end();
    }

    /// True when the log holds `first` directly followed by `second`.
    bool logged_pair(const std::string& first, const std::string& second) const
    {
        const auto& log = canvas.log();
        for (std::size_t i = 0; i + 1 < log.size(); ++i)
            if (log[i] == first && log[i + 1] == second) return true;
        return false;
    }

    platform::recording_canvas canvas;
};

/// "move_to x y" / "line_to x y".
inline std::string move(int x, int y)
{
    return "move_to " + std::to_string(x) + " " + std::to_string(y);
}
inline std::string line(int x, int y)
{
    return "line_to " + std::to_string(x) + " " + std::to_string(y);
}

} // namespace plot_test
