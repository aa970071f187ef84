// A view page as "Create view of spectra" builds it for 6 simulated spectra of 1000 points (no
// measured data), with three text views on top, drawn into the retained picture of the main window.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench_output.h"
#include "benchmarks.h"
#include "framework/plot/drawing_state.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/display_list.h"
#include "views/pages/views_list.h"
#include "views/text/main_window_texts.h"

namespace bench {

namespace {

/// The main window as the views see it: a spectra list and fixed texts.
class spectra_host : public views::view_host
{
  public:
    layers::Tspectra_list spectra;
    framework::Tgeneric_list* source_list(std::int32_t which) override
    {
        // Other list numbers give no list, so only the spectra list feeds the page.
        return which == views::source_lists::spectra ? &spectra : nullptr;
    }
    framework::Treport_window* batch_workbook() override { return nullptr; }
    std::string sample_text() override { return "Sample 17"; }
    std::string rating_text() override { return "Good"; }
    float fit_deviation() override { return 0.0001234f; }
    std::string view_object_name() override { return {}; }
    void set_view_object_name(const std::string&) override {}
    void set_cursor_position(const std::string&) override {}
    void update_fit_para_list() override {}
    void update_data() override {}
    void update_plot() override {}
    bool fitting() const override { return false; }
};

} // namespace

void view_page_draw()
{
    // The drawing state is shared beyond this function, so it is reset before the run and again at
    // the end.
    framework::reset_drawing_state();
    spectra_host host;
    for (int k = 0; k < 6; ++k) {
        auto s = std::make_unique<layers::TSpectrum_simulation>(&host.spectra);
        s->set_caption("Spectrum " + std::to_string(k + 1));
        // The loop below writes y_values up to index 999 without a check, so the 1000 points must
        // be set first.
        s->set_range(1000, framework::spectral_units::nanometre, 400, 1000);
        // The divisor 20 + k gives each curve its own period, about 126 points for k = 0 and 157
        // for k = 5, with values between 0.1 and 0.9.
        for (int i = 0; i < 1000; ++i)
            s->y_values[std::size_t(i)] = float(0.5 + 0.4 * std::sin(i / (20.0 + k)));
        host.spectra.items.push_back(std::move(s));
    }
    // The list keeps working through the host's address; host is declared earlier and is therefore
    // destroyed after it.
    views::Tviews_list list(nullptr, &host);
    list.Createviewofspectra1Click();
    views::TView_list& page = *list.current_page();
    for (const char* type : {"Sample view", "Rating view", "Deviation view"})
        page.new_item(type);

    platform::display_list picture({1200, 800});
    list.set_scales(views::view_scales::of_picture(1200, 800));
    std::vector<double> times;
    for (int run = 0; run < 201; ++run)
        times.push_back(best_ms(1,
                                [&] {
                                    // The picture retains what is drawn, so without the clear each
                                    // run would add to the one before.
                                    picture.clear();
                                    list.draw(picture);
                                }) *
                        1000);
    std::sort(times.begin(), times.end());
    // Of the 201 sorted times, index 100 is the median, with 100 runs on either side, so a few
    // slow runs do not shift the result.
    print("view-page-draw", times[times.size() / 2], "us");
    framework::reset_drawing_state();
}

} // namespace bench
