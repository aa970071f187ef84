#include "qt/media_backend.h"

#include <gst/gst.h>

#include <cstdlib>
#include <string_view>

namespace qt {

namespace {

// The elements the GStreamer backend of Qt 6 puts into a player and its video output: the first five
// come with GStreamer itself, the others with its base plugins.
constexpr const char* player_elements[] = {"queue",      "tee",          "input-selector", "identity",
                                           "fakesink",   "uridecodebin", "decodebin",      "videoconvert",
                                           "videoscale", "capsfilter"};

std::string gstreamer_fault()
{
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        std::string why = error && error->message ? error->message : "unknown error";
        if (error) g_error_free(error);
        return "Video cannot be played: GStreamer does not start (" + why + ").";
    }
    std::string missing;
    for (const char* name : player_elements) {
        if (GstElementFactory* factory = gst_element_factory_find(name)) {
            gst_object_unref(factory);
            continue;
        }
        missing += missing.empty() ? "" : ", ";
        missing += name;
    }
    if (missing.empty()) return {};
    return "Video cannot be played: GStreamer lacks the elements " + missing +
           " (Debian package gstreamer1.0-plugins-base).";
}

} // namespace

const std::string& media_backend_fault()
{
    static const std::string fault = [] {
        // Another backend chosen by the user is judged by whether its player is available.
        const char* chosen = std::getenv("QT_MEDIA_BACKEND");
        if (chosen && *chosen && std::string_view(chosen) != "gstreamer") return std::string{};
        return gstreamer_fault();
    }();
    return fault;
}

} // namespace qt
