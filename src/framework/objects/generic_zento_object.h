// The base object window: name (caption), type name, its section of the configuration stream, object
// files, the report into the workbook, printing, the key map of the view operations and the deletion
// protocol up the owner chain.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/objects/list_object.h"
#include "framework/workbook/report_window.h"
#include "platform/basic_controls.h"
#include "platform/config_stream.h"
#include "platform/file_dialogs.h"
#include "platform/form.h"
#include "platform/panels.h"

namespace framework {

/// The colour an object window has at creation: the system button-face colour, as records store it.
inline constexpr std::uint32_t button_face_color = 0x8000000F;

/// Digits and value of a fit parameter as an object gives it.
struct fit_parameter_value
{
    std::int32_t digits = 3;
    float value = 0.0f;
};

class Tgeneric_zento_object : public platform::form, public list_object
{
  public:
    /// The creation handler of the base: the window, its toolbar, status panel and menu, and the
    /// defaults of the fields. Subclasses set their own type name afterwards.
    explicit Tgeneric_zento_object(platform::form* owner = nullptr);
    ~Tgeneric_zento_object() override;

    // Fields.
    std::uint8_t stored_visible = 0; ///< the visibility read from the last record; no further effect
    std::array<std::uint32_t, 33> color_table{};
    bool auto_redraw = true;
    std::uint32_t object_color = button_face_color;
    std::string type_name = "Zento object"; ///< at most 30 characters in records; the factory key
    std::uint8_t changed = 0;

    // Virtual operations.
    virtual void dopaint();
    virtual void showhint_in_panel() {}
    virtual void SaveAs1Click();
    /// Reads the object file named by OpenDialog1; false when the file was refused with a message.
    /// A record that fails part way leaves the object as it was and its error propagates.
    virtual bool load_configuration();
    virtual void save_configuration();
    virtual void load_config(platform::config_stream& stream);
    virtual void store_config(platform::config_stream& stream);
    virtual void check_position_on_screen();
    virtual void process_key_input(platform::key_code key, platform::shift_state shift);
    virtual void update_after_loading() {}
    virtual void update_data() {}
    virtual void update_plot() {}
    virtual void update_lists() {}
    virtual void restore_graphics_parameters() {}
    virtual std::int32_t no_of_fit_parameters() { return 0; }
    virtual std::string name_of_fit_parameter(std::int32_t index);
    virtual fit_parameter_value get_fit_parameter(std::int32_t index);
    virtual void set_fit_parameter(std::int32_t index, float value);
    virtual void write_report(Treport_window& window, std::uint8_t mode);
    virtual void Report_line(std::string_view text);
    virtual void do_plot() {}
    virtual void print();
    virtual void move_graphic_view_up() {}
    virtual void move_graphic_view_down() {}
    virtual void move_graphic_view_left() {}
    virtual void move_graphic_view_right() {}
    virtual void move_graphic_view_left_up() {}
    virtual void move_graphic_view_left_down() {}
    virtual void move_graphic_view_right_up() {}
    virtual void move_graphic_view_right_down() {}
    virtual void auto_scale_graphics() {}
    virtual void key_zoom() {}
    virtual void key_dezoom() {}
    virtual void mouse_zoom(int x, int y);
    virtual void mouse_dezoom(int x, int y);
    /// Climbs the owner chain: the topmost object window's delete_ok decides.
    virtual bool can_this_object_be_deleted(const list_object* object);
    bool delete_ok(const list_object* object) override;
    virtual void free_resources();
    virtual void restore_resources();
    virtual void rescale_graph(double x_zoom, double x_centre, double y_zoom, double y_centre);
    virtual void edit_plotparameters() {}
    /// The coordinates under a pointer at (x, y), given as fractions of the page width and of the page
    /// height counted from the top (the view pages ask); empty where the window has none.
    virtual std::string cursor_position(double x, double y);

    /// Loads the object file `file_name` and makes it the window's file (OpenDialog1) only when the
    /// load worked: after a refused or failed one the file names are as they were, so that Save
    /// cannot write over the file that did not load. Errors propagate.
    bool open_file(const std::string& file_name);
    /// Runs `read`, which reads into the object; when it throws or returns false (a refusal it
    /// reported) the object is put back as it was, from a record of it taken first, and the error
    /// propagates. True when `read` was.
    bool read_all_or_nothing(const std::function<bool()>& read);
    /// read_all_or_nothing of load_config on `stream`.
    void load_config_all_or_nothing(platform::config_stream& stream);

    // Event handlers.
    void Open1Click();
    void Save1Click();
    void savebuttonClick();
    void Update1Click();
    void Report1Click();
    void printerbuttonClick();
    void printersetupbuttonClick();
    void Exit1Click();
    void Help1Click();
    void FormMouseDown(platform::mouse_button button, int x, int y);
    void FormClose();
    void FormShow();

    // Dialogs and controls of the window.
    platform::open_dialog OpenDialog1;
    platform::save_dialog SaveDialog1;
    platform::panel* toolbar = nullptr;
    platform::tool_button* exitbutton = nullptr;
    platform::tool_button* openbutton = nullptr;
    platform::tool_button* savebutton = nullptr;
    platform::tool_button* printerbutton = nullptr;
    platform::tool_button* printersetupbutton = nullptr;
    platform::panel* status_panel = nullptr;
    platform::label* hint_label = nullptr;
    platform::menu_item* File1 = nullptr;
    platform::menu_item* New1 = nullptr;
    platform::menu_item* Open1 = nullptr;
    platform::menu_item* Save1 = nullptr;
    platform::menu_item* SaveAs1 = nullptr;
    platform::menu_item* Print1 = nullptr;
    platform::menu_item* PrintSetup1 = nullptr;
    platform::menu_item* Options1 = nullptr;
    platform::menu_item* Report1 = nullptr;
    platform::menu_item* Exit1 = nullptr;
    platform::menu_item* Update1 = nullptr;
    platform::menu_item* Help1 = nullptr;

  protected:
    /// A flat button with a caption and a hint on one of the window's button bars.
    static platform::tool_button& add_tool_button(platform::panel& bar, std::string name, std::string caption,
                                                  std::string hint, platform::rect bounds,
                                                  std::function<void()> click);

  private:
    void build_window();
};

/// The help file of the program, opened by the "?" menu of every object window.
inline constexpr const char* program_help_file = "zento2.hlp";

} // namespace framework
