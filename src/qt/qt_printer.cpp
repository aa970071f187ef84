/*
 * Runs print jobs through a QPrinter, with a painter and a canvas that exist just while a job is
 * running. begin_doc() creates both, new_page() and canvas() throw without them, and end_doc() or
 * abort_doc() takes them down. The presence of the painter is what marks a job as running.
 */
#include "qt/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <stdexcept>

#include "qt/fonts.h"

namespace qt {

qt_printer::qt_printer() : printer_(QPrinter::HighResolution)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) printer_.setOutputFormat(QPrinter::PdfFormat);
}

qt_printer::~qt_printer()
{
    // A job still open at destruction is discarded, not printed.
    if (printing()) abort_doc();
}

bool qt_printer::to_pdf() const
{
    return printer_.outputFormat() == QPrinter::PdfFormat;
}

std::string qt_printer::name() const
{
    return to_pdf() ? std::string("PDF file") : printer_.printerName().toStdString();
}

double qt_printer::paper_width_mm() const
{
    return printer_.pageLayout().fullRect(QPageLayout::Millimeter).width();
}

double qt_printer::paper_height_mm() const
{
    return printer_.pageLayout().fullRect(QPageLayout::Millimeter).height();
}

// The printable area inside the margins, in device pixels, unlike the paper sizes above, which
// cover the full sheet in millimetres. A printable width of 8 inches at 600 dpi gives 4800.
platform::size qt_printer::page_size() const
{
    const QRect r = printer_.pageLayout().paintRectPixels(printer_.resolution());
    return {r.width(), r.height()};
}

platform::size qt_printer::resolution() const
{
    return {printer_.resolution(), printer_.resolution()};
}

void qt_printer::set_landscape(bool landscape)
{
    printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void qt_printer::set_output_file(const std::string& path)
{
    printer_.setOutputFileName(qstr(path));
}

std::string qt_printer::output_file() const
{
    return printer_.outputFileName().toStdString();
}

void qt_printer::begin_doc(const std::string& title)
{
    if (printing()) throw std::logic_error("A print job is already running");
    printer_.setDocName(qstr(title));
    if (to_pdf() && printer_.outputFileName().isEmpty()) {
        // Without a file chosen in the print dialog, the job lands in the documents folder.
        QString base = qstr(title).trimmed();
        // Replaces characters that could act as path separators or be refused in a file name:
        // "Report: a/b" becomes "Report_ a_b".
        base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 ._-]")), QStringLiteral("_"));
        // An empty title gives "print", and ".x" gives "print.x", so the file is neither nameless
        // nor hidden.
        if (base.isEmpty() || base.startsWith('.')) base.prepend(QStringLiteral("print"));
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QDir().mkpath(folder);
        printer_.setOutputFileName(folder + '/' + base + QStringLiteral(".pdf"));
    }
    // The painter stays local until begin() succeeds. If it fails, the exception leaves painter_
    // null and no job counts as running.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&printer_)) throw std::runtime_error("The printer " + name() + " cannot be opened");
    painter_ = std::move(painter);
    canvas_ = std::make_unique<painter_canvas>(*painter_, page_size(), resolution());
}

void qt_printer::new_page()
{
    if (!printing()) throw std::logic_error("No print job is running");
    canvas_->flush(); // the lines of this page go on this page
    printer_.newPage(); // the painter and with it the canvas's pen, brush and font go on
}

void qt_printer::end_doc()
{
    if (!printing()) return;
    // The canvas was built on the painter, so it is released first.
    canvas_.reset();
    painter_->end();
    painter_.reset();
}

void qt_printer::abort_doc()
{
    if (!printing()) return;
    canvas_.reset();
    // The abort comes before the painter ends, since ending it would complete the job normally.
    // For PDF output the partial file is then removed.
    printer_.abort();
    painter_->end();
    painter_.reset();
    if (to_pdf() && !printer_.outputFileName().isEmpty()) QFile::remove(printer_.outputFileName());
}

platform::canvas& qt_printer::canvas()
{
    if (!canvas_) throw std::logic_error("No print job is running");
    return *canvas_;
}

} // namespace qt
