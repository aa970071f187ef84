// Drag and drop between controls and windows: what a drag carries and what a drop target receives.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/keys.h"

namespace platform {

class control;

/// What a drag carries: an object of the program (a pointer with its type name) or a list of texts
/// (file names; spectra hand over a marker, a temporary file name and a unit name).
struct drag_data
{
    enum class kind { none, object, files };
    kind what = kind::none;
    void* object = nullptr;
    std::string type_name;
    std::vector<std::string> files;

    static drag_data of_object(void* o, std::string type) { return {kind::object, o, std::move(type), {}}; }
    static drag_data of_files(std::vector<std::string> f) { return {kind::files, nullptr, {}, std::move(f)}; }
    bool empty() const { return what == kind::none; }
};

/// A drop (or a drag passing over a target): the data, the point in the target's client coordinates,
/// for grids the cell under it (-1 outside the cells), and the source control (nullptr from the desktop).
struct drop_info
{
    drag_data data;
    point position;
    int col = -1;
    int row = -1;
    control* source = nullptr;
    shift_state shift = ss::none;
};

/// The handlers of a drop target (a control or a form). A target without on_drop refuses every drag;
/// without on_drag_over it accepts every drag it has an on_drop for.
struct drop_target
{
    std::function<bool(const drop_info&)> on_drag_over;
    std::function<void(const drop_info&)> on_drop;
    bool accepts_drops() const { return static_cast<bool>(on_drop); }
};

/// Starts a drag from a control; the host carries it to a target (headless: it is kept as the pending
/// drag until a test drops it with drop_pending in user_input.h).
void begin_drag(control& source, drag_data data);

} // namespace platform
