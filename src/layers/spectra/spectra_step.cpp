// The spectra list's recalculation in ranges on a thread pool.
#include "layers/spectra/spectra_step.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "layers/optics/grid_area.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "platform/errors.h"
#include "platform/thread_pool.h"

namespace layers {

namespace {

/// Waits while `state` is `computing`: a short spin (the values are usually taken over within
/// microseconds), then asleep until settle wakes it.
void wait_while_computing(std::atomic_ref<std::int32_t> state, std::int32_t computing)
{
    for (int k = 0; k < 4096; ++k) {
        if (state.load(std::memory_order_acquire) != computing) return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    while (state.load(std::memory_order_acquire) == computing)
        state.wait(computing, std::memory_order_acquire);
}

} // namespace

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
    const std::size_t list = pending_.size();
    if (lists_.size() <= list) lists_.resize(list + 1);
    lists_[list].assign(s.layer_stack->prepared_list.begin(), s.layer_stack->prepared_list.end());
    for (std::int32_t k = 0; k < count; ++k) {
        range& r = ranges_[std::size_t(used_ + k)];
        r.spectrum = &s;
        r.first = k * range_points;
        r.last = std::min(n, r.first + range_points);
        r.list = std::int32_t(list);
        r.failure = nullptr;
    }
    pending_.push_back({&s, used_, count, count, computing, nullptr});
    used_ += count;
}

std::exception_ptr spectra_step::failed(const pending& p) const
{
    for (std::int32_t k = 0; k < p.ranges; ++k)
        if (ranges_[std::size_t(p.first_range + k)].failure) return ranges_[std::size_t(p.first_range + k)].failure;
    return nullptr;
}

void spectra_step::settle(pending& p)
{
    // A spectrum with a failed range is left as its recalculation leaves it at the first failing point:
    // the values not taken over, the deviation not valid. The lowest range holds the first point.
    std::int32_t state = given_up;
    if (!failed(p)) {
        try {
            p.spectrum->commit_values();
            state = taken_over;
        } catch (...) {
            p.commit_failure = std::current_exception();
        }
    }
    std::atomic_ref<std::int32_t> published(p.state);
    published.store(state, std::memory_order_release);
    published.notify_all();
}

void spectra_step::flush(platform::thread_pool& pool)
{
    if (pending_.empty()) return;
    // Tasks 0 .. used_-1 compute the ranges' values, the last range of a spectrum to finish takes its
    // values over; tasks used_ .. 2 used_-1 then compute the ranges' terms. The tasks are handed out in
    // order, so a terms task waits only for values tasks that run meanwhile.
    pool.run(2 * used_, [this](std::int32_t i) {
        if (i < used_) {
            range& r = ranges_[std::size_t(i)];
            try {
                const bool atr = r.spectrum->spectrum_type == spectrum_types::atr;
                optics::build_area(r.area, lists_[std::size_t(r.list)], r.last - r.first, atr);
                r.spectrum->compute_points_on(r.first, r.last, r.area);
            } catch (...) {
                r.failure = std::current_exception();
            }
            pending& p = pending_[std::size_t(r.list)];
            if (std::atomic_ref<std::int32_t>(p.left).fetch_sub(1, std::memory_order_acq_rel) == 1) settle(p);
            return;
        }
        range& r = ranges_[std::size_t(i - used_)];
        std::atomic_ref<std::int32_t> state(pending_[std::size_t(r.list)].state);
        wait_while_computing(state, computing);
        if (state.load(std::memory_order_relaxed) != taken_over) return;
        try {
            r.spectrum->compute_terms(r.first, r.last);
        } catch (...) {
            r.failure = std::current_exception();
        }
    });
    for (const pending& p : pending_)
        if (p.commit_failure) std::rethrow_exception(p.commit_failure);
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
