// The host's printer: a system printer, or a PDF file when none is configured.
#pragma once
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "platform/printer.h"
#include "qt/painter_canvas.h"

namespace qt {

class qt_printer : public platform::printer
{
  public:
    qt_printer();
    ~qt_printer() override;

    std::string name() const override;
    double paper_width_mm() const override;
    double paper_height_mm() const override;
    platform::size page_size() const override;
    platform::size resolution() const override;
    void set_landscape(bool landscape) override;
    void begin_doc(const std::string& title) override;
    void new_page() override;
    void end_doc() override;
    void abort_doc() override;
    bool printing() const override { return painter_ != nullptr; }
    platform::canvas& canvas() override;

    /// Whether the output goes to a PDF file (no system printer).
    bool to_pdf() const;
    /// The PDF file of the next job (empty: a file named after the job in the user's documents folder).
    void set_output_file(const std::string& path);
    std::string output_file() const;
    QPrinter& device() { return printer_; }

  private:
    QPrinter printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<painter_canvas> canvas_;
};

} // namespace qt
