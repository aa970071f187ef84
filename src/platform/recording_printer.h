// A printer for tests: each page is a recording canvas; paper and resolution are set by the test
// (default A4 portrait, 300 dpi, named "PDF file").
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/recording_canvas.h"

namespace platform {

class recording_printer : public printer
{
  public:
    recording_printer();
    std::string name() const override { return name_; }
    double paper_width_mm() const override { return paper_w_; }
    double paper_height_mm() const override { return paper_h_; }
    size page_size() const override;
    size resolution() const override { return {dpi_, dpi_}; }
    void set_landscape(bool landscape) override;
    void begin_doc(const std::string& title) override;
    void new_page() override;
    void end_doc() override;
    void abort_doc() override;
    bool printing() const override { return printing_; }
    platform::canvas& canvas() override;

    /// Sets the paper (mm), the resolution and the name.
    void configure(double width_mm, double height_mm, int dpi = 300, std::string name = "PDF file");
    /// The pages of the last finished job.
    const std::vector<std::unique_ptr<recording_canvas>>& pages() const { return done_pages_; }
    const std::string& last_title() const { return title_; }
    int jobs_done() const { return jobs_; }

  private:
    std::string name_ = "PDF file";
    double paper_w_ = 210;
    double paper_h_ = 297;
    int dpi_ = 300;
    bool printing_ = false;
    std::string title_;
    int jobs_ = 0;
    std::vector<std::unique_ptr<recording_canvas>> pages_;
    std::vector<std::unique_ptr<recording_canvas>> done_pages_;
};

} // namespace platform
