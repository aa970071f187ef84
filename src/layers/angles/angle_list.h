// The angle distribution of a simulated spectrum: a list window of angles of incidence with weights,
// one grid row per entry, stored without type names.
#pragma once
#include <cstdint>
#include <string>

#include "framework/objects/generic_list.h"
#include "layers/angles/angle_entry.h"
#include "layers/angles/angle_samples.h"

namespace layers {

inline constexpr const char* angle_list_caption = "Angle distribution";

class Tangle_list : public framework::Tgeneric_list
{
  public:
    explicit Tangle_list(platform::form* owner = nullptr);

    // New virtual operations.
    /// Weight of entry i (1-based); 0 for i <= 0 or i above the entry count.
    virtual float get_weight(std::int32_t i);
    /// Angle of entry i (1-based); 0 outside the entries.
    virtual float get_angle(std::int32_t i);
    /// Sets the weight of entry i (1-based); other i are ignored.
    virtual void set_weight(std::int32_t i, float weight);

    /// Entry i (1-based), or nullptr.
    tangle_entry* entry(std::int32_t i) const;
    /// The entries into `out` (its storage reused): what a recalculation computes with.
    void copy_samples(angle_samples& out) const;

    // Overrides.
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    /// Appends an entry (angle 0, weight 1) whatever the type name.
    void new_item(const std::string& type_name) override;
    /// Column 1: an angle from 0 to 180; column 2: a weight of 0 or more; anything else changes nothing.
    void gridSetEditText(int column, int row, const std::string& text) override;
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
};

} // namespace layers
