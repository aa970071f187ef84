// Test support of the integral quantities: a spectra list of spectrum windows with their measured data,
// and spectra given by a function of the wavelength.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/objects/object_fixture.h"
#include "quantities/base/integral_quantity.h"
#include "quantities/base/quantity_spectra.h"

namespace zento_test {

/// One spectrum of the list: simulated values and measured data, an optional stack, and an angle
/// calculation given by the test.
class spectrum_double : public quantities::quantity_spectrum
{
  public:
    std::string name = "Spectrum";
    framework::Tgeneric_y_field simulated;
    framework::Tgeneric_y_field measured;
    layers::Tlayer_controller* stack = nullptr;
    std::function<float(float angle, float nm)> at_angle;
    int angle_calls = 0;

    std::string caption() const override { return name; }
    std::uint32_t object_color() const override { return 0xC0C0C0; }
    framework::Tgeneric_y_field& values(bool m) override { return m ? measured : simulated; }
    layers::Tlayer_controller* layer_stack() override { return stack; }
    bool simulate_at_angle(float angle, std::span<float> out) override
    {
        ++angle_calls;
        if (!at_angle || out.size() != simulated.y_values.size()) return false;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = at_angle(angle, simulated.xval(std::int32_t(i)));
        return true;
    }
};

class spectra_double : public quantities::quantity_spectra
{
  public:
    std::vector<std::unique_ptr<spectrum_double>> spectra;
    std::int32_t count() const override { return std::int32_t(spectra.size()); }
    quantities::quantity_spectrum* at(std::int32_t i) const override
    {
        return i >= 0 && i < count() ? spectra[std::size_t(i)].get() : nullptr;
    }
    spectrum_double& add(const std::string& name)
    {
        spectra.push_back(std::make_unique<spectrum_double>());
        spectra.back()->name = name;
        return *spectra.back();
    }
};

/// Fills a field on a grid in nm of n points from `from` to `to` with f(wavelength).
inline void fill_nm(framework::Tgeneric_y_field& field, std::int32_t n, float from, float to,
                    const std::function<float(float)>& f)
{
    field.set_range(n, framework::spectral_units::nanometre, from, to);
    for (std::int32_t i = 0; i < n; ++i) field.y_values[std::size_t(i)] = f(field.xval(i));
}

class quantity_test : public object_test
{
  protected:
    spectra_double list;

    /// A spectrum of 1-nm steps from 250 to 2600 nm with values f(wavelength).
    spectrum_double& spectrum_of(const std::function<float(float)>& f, const std::string& name = "Spectrum")
    {
        spectrum_double& s = list.add(name);
        fill_nm(s.simulated, 2351, 250, 2600, f);
        return s;
    }
    /// Binds the quantity to spectrum `index` as a simulation.
    template <class Q> Q& bound(Q& q, std::int32_t index = 0)
    {
        q.set_spectra_list(&list);
        q.bind_spectrum(index);
        q.source = 0;
        return q;
    }
    template <class Q> float value_of(const std::function<float(float)>& f)
    {
        spectrum_of(f);
        Q q;
        bound(q).compute();
        return q.value;
    }
};

} // namespace zento_test
