// The list window "Integral quantities": owns the integral quantities, binds each to a spectrum of the
// main window's spectra list, shows their values in a grid, recomputes them, answers formula requests by
// quantity name, turns the quantities on "Optimize" into a fit target and prints the standard tables.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/objects/generic_list.h"
#include "views/objects/object_sources.h"

namespace layers {
class Tspectra_list;
}

namespace quantities {

class integral_quantity;
class spectra_list_adapter;
struct quantity_drag;

inline constexpr const char* int_quant_list_caption = "Integral quantities";
inline constexpr const char* int_quant_list_type = "Integral quantity list";

class Tint_quant_list : public framework::Tgeneric_list, public views::quantity_owner
{
  public:
    explicit Tint_quant_list(platform::form* owner = nullptr);
    ~Tint_quant_list() override;

    // The "Tables" menu.
    platform::menu_item* Tables1 = nullptr;
    platform::menu_item* S1 = nullptr;
    platform::menu_item* SV1 = nullptr;
    platform::menu_item* Color_matching_2 = nullptr;
    platform::menu_item* Color_matching_10 = nullptr;
    platform::menu_item* A_spectrum1 = nullptr;
    platform::menu_item* D65_spectrum1 = nullptr;
    platform::menu_item* C_spectrum1 = nullptr;
    platform::menu_item* Test1 = nullptr;

    /// The main window's spectra list; not owned. Set right after creating the list (or through
    /// set_spectra_list); the quantities see the spectra through it whenever they are read.
    layers::Tspectra_list* spectra_list = nullptr;
    void set_spectra_list(layers::Tspectra_list* list);

    // `items` (inherited) owns the quantities; grid row r shows item r - 1.
    /// The quantity at a 0-based position, or nullptr.
    integral_quantity* quantity(std::int32_t index) const;
    integral_quantity* quantity_at_row(int row) const;

    /// Creates the quantity of a factory key (aliases included): inserted before the selected data row,
    /// else appended; bound to spectrum 0, "Simulation", when spectra exist. An unknown key warns.
    void new_item(const std::string& type_name) override;
    /// Opens the selected quantity's editor and marks the list changed.
    void edit_item() override;
    // The base list's delete_item (the selected quantity goes when the deletion protocol allows it),
    // delete_item_no_question and clear (every quantity released, the list ends empty) serve as they are.

    /// compute of every quantity in list order, then the grid is repainted (GUI thread).
    void Update1Click();
    /// compute of every quantity in list order; touches no control (the fit thread may call it).
    void compute_all();
    /// Computes (update_data: the fit thread) and repaints (update_plot: the GUI thread).
    void update_data() override;
    void update_plot() override;

    /// True when at least one quantity is on "Optimize".
    bool fit_target() const;
    /// Σ weight · (value - target)² over the quantities on "Optimize" that have a value.
    float fit_deviation() const;
    /// The value of the first quantity whose name (nickname or type name, exact) is `name` and whose
    /// spectrum caption and source word match "caption,simulation" or "caption,experiment" of
    /// `argument` (either ignoring case). False when none matches or the one that matches has no
    /// value; `value` is left alone then.
    bool evaluate_string(const std::string& name, const std::string& argument, float& value) const;

    // Grid.
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    std::uint32_t cell_color(int row, int column) override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    /// F4 / F5 on a data row: next / previous spectrum (column 3), source (4), "Optimize" (5).
    void gridKeyDown(platform::key_code key, int column, int row);

    // Record: the base list's load_config and store_config, each item its 31-byte type name and the
    // quantity's record. The report is the base list's write_report of the grid.
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;

    /// The listings of the "Tables" menu, by position in the menu (0 "S" .. 7 "Test"), into the global
    /// workbook.
    void write_table(int entry);

    // The alternative main window's pages find their quantities through these.
    std::int32_t quantity_count() const override;
    views::view_quantity* quantity_at(std::int32_t index) const override;

  private:
    void bind_new_quantity(integral_quantity& q);
    /// Unbinds the quantities from spectra that left the spectra list.
    void forget_deleted_spectra() const;
    void start_drag();

    std::unique_ptr<spectra_list_adapter> spectra_;
    std::unique_ptr<quantity_drag> last_drag_;
};

} // namespace quantities
