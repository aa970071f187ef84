// One recalculation of the spectra list on a thread pool: the points of each plain simulated spectrum
// split into ranges with optics work areas of their own, the ranges of all spectra side by side. The
// values are those of the recalculation on one thread, bit for bit, whatever the number of threads.
#pragma once
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

#include "layers/optics/stack_grid.h"
#include "layers/optics/stack_optics_handle.h"
#include "layers/stack/prepared_layer.h"
#include "platform/cache_line.h"

namespace platform {
class thread_pool;
}

namespace layers {

class Tspectra_list;
class TSpectrum_simulation;

class spectra_step
{
  public:
    spectra_step() = default;
    spectra_step(const spectra_step&) = delete; // the task points at its step
    spectra_step& operator=(const spectra_step&) = delete;

    /// The points of the pending spectra together are cut into one home per thread, each home into a
    /// few ranges (cut_segment); each range builds its own work area in its task, and the values do
    /// not depend on where the cuts fall. min_tail_points: the shortest half of a home's last pass.
    static constexpr std::int32_t min_tail_points = 16;

    /// Recalculates every spectrum of the list in list order as Tspectra_list::update_data does (the
    /// first computation error raised again after the last spectrum), the ranges on `pool`. Spectra
    /// that cannot be split recalculate whole, on the calling thread, in their place in the order.
    /// Allocates nothing once the ranges have their storage.
    void run(Tspectra_list& list, platform::thread_pool& pool);

  private:
    /// Each range on cache lines of its own: the thread that computes it writes its fields while
    /// others compute the ranges beside it.
    struct alignas(platform::cache_line) range
    {
        TSpectrum_simulation* spectrum = nullptr;
        std::int32_t first = 0, last = 0;
        std::int32_t list = 0;            ///< its spectrum in pending_ and its prepared list in lists_
        bool atr = false;                 ///< its spectrum is an ATR spectrum
        bool area_failed = false;         ///< its failure came from building its area: it wrote no values
        optics::stack_optics_handle area; ///< kept from step to step with its material tables
        std::exception_ptr failure;       ///< what computing the values raised
        std::exception_ptr terms_failure; ///< what computing the terms raised
    };
    enum : std::int32_t { computing, taken_over, given_up };
    /// What the ranges only read in a step comes first; the fields that they change, on a cache line
    /// of their own, so that reading the first ones takes no line from a thread that writes.
    struct alignas(platform::cache_line) pending
    {
        TSpectrum_simulation* spectrum = nullptr;
        std::int32_t first_range = 0, ranges = 0;
        /// The values are taken over unchanged: each range computes its terms with its values, and
        /// the last range to finish takes the values over and sums the deviation from the ranges'
        /// block sums. Otherwise the terms are tasks of their own that wait for the smoothed values.
        bool unchanged = false;
        /// Unchanged values are written in place: the ranges write the stored values and differences
        /// straight away, and put the old ones back when a range failed.
        bool in_place = false;
        /// Ranges still computing their values (atomic in a step).
        alignas(platform::cache_line) std::int32_t left = 0;
        std::int32_t state = computing; ///< the values taken over or given up (atomic in a step)
        // Written only when something fails, on a line of their own: the caller and the settling
        // thread read them at every step, and find them in their caches.
        /// Ranges that failed (atomic in a step): only then are the ranges' failures looked at, which
        /// would take each range's cache line from the thread that computed it.
        alignas(platform::cache_line) std::int32_t failures = 0;
        std::exception_ptr commit_failure; ///< what taking the values over raised
    };
    std::span<pending> pending_list() { return {pending_.data(), std::size_t(pending_n_)}; }
    /// Keeps spectrum s, after begin_recalc, for the next flush, with a copy of its stack's prepared
    /// list as it stands now: a later spectrum on the same stack prepares it again before the ranges
    /// build their areas from the copy.
    void add(TSpectrum_simulation& s);
    /// Cuts the pending spectra into ranges and parts the ranges into homes.
    void cut();
    /// What a cut depends on of a pending spectrum, and the ranges it gave it.
    struct cut_key
    {
        TSpectrum_simulation* spectrum = nullptr;
        std::int32_t points = 0;
        bool atr = false;
        std::int32_t first_range = 0, ranges = 0;
        bool operator==(const cut_key& o) const
        {
            return spectrum == o.spectrum && points == o.points && atr == o.atr;
        }
    };
    static cut_key key_of(const pending& p);
    /// Sets the pending spectra's counters for a step on the ranges cut, and lists the terms tasks.
    void start_pending();
    /// Appends the ranges of points first..last-1 of pending spectrum `list`, a part of a home of
    /// `home_points` points; `home_ends`: the last points of the home.
    void cut_segment(std::int32_t list, std::int32_t first, std::int32_t last, std::int64_t home_points,
                     bool home_ends);
    /// Appends the range of points first..last-1 of pending spectrum `list`.
    void add_range(std::int32_t list, std::int32_t first, std::int32_t last);
    /// Computes the pending spectra's ranges on the pool (and the terms of those whose values are
    /// smoothed), and finishes them in order.
    void flush(platform::thread_pool& pool);
    /// The values task of range r: the values, for an unchanged spectrum its terms too; the last range
    /// of the spectrum settles it.
    void compute_range(range& r);
    /// The first failure of p's ranges, or none: a failure of the values comes first.
    std::exception_ptr failed(const pending& p) const;
    /// After p's last range: takes p's values over unless a range failed, and says so to its terms;
    /// an unchanged spectrum takes its differences over too and sums its deviation.
    void settle(pending& p);
    /// Keeps a computation error (the first one) and raises any other exception at once.
    void keep(std::exception_ptr failure);

