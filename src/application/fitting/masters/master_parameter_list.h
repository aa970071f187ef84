// The list window "Master parameters": at most 20 named global numbers, stored with the configuration
// and dragged onto the fit-parameter list to be fitted.
#pragma once
#include <cstdint>
#include <string>

#include "application/fitting/masters/master_parameter.h"
#include "framework/objects/generic_list.h"
#include "platform/drag_drop.h"

namespace application {

class Tmaster_parameters;

inline constexpr const char* master_parameters_caption = "Master parameters";
/// The fit-parameter list, the master list and the set list share this type name.
inline constexpr const char* fit_parameter_list_type = "Fit parameter list";
inline constexpr const char* too_many_masters_text = "Sorry - too many master parameters!";
inline constexpr int master_parameter_limit = 20;

/// The type name of the drag data of a master parameter (its object is a master_drag).
inline constexpr const char* master_drag_type = "Master parameter drag";

struct master_drag
{
    Tmaster_parameters* list = nullptr;
    std::int32_t index = -1; ///< 0-based
};

/// The master drag a drop carries, or nullptr.
const master_drag* master_drag_of(const platform::drag_data& data);

class Tmaster_parameters : public framework::Tgeneric_list
{
  public:
    explicit Tmaster_parameters(platform::form* owner = nullptr);

    /// Master `index` (0-based), or nullptr.
    master_parameter* master(std::int32_t index) const;
    /// The 0-based position of a master, -1 when the list does not hold it.
    std::int32_t index_of(const framework::list_object* item) const;

    /// Appends a master (value 0, decimals 2, "Noname"); with 20 already there "Sorry - too many
    /// master parameters!" and nullptr.
    virtual master_parameter* new_master_parameter();

    // Overrides of the list.
    void new_item(const std::string& type_name) override;
    void delete_item() override;
    void delete_item_no_question() override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    std::uint32_t cell_color(int row, int column) override;
    void save_color(std::uint32_t colour, int row) override;
    /// A new master reads its record; one beyond the 20th is read and dropped.
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
    /// The list record; records beyond the 20th give one "Sorry - too many master parameters!".
    void load_config(platform::config_stream& stream) override;

  private:
    bool dropped_records_ = false;
    master_drag last_drag_;
};

} // namespace application
