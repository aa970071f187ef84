// A printer: a print job of pages drawn on the printer's canvas. The real one is the Qt backend's
// (a system printer, or a PDF file when none is configured); headless: recording_printer.
#pragma once
#include <string>

#include "platform/canvas.h"
#include "platform/geometry.h"

namespace platform {

class printer
{
  public:
    virtual ~printer() = default;
    /// The printer's name; "PDF file" when no system printer is configured.
    virtual std::string name() const = 0;
    /// The paper size in millimetres (as set up: portrait or landscape).
    virtual double paper_width_mm() const = 0;
    virtual double paper_height_mm() const = 0;
    /// The printable area of a page in device pixels.
    virtual size page_size() const = 0;
    /// Device pixels per inch.
    virtual size resolution() const = 0;
    /// Turns the paper: landscape (the longer side across) or portrait.
    virtual void set_landscape(bool landscape) = 0;

    /// Starts a job with the first page; the canvas is valid until end_doc.
    virtual void begin_doc(const std::string& title) = 0;
    virtual void new_page() = 0;
    virtual void end_doc() = 0;
    /// Drops the job.
    virtual void abort_doc() = 0;
    virtual bool printing() const = 0;
    /// The canvas of the current page (only while printing).
    virtual platform::canvas& canvas() = 0;
};

/// The host's printer.
printer& current_printer();

} // namespace platform
