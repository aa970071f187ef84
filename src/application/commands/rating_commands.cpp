// Both change commands first ask for a level; anything but a whole number from 1 to 5 names no level.
#include "application/commands/rating_commands.h"

#include <limits>
#include <optional>

#include "framework/text/number_text.h"
#include "platform/dialogs.h"
#include "platform/input_dialogs.h"
#include "platform/strict_number.h"

namespace application {

namespace {
constexpr const char* level_prompt = "Select level (1 ... 5):)";

/// The 0-based level the user chose, or nothing after the refusal message.
std::optional<std::size_t> ask_level(const char* caption)
{
    const std::string answer = platform::input_box(caption, level_prompt, "1");
    const auto level = platform::parse_int(platform::trim_blanks(answer));
    if (!level || *level < 1 || *level > 5) {
        platform::message_box("Selected level: " + answer +
                              ".  This level does not exist. Please try again!");
        return std::nullopt;
    }
    return static_cast<std::size_t>(*level - 1);
}
} // namespace

void change_level_threshold(rating_thresholds& thresholds)
{
    constexpr const char* caption = "Change rating threshold";
    const auto level = ask_level(caption);
    if (!level) return;
    const std::string answer = platform::input_box(
        caption, "Change deviation threshold of rating level " + std::to_string(*level + 1),
        framework::real_to_string(thresholds[*level], 10, 7));
    const auto value = platform::parse_double(platform::trim_blanks(answer));
    // The threshold is kept as a 32-bit float: a number too small or too large for it is no threshold.
    if (value && *value > 0 && static_cast<float>(*value) > 0 &&
        static_cast<float>(*value) <= std::numeric_limits<float>::max()) {
        thresholds[*level] = static_cast<float>(*value);
        return;
    }
    platform::message_box("Selected level threshold: " + answer +
                          ".  This value is not allowed. Please try again!");
}

void change_level_description(rating_descriptions& descriptions)
{
    constexpr const char* caption = "Change rating description";
    const auto level = ask_level(caption);
    if (!level) return;
    descriptions[*level] = platform::input_box(
        caption, "Change description of rating level " + std::to_string(*level + 1), descriptions[*level]);
}

std::string rating_settings_text(const rating_thresholds& thresholds, const rating_descriptions& descriptions,
                                 bool rating_shown)
{
    const std::string line_end = "\n\r";
    std::string text =
        "Rating settings:" + line_end + line_end + "Level  Threshold    Description" + line_end;
    for (std::size_t n = 0; n < 5; ++n)
        text += std::to_string(n + 1) + "     " + framework::real_to_string(thresholds[n], 12, 7) + "  " +
                descriptions[n] + line_end;
    text += rating_shown ? "Rating information is displayed" : "Rating information is not displayed";
    return text;
}

} // namespace application
