// The spectra list's recalculation in ranges on a thread pool.
#include "layers/spectra/spectra_step.h"

#include <algorithm>
#include <typeinfo>

#include "layers/optics/grid_area.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "platform/errors.h"
#include "platform/thread_pool.h"

namespace layers {

void spectra_step::keep(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const platform::computation_error&) {
        if (!first_) first_ = failure;
    }
}

void spectra_step::add(TSpectrum_simulation& s)
{
    const std::int32_t n = s.work().points;
    const std::int32_t per_thread = (n + threads_ - 1) / threads_;
    const std::int32_t range_points = std::max(min_range_points, per_thread);
    const std::int32_t count = (n + range_points - 1) / range_points;
    if (ranges_.size() < std::size_t(used_ + count)) ranges_.resize(std::size_t(used_ + count));
    const bool atr = s.spectrum_type == spectrum_types::atr;
    for (std::int32_t k = 0; k < count; ++k) {
        range& r = ranges_[std::size_t(used_ + k)];
        r.spectrum = &s;
        r.first = k * range_points;
        r.last = std::min(n, r.first + range_points);
        r.failure = nullptr;
        optics::build_area(r.area, *s.layer_stack, r.last - r.first, atr);
    }
    pending_.push_back({&s, used_, count});
    used_ += count;
}

void spectra_step::flush(platform::thread_pool& pool)
{
    if (pending_.empty()) return;
    pool.run(used_, [this](std::int32_t i) {
        range& r = ranges_[std::size_t(i)];
        try {
            r.spectrum->compute_points_on(r.first, r.last, r.area);
        } catch (...) {
            r.failure = std::current_exception();
        }
    });
    // A spectrum with a failed range is left as its recalculation leaves it at the first failing point:
    // the values not taken over, the deviation not valid. The lowest range holds the first point.
    const auto failed = [this](const pending& p) -> std::exception_ptr {
        for (std::int32_t k = 0; k < p.ranges; ++k)
            if (ranges_[std::size_t(p.first_range + k)].failure) return ranges_[std::size_t(p.first_range + k)].failure;
        return nullptr;
    };
    for (const pending& p : pending_) {
        const bool computed = !failed(p);
        if (computed) p.spectrum->commit_values();
        for (std::int32_t k = 0; k < p.ranges; ++k)
            ranges_[std::size_t(p.first_range + k)].skip = !computed;
    }
    pool.run(used_, [this](std::int32_t i) {
        range& r = ranges_[std::size_t(i)];
        if (r.skip) return;
        try {
            r.spectrum->compute_terms(r.first, r.last);
        } catch (...) {
            r.failure = std::current_exception();
        }
    });
    for (const pending& p : pending_) {
        // The values' failure comes first; a terms failure leaves the values taken over.
        std::exception_ptr f = failed(p);
        if (f)
            keep(f);
        else
            p.spectrum->complete_recalc();
    }
    pending_.clear();
    used_ = 0;
}

void spectra_step::run(Tspectra_list& list, platform::thread_pool& pool)
{
    first_ = nullptr;
    pending_.clear();
    used_ = 0;
    threads_ = std::max<std::int32_t>(1, pool.size());
    try {
        for (std::int32_t k = 0; k < list.item_count(); ++k) {
            TSpectrum_simulation& s = *list.spectrum(k);
            try {
                if (typeid(s) != typeid(TSpectrum_simulation)) {
                    flush(pool); // what comes later in the list may read what came before
                    s.recalc();
                    continue;
                }
                if (!s.begin_recalc()) continue;
                if (s.points_on_areas()) {
                    add(s);
                    continue;
                }
                flush(pool);
                s.compute_points(0, s.work().points);
                s.finish_recalc();
            } catch (const platform::computation_error&) {
                const std::exception_ptr failure = std::current_exception();
                flush(pool); // the errors of the spectra before this one come first
                keep(failure);
            }
        }
        flush(pool);
    } catch (...) {
        pending_.clear();
        used_ = 0;
        throw;
    }
    if (first_) {
        std::exception_ptr f = first_;
        first_ = nullptr;
        std::rethrow_exception(f);
    }
}

} // namespace layers
