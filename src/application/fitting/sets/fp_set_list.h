// The list window "Fit parameter sets": the sets that a sequence fits one after another, with the stop
// reason of each set's last fit.
#pragma once
#include <cstdint>
#include <string>

#include "application/fitting/sets/fp_set.h"
#include "framework/objects/generic_list.h"

namespace application {

inline constexpr const char* fp_set_list_caption = "Fit parameter sets";
inline constexpr const char* fp_set_drag_type = "Fit parameter set drag";

class Tfp_set_list : public framework::Tgeneric_list
{
  public:
    explicit Tfp_set_list(platform::form* owner = nullptr);

    /// Set `index` (0-based), or nullptr.
    fp_set* set(std::int32_t index) const;

    /// Appends a set with the defaults.
    virtual fp_set* new_fp_set();

    /// The set of the current grid row, remembered as the set loaded for the coming fit (nullptr, and
    /// nothing remembered, when the row shows no set).
    fp_set* take_current_set();
    /// The 1-based position of the set taken for the fit, 0 when none is (or it was deleted).
    std::int32_t loaded_set_index() const;
    /// Forgets the set taken for the fit.
    void forget_loaded_set() { loaded_ = nullptr; }

    /// The stop reason of the set taken for this fit; without one, of the set in the current row.
    void fit_stop_reason(const std::string& text);
    /// Stop reason and name of set i (1-based); empty outside 1 .. count.
    std::string reason_to_stop(std::int32_t i) const;
    std::string fp_set_name(std::int32_t i) const;

    // Overrides of the list.
    void new_item(const std::string& type_name) override;
    /// Frees the selected set without a question (refused while a fit runs).
    void delete_item() override;
    void delete_item_no_question() override;
    void clear() override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    std::uint32_t cell_color(int row, int column) override;
    void save_color(std::uint32_t colour, int row) override;
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;

  private:
    const fp_set* loaded_ = nullptr;
    std::int32_t drag_row_ = 0;
};

} // namespace application
