// The Rating options of the main window: changing a level's deviation threshold or description and
// showing the settings.
#pragma once
#include <array>
#include <string>

namespace application {

using rating_thresholds = std::array<float, 5>;
using rating_descriptions = std::array<std::string, 5>;

/// "Change level threshold": asks for a level, then for its threshold; a number above 0 is taken.
void change_level_threshold(rating_thresholds& thresholds);
/// "Change level description": asks for a level, then for its description.
void change_level_description(rating_descriptions& descriptions);
/// The text "Show settings" shows: the levels with threshold and description, and whether the rating is
/// displayed.
std::string rating_settings_text(const rating_thresholds& thresholds, const rating_descriptions& descriptions,
                                 bool rating_shown);

} // namespace application