    /// The ranges a thread of the pool takes first, from the front: the same ranges as in the last
    /// step while the cut stays, so that their areas and points are still in that thread's caches. A
    /// thread that has taken its own takes those left at the others from their ends, where the last
    /// pass of a home is cut in two: what a thread takes last is short.
    struct alignas(platform::cache_line) home
    {
        /// The ranges not taken yet, first | end << 32 (atomic in a step): both ends move in one word.
        std::uint64_t left = 0;
        static std::uint64_t of(std::int32_t first, std::int32_t end)
        {
            return std::uint64_t(std::uint32_t(first)) | std::uint64_t(std::uint32_t(end)) << 32;
        }
    };
    /// Takes the next range of home h from its front (`front`) or its end; -1 when none is left.
    static std::int32_t take(home& h, bool front);
    /// Takes ranges until none is left, its own home's first, then the terms tasks.
    void take_ranges();

    // What the ranges' threads read at every step comes first; the caller writes these fields only when
    // they change, so that the line stays in the threads' caches.
    std::vector<range> ranges_;       ///< grows, never shrinks: the areas stay with their slots
    std::vector<home> homes_;         ///< one per thread of the pool; keeps its storage
    std::vector<std::int32_t> terms_; ///< the ranges whose terms are tasks of their own; keeps storage
    std::int32_t term_tasks_ = 0;     ///< of them, those of the pending spectra
    std::int32_t threads_ = 1;        ///< the pool's size in this step
    /// The pending spectra are its first pending_n_ entries; it keeps its storage, and an entry is
    /// written only where it differs from the last step's.
    std::vector<pending> pending_;
    std::vector<prepared_layer_list> lists_; ///< per pending spectrum; grows, keeps its storage
    /// Per list, the version of its rows' settings (optics::list_inputs): the ranges' areas built for
    /// it stand without a look at the rows.
    std::vector<std::uint64_t> list_versions_;
    /// The pool's task: a thread that starts the step reads it here, where a task built by the caller
    /// at every step would lie on the caller's stack, a line that the caller has just written.
    struct step_task
    {
        spectra_step* step;
        void operator()(std::int32_t) const { step->take_ranges(); }
    };
    step_task task_{this};
    /// The next terms task to take (atomic in a step), on a cache line of its own: each thread takes
    /// it when its ranges are done, while the others still read the fields beside it.
    alignas(platform::cache_line) std::int32_t next_terms_ = 0;
    // The caller's own fields, changed at every step.
    alignas(platform::cache_line) std::int32_t used_ = 0; ///< ranges of the pending spectra
    std::int32_t pending_n_ = 0;
    // The last cut, kept while the same spectra come again and no range failed.
    std::vector<cut_key> cut_keys_;
    std::vector<std::uint64_t> home_ranges_; ///< each home's ranges, as home::left
    std::int32_t cut_threads_ = 0, cut_used_ = 0;
    bool cut_valid_ = false;
    std::vector<optics::list_inputs> list_inputs_; ///< per list, what its version stands for
    std::exception_ptr first_;
};

} // namespace layers
