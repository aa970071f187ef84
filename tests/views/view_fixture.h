// Test doubles for the views: a main window that holds plain lists of model windows and records what
// the views ask of it, a model window that records its drawing, and a fixture around each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/objects/generic_list.h"
#include "framework/objects/object_fixture.h"
#include "framework/objects/print_page.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_parameters.h"
#include "views/base/view_host.h"

namespace views_test {

/// A model window that records how it was asked to draw and what it was asked.
class fake_source : public framework::Tgeneric_zento_object
{
  public:
    explicit fake_source(std::string caption) { set_caption(std::move(caption)); }
    void do_plot() override
    {
        const framework::drawing_state& s = framework::drawing();
        frames.push_back(
            {s.device_left, s.device_top, s.device_left + s.device_width, s.device_top + s.device_height});
        repaint_modes.push_back(framework::full_repaint());
        if (s.drawing_dc) s.drawing_dc->rectangle(frames.back());
    }
    std::string cursor_position(double x, double y) override
    {
        asked_fractions.push_back({x, y});
        return "at " + std::to_string(x) + "," + std::to_string(y);
    }
    void auto_scale_graphics() override { ++autoscales; }
    void rescale_graph(double a, double b, double c, double d) override { rescales.push_back({a, b, c, d}); }
    std::vector<platform::rect> frames;
    std::vector<int> repaint_modes;
    std::vector<std::pair<double, double>> asked_fractions;
    std::vector<std::vector<double>> rescales;
    int autoscales = 0;
};

/// The main window as the views see it; the lists are plain lists of windows.
class test_host : public views::view_host
{
  public:
    framework::Tgeneric_list materials;
    framework::Tgeneric_list spectra;
    framework::Tgeneric_list distributions;
    framework::Treport_window batch;

    framework::Tgeneric_list* source_list(std::int32_t which) override
    {
        switch (which) {
        case views::source_lists::materials:
            return &materials;
        case views::source_lists::spectra:
            return &spectra;
        case views::source_lists::distributions:
            return &distributions;
        default:
            return nullptr;
        }
    }
    framework::Treport_window* batch_workbook() override { return &batch; }
    std::string sample_text() override { return sample; }
    std::string rating_text() override { return rating; }
    float fit_deviation() override { return deviation; }
    std::string view_object_name() override { return object_name; }
    void set_view_object_name(const std::string& text) override { object_name = text; }
    void set_cursor_position(const std::string& text) override { cursor_positions.push_back(text); }
    void update_fit_para_list() override { calls.push_back("update_fit_para_list"); }
    void update_data() override { calls.push_back("update_data"); }
    void update_plot() override { calls.push_back("update_plot"); }
    bool fitting() const override { return fit_running; }

    /// Appends a recording model window to one of the lists.
    fake_source& add(framework::Tgeneric_list& list, const std::string& caption)
    {
        auto made = std::make_unique<fake_source>(caption);
        fake_source& s = *made;
        list.items.push_back(std::move(made));
        return s;
    }

    std::string sample = "No sample ID";
    std::string rating;
    float deviation = 0;
    std::string object_name = "---";
    std::vector<std::string> cursor_positions;
    std::vector<std::string> calls;
    bool fit_running = false;
};

/// Every test starts from the program's state: the headless host, the versions, the drawing state,
/// the global workbook.
class views_test : public zento_test::drawing_test
{
  protected:
    test_host host_double;
};

} // namespace views_test
