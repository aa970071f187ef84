// The term list window "Susceptibilities" of a model material: its factory of term classes, its grid
// of names, types and parameters, the sums over its terms and its report.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "framework/objects/generic_list.h"
#include "materials/core/susceptibility.h"
#include "materials/drag/term_drag.h"

namespace materials {

/// The separator line of the type selection (choosing it and pressing New gives the factory's warning).
inline constexpr const char* term_selection_separator = "----------------------";

class Tsusceptibility_controller : public framework::Tgeneric_list
{
  public:
    explicit Tsusceptibility_controller(platform::form* owner = nullptr);

    /// The term in grid row `row`, or nullptr.
    susceptibility* term_at_row(int row) const;
    /// Term `index` (0-based) of the list, or nullptr.
    susceptibility* term(std::size_t index) const;

    // A computation error of a term is raised again as a term_computation_error, which names the term.
    /// Every term's update_data, in list order.
    void update_terms();

    // Sums over the terms in list order; every partial sum is a 32-bit float. Allocate nothing.
    /// Σ calculate(x) over all terms; 0 + 0i for an empty list.
    virtual void calculate_suscept(float& re, float& im, float x);
    /// True when any term has imag_only set.
    virtual bool kkr_check();
    /// Σ of the imaginary parts over the imag_only terms.
    virtual float kkr_imag_part(float x);
    /// Σ calculate(x) over the terms without imag_only.
    virtual void calculate_non_kkr_suscept(float& re, float& im, float x);
    /// calculate_suscept at every wavenumber x[i] into re[i], im[i]: one call per term over the grid.
    void calculate_suscept_grid(std::span<const float> x, std::span<float> re, std::span<float> im);

    /// A new term of the type name at the end of the list, whatever row is selected; the factory's
    /// warning and nullptr for an unknown name.
    susceptibility* append_item(const std::string& type_name);

    /// The drag of the selected row: the whole term from its name, type and label columns, one
    /// parameter from a value column; empty outside the terms and on a value cell the term lacks.
    term_drag drag_of_selection() const;

    // Operations of the list.
    const framework::list_item_factory& factory() const override;
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    std::uint32_t cell_color(int row, int column) override;
    /// The term's dialog with this window as owner; then the list is marked changed.
    void edit_item() override;
    /// Asks the deletion protocol; refused: nothing more. Deleting marks the list changed, so that the
    /// model loses the term's part at its next update.
    void delete_item() override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
    void save_color(std::uint32_t colour, int row) override;
    void update_lists() override;
    /// Into the sheet "Object info" of the global workbook (not created when missing); the type and
    /// value columns as numbers where they are numbers.
    void write_report(framework::Treport_window& window, std::uint8_t mode) override;

  private:
    term_drag last_drag_; ///< what a drag in progress carries
};

} // namespace materials
