// One recalculation of the spectra list on a thread pool: the points of each plain simulated spectrum
// split into ranges with optics work areas of their own, the ranges of all spectra side by side. The
// values are those of the recalculation on one thread, bit for bit, whatever the number of threads.
#pragma once
#include <cstdint>
#include <exception>
#include <vector>

#include "layers/optics/stack_optics_handle.h"
#include "layers/stack/prepared_layer.h"

namespace platform {
class thread_pool;
}

namespace layers {

class Tspectra_list;
class TSpectrum_simulation;

class spectra_step
{
  public:
    /// The fewest points of one range (the last range of a spectrum may be shorter). A spectrum is cut
    /// into about one range per thread, never smaller: each range builds its own work area in its task,
    /// and the values do not depend on where the cuts fall.
    static constexpr std::int32_t min_range_points = 64;

    /// Recalculates every spectrum of the list in list order as Tspectra_list::update_data does (the
    /// first computation error raised again after the last spectrum), the ranges on `pool`. Spectra
    /// that cannot be split recalculate whole, on the calling thread, in their place in the order.
    /// Allocates nothing once the ranges have their storage.
    void run(Tspectra_list& list, platform::thread_pool& pool);

  private:
    struct range
    {
        TSpectrum_simulation* spectrum = nullptr;
        std::int32_t first = 0, last = 0;
        std::int32_t list = 0;            ///< its spectrum in pending_ and its prepared list in lists_
        optics::stack_optics_handle area; ///< kept from step to step with its material tables
        std::exception_ptr failure;
    };
    enum : std::int32_t { computing, taken_over, given_up };
    struct pending
    {
        TSpectrum_simulation* spectrum = nullptr;
        std::int32_t first_range = 0, ranges = 0;
        std::int32_t left = 0;             ///< ranges still computing their values (atomic in a step)
        std::int32_t state = computing;    ///< the values taken over or given up (atomic in a step)
        std::exception_ptr commit_failure; ///< what taking the values over raised
    };
    /// The ranges of spectrum s after begin_recalc, with a copy of its stack's prepared list as it
    /// stands now: a later spectrum on the same stack prepares it again before the ranges build their
    /// areas from the copy.
    void add(TSpectrum_simulation& s);
    /// Computes the pending spectra's ranges on the pool, then their terms, and finishes them in order.
    void flush(platform::thread_pool& pool);
    /// The first failure of p's ranges, or none.
    std::exception_ptr failed(const pending& p) const;
    /// After p's last range: takes p's values over unless a range failed, and says so to its terms.
    void settle(pending& p);
    /// Keeps a computation error (the first one) and raises any other exception at once.
    void keep(std::exception_ptr failure);

    std::vector<range> ranges_;   ///< grows, never shrinks: the areas stay with their slots
    std::int32_t used_ = 0;       ///< ranges of the pending spectra
    std::int32_t threads_ = 1;    ///< the pool's size in this step
    std::vector<pending> pending_;
    std::vector<prepared_layer_list> lists_; ///< per pending spectrum; grows, keeps its storage
    std::exception_ptr first_;
};

} // namespace layers
