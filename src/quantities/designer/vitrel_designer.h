// The alternative main window for the design of window coatings: the main window with a list of
// integral quantities that can be fitted to targets, reported in the studies and asked for in formulas.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/main_window/zento_98_main.h"
#include "quantities/windows/standard_window_maker.h"
#include "views/objects/object_sources.h"

namespace quantities {

class Tint_quant_list;

inline constexpr const char* designer_caption = "Vitrel";
inline constexpr const char* designer_open_filter =
    "Vitrel designer|*.vtl|ZENTO 2 configuration|*.zn2|ZENTO_98 configuration|*.z98|All files|*.*";
inline constexpr const char* designer_save_filter = "VITREL 2.3|*.vtl|VITREL 2.2|*.vtl|VITREL 2.0|*.vtl";
inline constexpr const char* colors_sheet = "Colors";
inline constexpr const char* colors_fluctuation_sheet = "Colors fluctuation";

/// The extension, without regard to case, is "vtl".
bool is_designer_file_name(const std::string& name);

class TVitrel_designer : public application::TZENTO_98_main, public views::quantity_owner
{
  public:
    /// The main window's creation, then the quantity list on the spectra list, then the start files
    /// (start.zn2, then start.vtl) or the command line.
    TVitrel_designer(const application::main_window_parts_registry& parts,
                     application::start_options options);
    ~TVitrel_designer() override;

    platform::menu_item* Integralquantities1 = nullptr; ///< "Integral quantities" in the Objects menu
    platform::tool_button* int_quant_button = nullptr;  ///< "Integral quantities", hidden
    platform::menu_item* Vitrelhelp1 = nullptr;
    platform::menu_item* Zentohelp1 = nullptr;
    platform::menu_item* Graphicshelp2 = nullptr;
    platform::menu_item* About1 = nullptr;
    std::unique_ptr<Tint_quant_list> int_quant_list;

    bool load_configuration() override;
    void save_configuration() override;
    /// The main window's record, then the quantity list's record.
    void store_config(platform::config_stream& stream) override;
    /// The main window's recalculation, then every quantity (the fit thread may run it: no control).
    void update_data() override;
    /// The main window's redraw, then the quantity grid and the quantities' windows.
    void update_plot() override;
    /// The quantities' deviation as soon as one is on "Optimize", else the spectra's.
    float fit_deviation() override;
    /// A quantity on "Optimize" or a spectrum.
    bool deviation_compares_data() override;
    /// The main window's lists, then the quantity list.
    bool function_evaluation(const std::string& request, float& value) override;

    // The studies also write the quantities with a simple value into "Colors" and "Colors fluctuation".
    void prepare_writing_variation_results(const std::string& parameter_name) override;
    void write_variation_results(std::int32_t step, float value) override;
    void prepare_writing_fluctuation_results() override;
    void write_fluctuation_results(std::int32_t repetition,
                                   application::fluctuation_statistics& statistics) override;

    /// "New": loads new.vtl from the program folder when it exists.
    void New1Click() override;
    /// "&About ...".
    void About1Click();
    /// The lines of the about box.
    std::vector<std::string> about_lines() const;
    /// Sets the help file to `file` in the program folder and opens it at context 1.
    void open_help(const std::string& file);
    /// "Integral quantities": shows the quantity list.
    void show_int_quant_list();

    // The pages' integral-quantity views find their quantities here.
    std::int32_t quantity_count() const override;
    views::view_quantity* quantity_at(std::int32_t index) const override;

  protected:
    /// What load_config reads after the main window's rows: the quantity list emptied and, for a vtl
    /// or vto file, read; for an old vtl file the sliders of its fit parameters; then the pages re-bind
    /// their quantities.
    void read_configuration_record(platform::config_stream& stream) override;

  private:
    void build_commands();
    void run_designer_start();
    void update_int_quant_pointers();

    // The running minimum and maximum of the quantities in "Colors fluctuation".
    std::vector<std::optional<float>> colour_minimum_, colour_maximum_;
    // The quantities of this window open their colour windows, tower and dialogs through this maker; the
    // one installed before is put back when the window goes.
    standard_window_maker windows_;
    quantity_window_maker* previous_windows_ = nullptr;
};

} // namespace quantities
