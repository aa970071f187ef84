// The object window of data over a spectral axis, base of every spectrum window: number of points,
// comment, spectral unit and weight, the page drawn in the window and its outputs to images, metafiles
// and the clipboard.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/objects/generic_zento_object.h"
#include "framework/plot/plot_2d.h"
#include "framework/text/spectral_units.h"
#include "platform/paint_box.h"

namespace framework {

class Tgeneric_field : public Tgeneric_zento_object
{
  public:
    /// The creation handler: the base window, the Graphics and Range menus, the defaults.
    explicit Tgeneric_field(platform::form* owner = nullptr);
    ~Tgeneric_field() override;

    platform::save_dialog metafileSaveDialog;
    platform::menu_item* graphics1 = nullptr;
    platform::menu_item* tosimplemetafile1 = nullptr;
    platform::menu_item* toplaceablemetafile1 = nullptr;
    platform::menu_item* toclipboard1 = nullptr;
    platform::menu_item* Range1 = nullptr;

    std::int32_t no_points = 20;
    std::string comment;          ///< filled by imports, shown in the report; not stored
    std::uint8_t zoom_x_axis = 1; ///< 1: zoom keys act on the x axis, 0: on the y axis
    framework::spectral_unit spectral_unit = spectral_units::none;
    float spectrum_weight = 1.0f;
    float spectrum_deviation = 0.0f; ///< not stored

    // New virtual operations.
    /// Paints the paper in the window's mapped area (when fully repainted) and letter-boxes the page.
    virtual void print_the_paper();
    /// Draws the diagram stretched over the picture of an image control.
    virtual void plot_on_image(platform::image& image);
    virtual void change_no_points(std::int32_t n);
    /// Asks for the spectral range (mode 0 everything, 1 only the unit); the base asks nothing.
    virtual bool do_range_dialog(std::int32_t mode);
    virtual void set_range(std::int32_t n, framework::spectral_unit unit, float xmin, float xmax);
    virtual void recalc() {}
    /// The wavenumber (1/cm) of point i; 1 in the base.
    virtual float wavenumber_from_point(std::int32_t i);
    /// A wavenumber in the field's spectral unit.
    virtual float x_from_wavenumber(float w);
    /// The part of the client area the page is drawn in: below the toolbar, above the status panel.
    virtual platform::rect page_area() const;
    /// Bytes a subclass's record stores per data point (0: no values), so that a stored count can be
    /// checked against what the stream holds before arrays are sized.
    virtual std::size_t stored_bytes_per_point() const { return 0; }

    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    void process_key_input(platform::key_code key, platform::shift_state shift) override;
    /// Draws the page and the diagram into the window (only while it is visible); outside a paint event it
    /// asks the window for a full repaint.
    void update_plot() override;
    void write_report(Treport_window& window, std::uint8_t mode) override;

    // Event handlers.
    void Range1Click();
    void Metafilesimple1Click();
    void Metafileplaceable1Click();
    void toclipboard1Click();
    /// Paint and resize: a full repaint of the window.
    void Formpaint();
    void formdestroy();

    // Outputs without dialogs (the handlers above ask for the file first).
    void write_simple_metafile(const std::string& path);
    void write_placeable_metafile(const std::string& path);
    /// The page as a picture of the given size: an SVG document or a PNG image (drawn by the host).
    std::vector<std::uint8_t> render_page(platform::size pixels, platform::image_format format);

    /// A diagram's messages are kept and shown after the drawing, never from inside a paint; the same
    /// message for an unchanged record is shown only once. Whatever drew the diagram (the window, a view
    /// page, an output), one report per diagram waits: a newer drawing replaces it.
    void report_plot(const plot_report& report, const plot_parameters& record);

    /// The page size in thousandths of an inch (11693 x 8268 for the initial page).
    static platform::size page_in_mils();

  private:
    void paint_window(platform::canvas& c);
    void show_plot_reports();

    platform::canvas* paint_canvas_ = nullptr;
    struct pending_report
    {
        const plot_parameters* diagram; ///< the record drawn with, which tells the diagrams apart
        plot_report report;
        plot_parameters record;
    };
    std::vector<pending_report> pending_;
    std::vector<plot_message_latch> latches_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The type name of a plain generic field.
inline constexpr const char* generic_field_type_name = "Generic field";

} // namespace framework
