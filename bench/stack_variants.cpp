// Stacks beside the reference stack, through the same code and on the same grid: ten films of distinct
// thicknesses (on the two materials, and each on a material of its own), one film on glass, and the
// set-up of stacks of many distinct films at four points.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_output.h"
#include "benchmarks.h"
#include "layers/optics/grid_stack.h"
#include "layers/rows/layer_factory.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "materials/core/dielectric_function.h"
#include "table_material.h"

namespace bench {
namespace {

/// A stack of films between vacuum and glass (n = 1.52), every material a table of 251 points.
class film_stack
{
  public:
    layers::Tlayer_controller stack;

    film_stack()
    {
        add(material(1.0, 0.0), 0, "Halfspace");
        substrate_ = material(1.52, 0.0);
    }
    /// Film j (from the incidence side) of n + ik and thickness d (cm); own: on a material of its own.
    void add_film(double n, double k, double d, bool own)
    {
        const materials::TDielectric_function* df = nullptr;
        if (!own)
            for (const auto& [key, m] : shared_)
                if (key == n * 1000 + k) df = m;
        if (!df) {
            df = material(n, k);
            if (!own) shared_.push_back({n * 1000 + k, df});
        }
        add(df, d, "Simple layer");
    }
    bool prepare()
    {
        add(substrate_, 0, "Halfspace");
        stack.back_side = 0;
        return stack.prepare_layer_list(0);
    }
    bool spectrum(const std::vector<float>& wavenumbers, const layers::optics::rt_arrays& out)
    {
        layers::optics::grid_request request;
        request.wavenumbers = wavenumbers.data();
        request.first = 0;
        request.last = std::int32_t(wavenumbers.size());
        request.angle = 45;
        request.polarization_code = 2;
        return stack.basic_multilayer_grid(request, out);
    }

  private:
    const materials::TDielectric_function* material(double n, double k)
    {
        materials_.push_back(table_material(n, k, 5000, 30000, 251));
        return materials_.back().get();
    }
    void add(const materials::TDielectric_function* df, double thickness, const char* type)
    {
        auto row = (*layers::layer_factory().find(type))(stack);
        auto& layer = dynamic_cast<layers::simple_layer&>(*row);
        layer.df = const_cast<materials::TDielectric_function*>(df);
        layer.thickness = float(thickness);
        stack.items.push_back(std::move(row));
    }
    std::vector<std::unique_ptr<materials::TDielectric_function>> materials_;
    std::vector<std::pair<double, const materials::TDielectric_function*>> shared_;
    const materials::TDielectric_function* substrate_ = nullptr;
};

std::vector<float> reference_wavenumbers()
{
    std::vector<float> w;
    for (int i = 0; i < 1000; ++i)
        w.push_back(float(1e7 / (400.0 + 600.0 * i / 999)));
    return w;
}

/// The median of `runs` spectra in microseconds, printed as `name`; then R and T at 550 nm against
/// `expected` (R_s, T_s, R_p, T_p), false when one is off by more than 1e-7.
bool time_and_check(const char* name, film_stack& s, int runs, const double (&expected)[4])
{
    if (!s.prepare()) {
        std::printf("%s: the stack does not prepare\n", name);
        return false;
    }
    std::vector<float> w = reference_wavenumbers();
    std::vector<double> r(4000);
    const layers::optics::rt_arrays out{&r[0], &r[1000], &r[2000], &r[3000]};
    std::vector<double> times;
    for (int k = 0; k < runs; ++k)
        times.push_back(best_ms(1, [&] { s.spectrum(w, out); }));
    std::sort(times.begin(), times.end());
    print(name, times[times.size() / 2] * 1000, "us per spectrum");
    const std::vector<float> at{float(1e7 / 550.0)};
    double v[4];
    s.spectrum(at, {&v[0], &v[1], &v[2], &v[3]});
    const char* names[4] = {"R_s", "T_s", "R_p", "T_p"};
    bool ok = true;
    for (int q = 0; q < 4; ++q)
        if (!(std::fabs(v[q] - expected[q]) <= 1e-7)) {
            std::printf("%s: %s at 550 nm is %.12f, expected %.12f\n", name, names[q], v[q], expected[q]);
            ok = false;
        }
    return ok;
}

/// The reference films with thicknesses of 0.80, 0.84, ... 1.16 quarter waves at 550 nm.
void distinct_films(film_stack& s, bool own_materials)
{
    for (int j = 0; j < 10; ++j) {
        const double n = j % 2 == 0 ? 1.45 : 2.3, k = j % 2 == 0 ? 0.0 : 0.01;
        s.add_film(n, k, 550e-7 / (4 * n) * (0.8 + 0.04 * j), own_materials);
    }
}

/// Spectra of 4 points on stacks of `small` and `large` films, each film of its own material and
/// thickness: the medians in microseconds. The two stacks take turns, so that both medians come from
/// the same stretch of time, whatever speed the processor runs at meanwhile; each turn times the best
/// of three spectra, so that the small stack is timed with its data in the caches, as when alone.
std::pair<double, double> setup_us(int small, int large)
{
    film_stack a, b;
    for (int j = 0; j < large; ++j) {
        const double n = 1.4 + 0.9 * (j % 2) + 1e-4 * j, d = 1e-6 * (1 + 1e-3 * j);
        if (j < small) a.add_film(n, 0.001, d, true);
        b.add_film(n, 0.001, d, true);
    }
    if (!a.prepare() || !b.prepare()) return {-1, -1};
    const std::vector<float> w{16000, 18000, 20000, 22000};
    std::vector<double> r(16);
    const layers::optics::rt_arrays out{&r[0], &r[4], &r[8], &r[12]};
    std::vector<double> ta, tb;
    for (int k = 0; k < 21; ++k) {
        ta.push_back(best_ms(3, [&] { a.spectrum(w, out); }));
        tb.push_back(best_ms(3, [&] { b.spectrum(w, out); }));
    }
    std::sort(ta.begin(), ta.end());
    std::sort(tb.begin(), tb.end());
    return {ta[ta.size() / 2] * 1000, tb[tb.size() / 2] * 1000};
}

} // namespace

bool stack_variants(bool check)
{
    const int runs = check ? 3 : 501;
    bool ok = true;
    {
        film_stack s;
        distinct_films(s, false);
        ok = time_and_check("stack-distinct", s, runs,
                            {0.935059316312, 0.027292921870, 0.777165046756, 0.160415803416}) && ok;
    }
    {
        film_stack s;
        distinct_films(s, true);
        ok = time_and_check("stack-distinct-materials", s, runs,
                            {0.935059316312, 0.027292921870, 0.777165046756, 0.160415803416}) && ok;
    }
    {
        film_stack s;
        s.add_film(2.3, 0.01, 550e-7 / (4 * 2.3), false);
        ok = time_and_check("stack-one-layer", s, runs,
                            {0.443131272042, 0.547822793994, 0.167941416114, 0.819374214710}) && ok;
    }
    if (!check) {
        const auto [small, large] = setup_us(250, 4000);
        print("stack-setup-250", small, "us");
        print("stack-setup-4000", large, "us");
    }
    return ok;
}

void stack_variants()
{
    stack_variants(false);
}

} // namespace bench
