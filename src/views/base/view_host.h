// What view elements and pages need of the main window that owns them: its model lists, its
// workbooks, its texts and labels, and the recalculation after a click. The main window's part of the
// views implements it; tests give a double.
#pragma once
#include <cstdint>
#include <string>

namespace framework {
class Tgeneric_list;
class Treport_window;
} // namespace framework

namespace views {

/// Which list holds the source of a field view, as its record stores it.
namespace source_lists {
constexpr std::int32_t none = 0;
constexpr std::int32_t materials = 1;
constexpr std::int32_t spectra = 2;
constexpr std::int32_t distributions = 3;
} // namespace source_lists

inline constexpr const char* fit_running_message = "Not possible while a fit is running!";

class view_host
{
  public:
    virtual ~view_host() = default;

    /// The materials list (1), the spectra list (2) or the distributions list (3); nullptr otherwise.
    virtual framework::Tgeneric_list* source_list(std::int32_t which) = 0;
    /// The workbook of the batch control; nullptr when there is none.
    virtual framework::Treport_window* batch_workbook() = 0;

    /// The sample identification (the text of the label `sample_label`).
    virtual std::string sample_text() = 0;
    /// The description of the rating level reached, empty when the rating is not shown.
    virtual std::string rating_text() = 0;
    /// The current fit deviation.
    virtual float fit_deviation() = 0;

    /// The labels `view_object_name` and `cursor_position` of the status panel.
    virtual std::string view_object_name() = 0;
    virtual void set_view_object_name(const std::string& text) = 0;
    virtual void set_cursor_position(const std::string& text) = 0;

    /// The fit-parameter list reads every value back from its source.
    virtual void update_fit_para_list() = 0;
    virtual void update_data() = 0;
    virtual void update_plot() = 0;
    /// Whether a fit runs now (the fit thread recalculates the model meanwhile).
    virtual bool fitting() const = 0;
};

} // namespace views
