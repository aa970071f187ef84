// Collected spectra: their stream records in old and new versions, their values at wavenumbers and
// their resampling onto another grid and unit.
#include <gtest/gtest.h>

#include <memory>

#include "framework/collector/spectrum_object.h"
#include "framework/objects/stream_version.h"
#include "framework/objects/object_fixture.h"

namespace {

using collected = zento_test::object_test;

std::unique_ptr<framework::Tspectrum_object> spectrum_of(framework::spectral_unit unit, float lo, float hi,
                                                         std::vector<float> v)
{
    auto s = std::make_unique<framework::Tspectrum_object>();
    // The size has to be read here, before v is moved into the record at the end.
    s->set_no_points(static_cast<std::int32_t>(v.size()));
    s->unit = unit;
    s->xmin = lo;
    s->xmax = hi;
    s->values = std::move(v);
    return s;
}

TEST_F(collected, NamesSurviveInFullOnlyAsChunkedStrings)
{
    const std::string long_name(60, 'n');
    for (const float version : {2.0001f, 2.13f, 2.20001f, 2.31001f}) {
        SCOPED_TRACE(version);
        const auto owner = spectrum_of(3, 1, 2, {1.5f, -2});
        auto& s = *owner;
        s.name = long_name;
        s.file_name = "Workbook";
        s.colour = 7;
        s.line_type = 12;
        s.parameter = 0.25f;
        s.active = true;
        platform::config_stream out;
        framework::write_version = version;
        s.store_config(out);
        platform::config_stream in(out.bytes());
        framework::read_version = version;
        framework::Tspectrum_object back;
        back.load_config(in);
        // Nothing may be left over: a field read with another length than it was written with
        // would show up here even if the values happened to agree.
        EXPECT_EQ(in.remaining(), 0u);
        // A 32-bit 2.13 lies above the decimal 2.13, so it writes chunked strings.
        EXPECT_EQ(back.name, version < 2.1f ? long_name.substr(0, 50) : long_name);
        EXPECT_EQ(back.file_name, "Workbook");
        EXPECT_EQ(back.values, s.values);
        EXPECT_EQ(back.no_points, 2);
        EXPECT_EQ(back.unit, 3);
        EXPECT_EQ(back.xmin, 1.0f);
        EXPECT_EQ(back.xmax, 2.0f);
        EXPECT_EQ(back.colour, 7);
        EXPECT_EQ(back.line_type, 12);
        EXPECT_EQ(back.parameter, 0.25f);
        EXPECT_TRUE(back.active);
    }
}

TEST_F(collected, APointCountTheStreamCannotHoldIsRefusedBeforeAnythingChanges)
{
    platform::config_stream out;
    spectrum_of(0, 1, 2, {1, 2})->store_config(out);
    auto bytes = out.bytes();
    // The record opens with the point count in four bytes, lowest byte first. FF FF FF 7F is
    // 2147483647, the largest positive 32-bit count, so it must be refused for its size and not
    // for its sign.
    bytes[0] = 0xFF, bytes[1] = 0xFF, bytes[2] = 0xFF, bytes[3] = 0x7F;
    platform::config_stream in(bytes);
    framework::read_version = framework::program_version;
    // The target starts with limits and a value that differ from those in the stream, so a load
    // that changed something before it threw would be noticed below.
    const auto back = spectrum_of(0, 5, 6, {9});
    EXPECT_THROW(back->load_config(in), platform::stream_error);
    EXPECT_EQ(back->values, std::vector<float>{9});
    EXPECT_EQ(back->xmin, 5.0f);
}

// Three points from 100 to 200 give a step of 50 and a slope of 10 per step. At 95 the line
// continues to 0 - 10 * 5 / 50 = -1 and at 80 to -4. 40 lies 60 below the start, more than one
// step, and gives 0. Above the range the last value 20 is held.
TEST_F(collected, ValuesAtWavenumbersExtrapolateOnlyWithinOneStepBelowTheRange)
{
    const auto owner = spectrum_of(0, 100, 200, {0, 10, 20});
    const auto& s = *owner;
    EXPECT_FLOAT_EQ(s.interpol(150), 10);
    EXPECT_FLOAT_EQ(s.interpol(175), 15);
    EXPECT_FLOAT_EQ(s.interpol(210), 20);
    EXPECT_FLOAT_EQ(s.interpol(95), -1);
    EXPECT_FLOAT_EQ(s.interpol(80), -4);
    EXPECT_FLOAT_EQ(s.interpol(40), 0);
}

TEST_F(collected, ResamplingGoesThroughTheWavenumbersOfBothUnits)
{
    // Values linear in the wavenumber: 1 at 1000/cm, 3 at 3000/cm.
    const auto s = spectrum_of(framework::spectral_units::wavenumber, 1000, 3000, {1, 2, 3});
    const auto nm = s->resample(3, framework::spectral_units::nanometre, 5000, 10000);
    ASSERT_EQ(nm.size(), 3u);
    EXPECT_NEAR(nm[0], 2.0, 1e-5);       // 5000 nm = 2000/cm
    EXPECT_NEAR(nm[1], 4.0 / 3.0, 1e-5); // 7500 nm = 1333.3/cm
    EXPECT_NEAR(nm[2], 1.0, 1e-5);       // 10000 nm = 1000/cm
    // A record in micron read on an eV grid: 1 micron is 10000/cm, 2 micron 5000/cm.
    const auto um = spectrum_of(framework::spectral_units::micron, 1, 2, {10, 20});
    // With 8065/cm to the electronvolt the limits are about 1.24 and 0.62 eV. The grid therefore
    // runs downwards, and its two points meet the record at 1 and 2 micron.
    const auto ev = um->resample(2, framework::spectral_units::electronvolt, 10000.0f / 8065, 5000.0f / 8065);
    EXPECT_NEAR(ev[0], 10, 1e-3);
    EXPECT_NEAR(ev[1], 20, 1e-3);
    // A grid of a single point has no step to divide by; the value is the one at 2000/cm.
    EXPECT_EQ(s->resample(1, 0, 2000, 2000), std::vector<float>{2});
}

TEST_F(collected, RecordsWithoutTwoPointsOrWithoutExtentResampleToZeros)
{
    // The three records have no point, one point, and two points with equal limits. None of them
    // has a usable step, so both resampling and lookup answer with zeros instead of dividing by
    // it.
    for (const auto& s : {spectrum_of(0, 1, 2, {}), spectrum_of(0, 1, 2, {5}), spectrum_of(0, 3, 3, {5, 6})}) {
        EXPECT_EQ(s->resample(4, 0, 1, 4), std::vector<float>(4, 0.0f));
        EXPECT_EQ(s->interpol(2), 0.0f);
    }
}

} // namespace
