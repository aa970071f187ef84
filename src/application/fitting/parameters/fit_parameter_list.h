// The list window "Fit parameters": the configuration's fit parameters, bound to materials, model
// terms, layers, spectra and master parameters; their grid, formulas, grid scans and records.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/fitting/fit_parameter.h"
#include "framework/fitting/fit_parameter_selector.h"
#include "framework/objects/generic_list.h"
#include "materials/drag/fit_parameter_reference.h"
#include "platform/drag_drop.h"

namespace materials {
class Tdf_list;
}
namespace layers {
class Tlayer_stack_list;
class Tspectra_list;
} // namespace layers

namespace application {

class Tmaster_parameters;
class Tfit_parameter_list;

using framework::fit_parameter;
using materials::fit_parameter_reference;

inline constexpr const char* fit_parameter_list_caption = "Fit parameters";

/// The type name of the drag data of a fit-parameter row (its object is a fit_parameter_drag); a
/// spectrum window or a slider window dropped on opens the row's slider there.
inline constexpr const char* fit_parameter_drag_type = "Fit parameter drag";

struct fit_parameter_drag
{
    Tfit_parameter_list* list = nullptr;
    std::int32_t row = 0; ///< the dragged grid row (1-based)
};

/// The fit-parameter drag a drop carries, or nullptr.
const fit_parameter_drag* fit_parameter_drag_of(const platform::drag_data& data);

/// The slider windows of fit parameters, which the slider family provides (a fit parameter owns its
/// window in `slider`).
class fit_parameter_sliders
{
  public:
    virtual ~fit_parameter_sliders() = default;
    /// Creates the parameter's slider when it has none (owned by the parameter, its list given), names
    /// it and brings it up to date.
    virtual void create_slider(fit_parameter& parameter, Tfit_parameter_list& list) = 0;
    /// Brings an existing slider up to the parameter's value and limits.
    virtual void update_slider(fit_parameter& parameter) = 0;
    /// The range of the parameter's slider in internal units; false when it has none.
    virtual bool slider_range(const fit_parameter& parameter, float& low, float& high) = 0;
};

/// The sliders every new fit-parameter list uses; nullptr (the default): no sliders. The slider
/// family installs them from its registration.
void set_fit_parameter_sliders(fit_parameter_sliders* sliders);
fit_parameter_sliders* installed_fit_parameter_sliders();

/// Where a grid scan recalculates and reads the objective: the main window.
class grid_scan_host
{
  public:
    virtual ~grid_scan_host() = default;
    /// The main window's grid_test with its four settings (minimum, maximum, 1-based position,
    /// points) set first.
    virtual void grid_test(float minimum, float maximum, std::int32_t position, std::int32_t points) = 0;
};

class Tfit_parameter_list : public framework::Tgeneric_list
{
  public:
    explicit Tfit_parameter_list(platform::form* owner = nullptr);
    ~Tfit_parameter_list() override;

    // Links set by the main window after creation.
    materials::Tdf_list* materials = nullptr;
    layers::Tlayer_stack_list* layer_stacks = nullptr;
    layers::Tspectra_list* spectra = nullptr;
    Tmaster_parameters* masters = nullptr;
    grid_scan_host* main = nullptr;
    fit_parameter_sliders* sliders = nullptr;

    /// Item `index` (0-based), or nullptr.
    fit_parameter* parameter(std::int32_t index) const;

    // New virtual operations.
    /// Appends a fit parameter of that reference, binds it (nothing when the reference names no object)
    /// and reads its value from the source.
    virtual fit_parameter* new_fit_parameter(std::int32_t kind, std::int32_t object_index, std::int32_t term_index,
                                             std::int32_t reserved, std::int32_t parameter_number);
    /// get_best_value of every item (the fit thread, on a new best point).
    virtual void save_test_as_best();
    /// Repaints the grid when shown and brings every slider up to date.
    virtual void update_list();
    /// Grid scan of the selected row.
    virtual void fit_the_grid(std::int32_t points);
    /// Grid scans of every item with a grid variation, in list order.
    virtual void do_all_grid_fits();
    /// Fills and runs the selection dialog. With the selector's range flag set the selected lines bind
    /// `single` (the last wins); without it every selected line appends a new item.
    virtual void process_fp_selector_dialog(framework::Tfit_parameter_selector& selector, fit_parameter* single);

    // Further operations.
    /// The master parameters' names and values into the formula variables; formula items compiled.
    void prepare_formulas();
    /// The master values again, then every formula item evaluated and sent, in list order.
    void compute_slaves();
    void get_values_from_sources();
    /// Binds an existing parameter as new_fit_parameter binds a new one and reads its value.
    void set_dialog_fit_parameter(fit_parameter& parameter, std::int32_t kind, std::int32_t object_index,
                                  std::int32_t term_index, std::int32_t reserved, std::int32_t parameter_number);
    /// True when the reference names an object of the present configuration.
    bool can_bind(const fit_parameter_reference& reference) const;
    /// The reference a parameter stores: -1 indices for kind none or an unbound source.
    fit_parameter_reference reference_of(const fit_parameter& parameter) const;
    /// 1-based positions of the items the simplex varies (simplex and grid variations): master
    /// parameters first, then the others, each in list order.
    std::vector<std::int32_t> simplex_positions() const;
    /// Variation + 1 (F4) or - 1 (F5), wrapping between -1 and 5, for the item in `row`.
    void step_variation(int row, int step);
    /// Creates the slider of the item at the 0-based position (unless it is a formula parameter) and
    /// shows it when `show`; false when there is no slider.
    bool create_slider(std::int32_t index, bool show);

    // Commands.
    void NewClick_list();
    void Update1Click();
    void Slider1Click();
    void LimitsFromSliders1Click();
    /// Frees every item without a question ("All").
    void DeleteAllClick();
    void gridDrop(const platform::drop_info& info);
    void gridKeyDown(platform::key_code& key);

    // Overrides of the list.
    void new_item(const std::string& type_name) override;
    void edit_item() override {}
    void delete_item() override;
    void delete_item_no_question() override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    std::uint32_t cell_color(int row, int column) override;
    void save_color(std::uint32_t, int) override {}
    /// The reference (five int32) and the fit-parameter record.
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
    void update_lists() override { update_list(); }

    platform::menu_item* Slider1 = nullptr;
    platform::menu_item* Fit_on_grid1 = nullptr;
    platform::menu_item* Limits_from_sliders1 = nullptr;

  private:
    /// Binds by the reference table; false (nothing bound) when the reference names no object.
    bool bind(fit_parameter& parameter, const fit_parameter_reference& reference) const;
    void grid_scan(std::int32_t position, std::int32_t points);
    void repaint_when_visible();
    fit_parameter_drag last_drag_;
};

/// The five int32 of a reference as records and set files hold them.
fit_parameter_reference read_reference(platform::config_stream& stream);
/// Writes them, the reserved value always as -1.
void write_reference(platform::config_stream& stream, const fit_parameter_reference& reference);

/// The text of a variation in the Variation column.
std::string variation_text(const fit_parameter& parameter);

} // namespace application
