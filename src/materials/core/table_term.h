// A model term with a fixed list of float32 parameters stated in one table: fit parameters, grid cells
// and the record's own fields all come from that table.
#pragma once
#include <span>
#include <vector>

#include "materials/core/susceptibility.h"
#include "materials/core/term_parameter.h"

namespace materials {

class table_term : public susceptibility
{
  public:
    /// The parameters take their defaults. The table must outlive the term (a static array).
    explicit table_term(std::span<const term_parameter> table);

    /// The parameters in table order: fit parameter k is values[k - 1].
    std::vector<float> values;
    std::span<const term_parameter> table() const { return table_; }

    std::int32_t no_of_fit_parameters() override { return static_cast<std::int32_t>(table_.size()); }
    /// The table's digits and the value; outside the table digits 4 and the value as it was.
    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override;
    void name_of_fit_parameter(std::int32_t index, std::string& text) override;
    /// Sets the value inside the table; then parameters_changed, also for an index outside it.
    void set_fit_parameter(std::int32_t index, float value) override;
    std::string cell_label(std::int32_t k) override;
    /// The value in fixed point with the cell's decimals, right-aligned in 8 characters (more when
    /// needed).
    std::string cell_text(std::int32_t k) override;
    /// A decimal number is taken (true; for a cell outside the table nothing changes, true as well); a
    /// text that is no number, or beyond the float range, gives false and changes nothing.
    bool set_cell_text(std::int32_t k, const std::string& text) override;

  protected:
    /// Called after every change of the parameters (fit, grid, record, dialog), for terms that
    /// precompute constants from them.
    virtual void parameters_changed() {}
    /// The parameters as float32 values in table order.
    void store_parameters(platform::config_stream& stream) override;
    void load_parameters(platform::config_stream& stream) override;
    bool in_table(std::int32_t k) const { return k >= 1 && k <= static_cast<std::int32_t>(table_.size()); }

  private:
    std::span<const term_parameter> table_;
};

} // namespace materials
