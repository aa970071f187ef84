/*
 * Keeps a print job as a list of recording canvases: begin_doc opens it with one page, new_page
 * appends another, and end_doc moves the list to the finished pages. abort_doc drops the list but
 * leaves the previous job's finished pages in place.
 */
#include "platform/recording_printer.h"

#include <utility>

#include <cmath>
#include <stdexcept>

namespace platform {

recording_printer::recording_printer() = default;

void recording_printer::set_landscape(bool landscape)
{
    // Swaps only when the orientation differs, so repeating a call changes nothing.
    if ((paper_w_ > paper_h_) != landscape) std::swap(paper_w_, paper_h_);
}

size recording_printer::page_size() const
{
    // For 210 by 297 mm at 300 dpi, 210 / 25.4 * 300 = 2480.3, giving 2480 by 3508.
    return {static_cast<int>(std::lround(paper_w_ / 25.4 * dpi_)),
            static_cast<int>(std::lround(paper_h_ / 25.4 * dpi_))};
}

void recording_printer::begin_doc(const std::string& title)
{
    if (printing_) throw std::logic_error("Printing already in progress");
    printing_ = true;
    title_ = title;
    pages_.clear();
    pages_.push_back(std::make_unique<recording_canvas>(page_size(), resolution()));
}

void recording_printer::new_page()
{
    if (!printing_) throw std::logic_error("Printer is not printing");
    // Pages are held by pointer, so references to earlier canvases survive the vector's growth.
    pages_.push_back(std::make_unique<recording_canvas>(page_size(), resolution()));
}

void recording_printer::end_doc()
{
    if (!printing_) throw std::logic_error("Printer is not printing");
    printing_ = false;
    done_pages_ = std::move(pages_);
    pages_.clear();
    ++jobs_;
}

void recording_printer::abort_doc()
{
    printing_ = false;
    pages_.clear();
}

platform::canvas& recording_printer::canvas()
{
    if (!printing_) throw std::logic_error("Printer is not printing");
    return *pages_.back();
}

void recording_printer::configure(double width_mm, double height_mm, int dpi, std::string printer_name)
{
    paper_w_ = width_mm;
    paper_h_ = height_mm;
    dpi_ = dpi > 0 ? dpi : 300;
    name_ = std::move(printer_name);
}

} // namespace platform
