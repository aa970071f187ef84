// The list window "List of spectra": the gathered spectra of a collector, or the curve list of a
// workbook graph, one a grid row with parameter, colour, line type, activity, name, file and unit.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/collector/spectrum_object.h"
#include "framework/objects/generic_list.h"
#include "framework/plot/plot_parameters.h"

namespace framework {

class Tcollector_list : public Tgeneric_list
{
  public:
    explicit Tcollector_list(platform::form* owner = nullptr);

    /// The spectrum at a 0-based index (nullptr outside the list).
    Tspectrum_object* spectrum(int index) const;

    // Overrides of the list window.
    /// Only "Spectrum" is known: the record goes in front of the selected row's spectrum, or at the end.
    void new_item(const std::string& type_name) override;
    void edit_item() override {}
    /// Deletes the selected row's spectrum without asking.
    void delete_item() override;
    std::string column_name(int column) override;
    std::string row_name(int row) override;
    std::string cell_name(int row, int column) override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
    /// The collector_list_record: window part without colour, column widths from 2.13, the items and a
    /// closing section end.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

    /// new_item, handing over the new record (nullptr when none was made).
    Tspectrum_object* new_item_and_pointer(const std::string& type_name);
    /// Spectrum `index` resampled onto n points from xmin to xmax of the unit.
    std::vector<float> give_selected_field(int index, std::int32_t n, float grid_min, float grid_max,
                                           spectral_unit grid_unit) const;
    bool active(int index) const;
    /// The spectrum's line type as the record's line mode, its colour as the data pen.
    void set_plotpara(int index, plot_parameters& record) const;
    /// Sorts by ascending parameter; equal parameters keep their order.
    virtual void sort();

    /// The right click: selects the row, then steps the clicked cell's value.
    void gridMouseDown(platform::mouse_button button, int x, int y);
    void Autocolor1Click();
    void Sort1Click();
    void N1cm1Click() { set_all_units(spectral_units::wavenumber); }
    void eV1Click() { set_all_units(spectral_units::electronvolt); }
    void nm1Click() { set_all_units(spectral_units::nanometre); }
    void micron1Click() { set_all_units(spectral_units::micron); }
    void THz1Click() { set_all_units(spectral_units::terahertz); }
    void New2Click();
    void Import1Click();

    /// What the owning collector does for "New and import" and "Import" (the spectrum's index); a list
    /// without a collector leaves them empty and the menu items do nothing.
    std::function<void()> on_new_and_import;
    std::function<void(int index)> on_import;

    platform::menu_item* Autocolor1 = nullptr;
    platform::menu_item* Sort1 = nullptr;
    platform::menu_item* Import1 = nullptr;

  private:
    void set_all_units(spectral_unit unit);
    /// Steps the value of one cell as a right click does.
    void step_cell(Tspectrum_object& s, int column);
};

} // namespace framework
