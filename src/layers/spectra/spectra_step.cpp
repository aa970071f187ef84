// The spectra list's recalculation in ranges on a thread pool.
#include "layers/spectra/spectra_step.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <optional>
#include <typeinfo>

#include "layers/optics/grid_area.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "platform/errors.h"
#include "platform/thread_pool.h"

namespace layers {

using platform::set_changed;

namespace {

/// Waits while `state` is `computing`: a short spin (the values are usually taken over within
/// microseconds), then asleep until settle wakes it.
void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

void wait_while_computing(std::atomic_ref<std::int32_t> state, std::int32_t computing)
{
    for (int k = 0; k < 4096; ++k) {
        if (state.load(std::memory_order_acquire) != computing) return;
        pause();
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
    const auto list = std::size_t(pending_n_);
    if (lists_.size() <= list) lists_.resize(list + 1);
    if (pending_.size() <= list) pending_.resize(list + 1);
    // Written only when it changed: the ranges of the last step read it on other threads.
    const prepared_layer_list& now = s.layer_stack->prepared_list;
    prepared_layer_list& copy = lists_[list];
    const auto same_entry = [](const prepared_layer& a, const prepared_layer& b) {
        return a.layer == b.layer && a.roughness == b.roughness;
    };
    if (!std::equal(copy.begin(), copy.end(), now.begin(), now.end(), same_entry))
        copy.assign(now.begin(), now.end());
    // The rows are compared here once for all the ranges on the list.
    if (list_inputs_.size() <= list) list_inputs_.resize(list + 1);
    if (list_versions_.size() <= list) list_versions_.resize(list + 1);
    set_changed(list_versions_[list], list_inputs_[list].refresh(copy));
    // The entry of the last step is written only where it differs, as the list copy. Its ranges are
    // set by the cut.
    pending& p = pending_[list];
    set_changed(p.spectrum, &s);
    const bool unchanged = s.values_taken_unchanged();
    set_changed(p.unchanged, unchanged);
    set_changed(p.in_place, unchanged && s.values_in_place());
    ++pending_n_;
}

namespace {

static_assert(optics::points_per_pass % spectrum_work::term_block == 0,
              "a cut on a pass's start falls on a block of the deviation's terms");

/// A point of a spectrum moved to the nearest start of a whole pass of the optics, unless it is the
/// spectrum's end: ranges between such points compute whole passes only.
std::int32_t on_pass(std::int32_t point, std::int32_t points)
{
    if (point >= points) return points;
    const std::int32_t p = optics::points_per_pass;
    return std::min(points, (point + p / 2) / p * p);
}

} // namespace

void spectra_step::add_range(std::int32_t list, std::int32_t first, std::int32_t last)
{
    pending& p = pending_[std::size_t(list)];
    if (p.ranges == 0) p.first_range = used_;
    if (ranges_.size() <= std::size_t(used_)) ranges_.resize(std::size_t(used_ + 1));
    range& r = ranges_[std::size_t(used_++)];
    r.spectrum = p.spectrum;
    r.first = first;
    r.last = last;
    r.list = list;
    r.atr = p.spectrum->spectrum_type == spectrum_types::atr;
    r.failure = nullptr;
    r.terms_failure = nullptr;
    r.area_failed = false;
    ++p.ranges;
}

void spectra_step::cut_segment(std::int32_t list, std::int32_t first, std::int32_t last,
                               std::int64_t home_points, bool home_ends)
{
    // Each range builds and fills a work area of its own, which costs as much as a few dozen points,
    // and a range that another thread takes costs the trips of its area's lines: a home's thread
    // computes most of its home in one range per spectrum. Only the end of a home is cut finer, as the
    // others take what is left there: its last passes, a sixth of the home and at least one, are
    // ranges of one pass, the very last cut in two halves, so that the threads end close together. A
    // rest shorter than a quarter of a pass joins the range before it.
    if (threads_ == 1) {
        add_range(list, first, last);
        return;
    }
    const std::int32_t pass = optics::points_per_pass;
    std::int32_t fine_from = last;
    if (home_ends) {
        const auto fine = std::int32_t(std::max<std::int64_t>(1, home_points / pass / 6));
        const std::int32_t passes = (last - first + pass - 1) / pass;
        fine_from = first + std::max(0, passes - fine) * pass;
    }
    if (fine_from > first) add_range(list, first, fine_from);
    for (std::int32_t from = fine_from; from < last;) {
        std::int32_t to = std::min(last, from + pass);
        if (last - to < pass / 4) to = last;
        if (to == last && to - from >= 2 * min_tail_points) {
            // On a block of the deviation's terms, as every cut: each range sums whole blocks.
            const std::int32_t block = spectrum_work::term_block;
            const std::int32_t half = from + (to - from) / (2 * block) * block;
            add_range(list, from, half);
            add_range(list, half, to);
            break;
        }
        add_range(list, from, to);
        from = to;
    }
}

void spectra_step::cut()
{
    std::int64_t total = 0;
    for (const pending& p : pending_list())
        total += p.spectrum->work().points;
    // On one thread a spectrum is one range. On more, the points of all pending spectra in list order
    // are parted into one home per thread, about equal in points, and each home's part of a spectrum
    // into ranges (cut_segment): a thread that has ended its own takes those left at the others. The
    // cuts fall on starts of the optics' passes, so that no range computes a part of a pass where a
    // whole one would do.
    const std::int32_t threads = threads_;
    if (homes_.size() < std::size_t(threads)) homes_.resize(std::size_t(threads));
    // The same spectra as at the last cut: the ranges stand as they were cut then. The ranges' fields
    // are then left alone; the threads that computed them keep their cache lines.
    const auto same_cut = [&] {
        if (!cut_valid_ || cut_threads_ != threads || cut_keys_.size() != std::size_t(pending_n_))
            return false;
        for (std::size_t k = 0; k < std::size_t(pending_n_); ++k)
            if (!(cut_keys_[k] == key_of(pending_[k]))) return false;
        return true;
    };
    if (same_cut()) {
        used_ = cut_used_;
        set_changed(term_tasks_, 0);
        for (std::int32_t t = 0; t < threads; ++t)
            homes_[std::size_t(t)].left = home_ranges_[std::size_t(t)];
        for (std::size_t k = 0; k < std::size_t(pending_n_); ++k) {
            set_changed(pending_[k].first_range, cut_keys_[k].first_range);
            set_changed(pending_[k].ranges, cut_keys_[k].ranges);
        }
        start_pending();
        return;
    }
    cut_valid_ = false;
    used_ = 0;
    term_tasks_ = 0;
    for (pending& p : pending_list()) {
        p.first_range = 0;
        p.ranges = 0;
    }
    // Where home t ends: the point of the list of all points, moved to the start of a pass of its
    // spectrum.
    const auto home_end = [&](std::int32_t t) {
        const std::int64_t g = total * (t + 1) / threads;
        std::int64_t offset = 0;
        for (const pending& p : pending_list()) {
            const std::int32_t points = p.spectrum->work().points;
            if (g < offset + points) return offset + on_pass(std::int32_t(g - offset), points);
            offset += points;
        }
        return total;
    };
    std::size_t j = 0;
    std::int64_t offset = 0; // the first point of spectrum j in the list of all points
    std::int64_t g = 0;
    for (std::int32_t t = 0; t < threads; ++t) {
        const std::int32_t home_first = used_;
        const std::int64_t end = t + 1 < threads ? std::max(g, home_end(t)) : total;
        const std::int64_t home_points = end - g;
        while (g < end) {
            while (offset + pending_[j].spectrum->work().points <= g)
                offset += pending_[j++].spectrum->work().points;
            const std::int64_t last = std::min(end, offset + pending_[j].spectrum->work().points);
            cut_segment(std::int32_t(j), std::int32_t(g - offset), std::int32_t(last - offset), home_points,
                        last == end);
            g = last;
        }
        homes_[std::size_t(t)].left = home::of(home_first, used_);
    }
    cut_keys_.clear();
    for (const pending& p : pending_list()) {
        cut_key key = key_of(p);
        key.first_range = p.first_range;
        key.ranges = p.ranges;
        cut_keys_.push_back(key);
    }
    if (home_ranges_.size() < std::size_t(threads)) home_ranges_.resize(std::size_t(threads));
    for (std::int32_t t = 0; t < threads; ++t)
        home_ranges_[std::size_t(t)] = homes_[std::size_t(t)].left;
    cut_threads_ = threads;
    cut_used_ = used_;
    cut_valid_ = true;
    start_pending();
}

spectra_step::cut_key spectra_step::key_of(const pending& p)
{
    cut_key k;
    k.spectrum = p.spectrum;
    k.points = p.spectrum->work().points;
    k.atr = p.spectrum->spectrum_type == spectrum_types::atr;
    return k;
}

void spectra_step::start_pending()
{
    for (pending& p : pending_list()) {
        p.left = p.ranges;
        p.state = computing;
        if (p.commit_failure) p.commit_failure = nullptr;
        set_changed(p.failures, 0);
        if (p.unchanged) continue;
        if (terms_.size() < std::size_t(term_tasks_ + p.ranges))
            terms_.resize(std::size_t(term_tasks_ + p.ranges));
        for (std::int32_t k = 0; k < p.ranges; ++k)
            terms_[std::size_t(term_tasks_ + k)] = p.first_range + k;
        term_tasks_ += p.ranges;
    }
}

std::exception_ptr spectra_step::failed(const pending& p) const
{
    if (std::atomic_ref<const std::int32_t>(p.failures).load(std::memory_order_acquire) == 0) return nullptr;
    for (std::int32_t k = 0; k < p.ranges; ++k)
        if (ranges_[std::size_t(p.first_range + k)].failure)
            return ranges_[std::size_t(p.first_range + k)].failure;
    for (std::int32_t k = 0; k < p.ranges; ++k)
        if (ranges_[std::size_t(p.first_range + k)].terms_failure)
            return ranges_[std::size_t(p.first_range + k)].terms_failure;
    return nullptr;
}

void spectra_step::settle(pending& p)
{
    // A spectrum with a failed range is left as its recalculation leaves it at the first failing point:
    // the values not taken over, the deviation not valid. The lowest range holds the first point.
    bool values_failed = false, terms_failed = false;
    if (std::atomic_ref<std::int32_t>(p.failures).load(std::memory_order_acquire) > 0)
        for (std::int32_t k = 0; k < p.ranges; ++k) {
            const range& r = ranges_[std::size_t(p.first_range + k)];
            values_failed = values_failed || r.failure;
            terms_failed = terms_failed || r.terms_failure;
        }
    std::int32_t state = given_up;
    if (values_failed && p.in_place)
        for (std::int32_t k = 0; k < p.ranges; ++k) {
            const range& r = ranges_[std::size_t(p.first_range + k)];
            if (!r.area_failed) p.spectrum->restore_stored_values(r.first, r.last);
        }
    if (!values_failed) {
        try {
            if (!p.in_place) p.spectrum->commit_values();
            if (p.unchanged) {
                if (!p.in_place) p.spectrum->commit_differences();
                // The ranges' block sums added in point order, as on one thread; a failed term leaves
                // the deviation not valid. Each range has summed its own blocks, so that only their
                // sums, a few lines, pass to this thread.
                if (!terms_failed) p.spectrum->sum_deviation();
            }
            state = taken_over;
        } catch (...) {
            p.commit_failure = std::current_exception();
        }
    }
    std::atomic_ref<std::int32_t> published(p.state);
    published.store(state, std::memory_order_release);
    published.notify_all();
}

void spectra_step::compute_range(range& r)
{
    pending& p = pending_[std::size_t(r.list)];
    // Nothing is written to the range on the way that succeeds: the threads that settle its
    // spectrum would have to take its line back.
    bool built = false;
    try {
        optics::build_area(r.area, lists_[std::size_t(r.list)], r.last - r.first, r.atr,
                           list_versions_[std::size_t(r.list)]);
        built = true;
        if (p.in_place)
            r.spectrum->compute_points_in_place(r.first, r.last, r.area);
        else
            r.spectrum->compute_points_on(r.first, r.last, r.area);
    } catch (...) {
        r.failure = std::current_exception();
        r.area_failed = !built;
        std::atomic_ref<std::int32_t>(p.failures).fetch_add(1, std::memory_order_release);
    }
    if (p.unchanged && !r.failure) {
        try {
            if (p.in_place)
                r.spectrum->compute_terms(r.first, r.last);
            else
                r.spectrum->compute_terms_of_values(r.first, r.last);
        } catch (...) {
            r.terms_failure = std::current_exception();
            std::atomic_ref<std::int32_t>(p.failures).fetch_add(1, std::memory_order_release);
        }
    }
    if (std::atomic_ref<std::int32_t>(p.left).fetch_sub(1, std::memory_order_acq_rel) == 1) settle(p);
}

std::int32_t spectra_step::take(home& h, bool front)
{
    std::atomic_ref<std::uint64_t> left(h.left);
    std::uint64_t now = left.load(std::memory_order_relaxed);
    for (;;) {
        const auto first = std::int32_t(std::uint32_t(now)), end = std::int32_t(std::uint32_t(now >> 32));
        if (first >= end) return -1;
        const std::uint64_t after = front ? home::of(first + 1, end) : home::of(first, end - 1);
        if (left.compare_exchange_weak(now, after, std::memory_order_relaxed)) return front ? first : end - 1;
    }
}

void spectra_step::take_ranges()
{
    const auto homes = std::int32_t(threads_);
    const std::int32_t me = platform::thread_pool::thread_index() % homes;
    home& own = homes_[std::size_t(me)];
    for (std::int32_t i = take(own, true); i >= 0; i = take(own, true))
        compute_range(ranges_[std::size_t(i)]);
    // The other homes lie at other threads: their words are read side by side, so that finding none
    // left costs about one trip to another core, not one per home.
    for (;;) {
        std::int32_t found = -1;
        for (std::int32_t base = 0; base < homes && found < 0; base += 64) {
            const std::int32_t n = std::min<std::int32_t>(64, homes - base);
            std::uint64_t busy = 0;
            for (std::int32_t j = 0; j < n; ++j) {
                const std::uint64_t w = std::atomic_ref<std::uint64_t>(homes_[std::size_t(base + j)].left)
                                            .load(std::memory_order_relaxed);
                busy |= std::uint64_t(std::uint32_t(w) < std::uint32_t(w >> 32)) << j;
            }
            if (busy != 0) found = base + std::countr_zero(busy);
        }
        if (found < 0) break;
        for (std::int32_t i = take(homes_[std::size_t(found)], false); i >= 0;
             i = take(homes_[std::size_t(found)], false))
            compute_range(ranges_[std::size_t(i)]);
    }
    if (term_tasks_ == 0) return;
    for (;;) {
        const std::int32_t i =
            std::atomic_ref<std::int32_t>(next_terms_).fetch_add(1, std::memory_order_relaxed);
        if (i >= term_tasks_) break;
        range& r = ranges_[std::size_t(terms_[std::size_t(i)])];
        std::atomic_ref<std::int32_t> state(pending_[std::size_t(r.list)].state);
        wait_while_computing(state, computing);
        if (state.load(std::memory_order_relaxed) != taken_over) continue;
        try {
            r.spectrum->compute_terms(r.first, r.last);
        } catch (...) {
            r.terms_failure = std::current_exception();
            std::atomic_ref<std::int32_t>(pending_[std::size_t(r.list)].failures)
                .fetch_add(1, std::memory_order_release);
        }
    }
}

void spectra_step::flush(platform::thread_pool& pool)
{
    if (pending_n_ == 0) return;
    cut();
    // Each thread takes the ranges of its own home first, then those left at the others, then the
    // terms of the smoothed spectra's ranges; a terms task waits only for values that are computed
    // meanwhile, all of them having been taken.
    next_terms_ = 0;
    pool.run(threads_, task_);
    for (const pending& p : pending_list())
        if (p.commit_failure) {
            cut_valid_ = false; // the ranges' failures are cleared by the next cut
            std::rethrow_exception(p.commit_failure);
        }
    for (const pending& p : pending_list()) {
        // The values' failure comes first; a terms failure leaves the values taken over.
        std::exception_ptr f = failed(p);
        if (f) cut_valid_ = false;
        if (f)
            keep(f);
        else if (p.unchanged)
            p.spectrum->set_plot_texts(); // the deviation is summed already
        else
            p.spectrum->complete_recalc();
    }
    pending_n_ = 0;
    used_ = 0;
    set_changed(term_tasks_, 0);
}

void spectra_step::run(Tspectra_list& list, platform::thread_pool& pool)
{
    if (first_) first_ = nullptr;
    pending_n_ = 0;
    used_ = 0;
    set_changed(threads_, std::max<std::int32_t>(1, pool.size()));
    try {
        // The stack that the last spectrum prepared, when nothing ran since but its begin_recalc and
        // add: a spectrum after it on the same stack and side finds the same list prepared.
        const Tlayer_controller* prepared = nullptr;
        bool prepared_back = false;
        for (std::int32_t k = 0; k < list.item_count(); ++k) {
            TSpectrum_simulation& s = *list.spectrum(k);
            const Tlayer_controller* before = prepared;
            prepared = nullptr;
            try {
                if (typeid(s) != typeid(TSpectrum_simulation)) {
                    flush(pool); // what comes later in the list may read what came before
                    s.recalc();
                    continue;
                }
                if (!s.begin_recalc_after(before, prepared_back)) continue;
                if (s.points_on_areas()) {
                    add(s);
                    if (const std::optional<bool> side = s.prepared_side()) {
                        prepared = s.layer_stack;
                        prepared_back = *side;
                    }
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
        pending_n_ = 0;
        used_ = 0;
        term_tasks_ = 0;
        cut_valid_ = false;
        throw;
    }
    if (first_) {
        std::exception_ptr f = first_;
        first_ = nullptr;
        std::rethrow_exception(f);
    }
}

} // namespace layers
