// The collector window: a spectrum window that gathers many spectra in its list of spectra and draws
// them together, as an overlay of curves with a legend or as a three-dimensional picture.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/collector/collector_list.h"
#include "framework/plot/plot_parameters.h"
#include "framework/spectrum/equidistant_grid.h"
#include "framework/spectrum/y_field.h"

namespace framework {

/// Three 32-bit floats, as the collector's record stores its eye point.
struct single_vector3
{
    float x = 0;
    float y = 0;
    float z = 0;
};

inline constexpr const char* collector_read_error = "Error occured during reading file !";
inline constexpr const char* collector_workbook_error = "Error occured during reading data !";
inline constexpr const char* collector_entry_caption = "New collect entry";

class Tcollector_main : public Ty_field
{
  public:
    /// The creation handler: the formula spectrum's, then the list of spectra and the defaults of the
    /// legend, the range, the plot record, the parameter axis and the view.
    explicit Tcollector_main(platform::form* owner = nullptr);
    ~Tcollector_main() override;

    // Fields.
    std::unique_ptr<Tcollector_list> spectra_list;
    legend_parameters legend;
    axis_parameters parameter_axis; ///< the third axis of the 3-D picture; its decimals format the legend
    std::int32_t spectra_count = 0; ///< spectra when the 3-D picture was last drawn
    std::int32_t view_angle = -45;  ///< azimuth of the eye, degrees
    std::int32_t saved_frame_mode = 1;
    single_vector3 eye_point;
    single_vector3 view_dir;
    single_vector3 view_right;
    single_vector3 view_up;
    float eye_distance = 5;
    float v_min = 0;
    float v_max = 0;
    float h_min = 0;
    float h_max = 0;

    // Controls.
    platform::menu_item* ShowList1 = nullptr;
    platform::menu_item* Clearlist1 = nullptr;
    platform::menu_item* Autocolor1 = nullptr;
    platform::menu_item* Editlegendparameters1 = nullptr;
    platform::menu_item* Importxy1y21 = nullptr;
    platform::menu_item* Importp1p2xy1y21 = nullptr;
    platform::menu_item* Importxy1y2fromlefttoright1 = nullptr;
    platform::menu_item* Importp1p2xy1y2fromlefttoright1 = nullptr;
    platform::tool_button* SpeedButton3 = nullptr;
    platform::tool_button* SpeedButton4 = nullptr;
    platform::tool_button* SpeedButton5 = nullptr;
    platform::tool_button* SpeedButton6 = nullptr;
    platform::tool_button* SpeedButton7 = nullptr;
    platform::tool_button* SpeedButton8 = nullptr;
    platform::tool_button* SpeedButton9 = nullptr;
    platform::tool_button* SpeedButton10 = nullptr;
    platform::tool_button* SpeedButton11 = nullptr;
    platform::tool_button* SpeedButton12 = nullptr;

    // New virtual operations.
    /// Sorts the list by parameter; no repaint.
    virtual void sort();
    /// The value drawn for spectrum k at grid point i of the window (the 3-D picture's order).
    virtual float f(std::int32_t i, std::int32_t k);
    /// One spectrum into the window's own spectrum: x downwards from the workbook's current cell, y in
    /// the column d places to the right, the unit from the cell one below the last x. False (the
    /// spectrum unchanged) when the cells hold no spectrum.
    virtual bool import_workbook_from_col(std::int32_t d);
    /// The same from left to right: x in the current row, y in the row d places below.
    virtual bool import_workbook_from_row(std::int32_t d);
    /// Empties the list, sets the window's spectrum to 0 points and redraws.
    virtual void clearlist();

    // Overrides.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// A collector is always repainted whole.
    void update_plot() override;
    void do_plot() override;
    void edit_plotparameters() override;
    /// The formula applied to every gathered spectrum on its own grid.
    void recalc() override;
    /// All spectra resampled onto the window's grid, parameters in the row above.
    void export_workbook() override;
    void export_workbook_row() override;

    // Adding records.
    /// A new record from the window's spectrum: name "no name", the file name, parameter 0.
    void copy_to_new_object(const std::string& file_name);
    /// A new record from the window's spectrum with the name and the value asked from the user.
    void copy_to_new_object_2();
    /// A new record from the window's spectrum; a parameter text that is no number becomes the name.
    void copy_to_new_object_3(const std::string& name, const std::string& parameter_text);
    /// Replaces grid and values of record `index` by the window's spectrum.
    void copy_to_selected_object(std::int32_t index, const std::string& file_name);
    /// A curve computed elsewhere (a worker thread included): on the GUI thread it becomes the window's
    /// spectrum, is added as copy_to_new_object_3 does and the window is redrawn. From another thread
    /// the call waits until the GUI thread has done so.
    void add_curve(const equidistant_grid& curve, const std::string& name, const std::string& parameter_text);

    /// The import of the dialog's filter index into the window's own spectrum; true when it failed
    /// (after "Error occured during reading file !" for a fault inside the import).
    bool read_spectrum(const std::string& file_name, std::int32_t filter_index);
    /// x,y columns (rows) from the workbook's current cell; true when the read failed.
    bool read_workbook_spectrum();
    bool read_workbook_spectrum_row();
    /// The import dialog with single selection into the record `index`.
    void onlyimport(std::int32_t index);

    // 3-D view.
    /// The view basis from the eye point and the screen extent of the unit cube.
    void find_scale();
    /// A world point (x, parameter, y) on the screen in 1/20 mm; `clamp` keeps y inside the y range.
    struct screen_point
    {
        std::int32_t column = 0;
        std::int32_t row = 0;
    };
    screen_point scr(double x, double p, double y, bool clamp = true) const;

    // Event handlers, bound by the collector's form in place of the spectrum window's.
    void Import1Click();
    void Import2Click();
    void Importxyfromlefttoright1Click();
    void Range1Click();
    void DragDropProcessDropped(const std::vector<std::string>& names);
    void drag_buttonMouseDown();
    void Importxy1y21Click();
    void Importp1p2xy1y21Click();
    void Importxy1y2fromlefttoright1Click();
    void Importp1p2xy1y2fromlefttoright1Click();
    void ShowList1Click();
    void Clearlist1Click() { clearlist(); }
    void Autocolor1Click();
    void Editlegendparameters1Click();
    void SpeedButton3Click(); ///< "Up"
    void SpeedButton4Click(); ///< "Down"
    void SpeedButton5Click(); ///< "Left"
    void SpeedButton6Click(); ///< "Right"
    void SpeedButton7Click(); ///< "Forw."
    void SpeedButton8Click(); ///< "Backw."
    void SpeedButton9Click(); ///< 2-D overlay
    void SpeedButton10Click(); ///< 3-D waterfall
    void SpeedButton11Click(); ///< 3-D mesh
    void SpeedButton12Click(); ///< test picture

  private:
    void build_controls();
    void set_defaults();
    /// Fills a new record from the window's spectrum (name, file name and parameter set by the caller).
    Tspectrum_object* add_record();
    /// Points, values, unit and range of the window's spectrum into a record.
    void take_grid(Tspectrum_object& s);
    void plot_overlay(plot_parameters& copy);
    void plot_picture(plot_parameters& copy);
    /// The eye from angle and distance at its present height, then a redraw.
    void place_eye();
    void switch_picture(std::int16_t mode);
    /// A layout of several spectra: `count` reads, each from the start cell; `add` names the record.
    template <typename Read, typename Add> void import_layout(int count, Read read, Add add);
};

} // namespace framework
