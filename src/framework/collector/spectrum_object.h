// A gathered spectrum of a collector: its own equidistant grid and spectral unit, a numeric parameter,
// the pen and line mode it is drawn with, and its stream record; resampled onto any grid and unit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/objects/list_object.h"
#include "framework/text/spectral_units.h"
#include "platform/config_stream.h"

namespace framework {

inline constexpr const char* spectrum_object_type_name = "Spectrum";

class Tspectrum_object : public list_object
{
  public:
    std::int32_t no_points = 0;
    std::string comment; ///< not stored
    std::string name;
    std::string file_name;
    std::string type_name = spectrum_object_type_name;
    spectral_unit unit = spectral_units::wavenumber;
    float xmin = 0;
    float xmax = 0;
    std::vector<float> values; ///< always no_points long
    std::int16_t colour = 0;
    std::int16_t line_type = 0;
    float parameter = 0;
    bool active = false;

    /// Resizes the values to n (kept values stay, new ones 0); nothing when n equals no_points.
    void set_no_points(std::int32_t n);
    /// One spectrum_record; names as 51-byte fields up to version 2.13, chunked strings above it.
    void store_config(platform::config_stream& stream) const;
    /// Reads a spectrum_record; a count the stream cannot hold throws stream_error before anything of
    /// the record changes.
    void load_config(platform::config_stream& stream);

    /// x in the unit as a wavenumber (1e7/x, x*8065, 1e4/x, x/0.02998).
    static float wavenumber_from_unit(spectral_unit unit, float x);
    /// A wavenumber in the record's own unit (1e7/w, w/8065.452, 1e4/w, w*0.02997925).
    float x_from_wavenumber(float w) const;
    /// The value at the wavenumber w, linear between the points; less than one step below the range it
    /// extrapolates from the first two values, further out and above the range it takes the end value.
    /// A record of fewer than 2 points or without extent gives 0.
    float interpol(float w) const;
    /// n values on the grid xmin .. xmax of the unit (one point: xmin).
    std::vector<float> resample(std::int32_t n, spectral_unit grid_unit, float grid_min, float grid_max) const;
};

} // namespace framework
