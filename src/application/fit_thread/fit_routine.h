// The fit thread: a Nelder-Mead downhill simplex in single precision over the fit parameters, each
// trial point sent into the model, recalculated on the thread's own pool and compared by the deviation.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "application/fit_thread/fit_host.h"
#include "platform/threads.h"

namespace platform {
class thread_pool;
}

namespace application {

/// The most coordinates: dimension + 1 vertices fit into the 120 x 120 vertex array.
inline constexpr std::int32_t max_fit_dimension = 119;
/// The deviation a failed evaluation counts as: finite, so that the spread stays a number.
inline constexpr float failed_deviation = 1e30f;

inline constexpr const char* fit_computation_error_text = "An error occurred during the computation!";

/// The ranking of a simplex step: best, worst and next-worst vertex (1-based) and the relative spread.
struct simplex_ranking
{
    std::int32_t best = 1, worst = 1, next_worst = 1;
    float spread = 0.0f;
};
/// Ranks deviations[1..count] (index 0 unused); among equal lowest deviations the first stays best.
simplex_ranking rank_vertices(const float* deviations, std::int32_t count);

/// Why a fit ended, by its conditions; the last that holds of "User", "ZENTO", "Timeout", "Deviation"
/// wins (they are written in this order). Empty when none holds.
const char* final_stop_reason(bool user, bool converged, bool timed_out, bool below_target);
/// Whether the clock ran past the limit; a limit of 0.001 s or less never does.
bool fit_timed_out(float limit, float seconds);
/// Whether the best deviation is below the target (a target of 0 never is).
bool fit_below_target(float best, float target);

class fit_routine : public platform::worker_thread
{
  public:
    using vertex = std::array<float, 120>;

    /// A fit of host's parameters; `pool_threads` the size of the thread's pool (below 1: one per core).
    fit_routine(fit_host& host, fit_status& status, std::int32_t pool_threads = 0);
    ~fit_routine() override;

    // Fields.
    std::int32_t iterations = 0;
    float tolerance = 1e-5f;
    std::int32_t dimension = 0;
    std::int32_t vertex_count = 0;
    std::int32_t best_index = 1, worst_index = 1, next_worst_index = 1;
    float previous_spread = 1e30f;
    float spread = 0.0f;
    bool spread_unchanged = false;
    std::int32_t rebuilds = 1;
    float best_at_rebuild = 0.0f;
    std::vector<std::int32_t> lookup; ///< [0..dimension-1]: 1-based positions in the list

    /// Vertex j (1-based).
    vertex& vertex_at(std::int32_t j) { return vertices_[std::size_t(j)]; }
    float deviation_at(std::int32_t j) const { return deviations_[std::size_t(j)]; }

    /// The start simplex around the fit parameters' present values (dimension + 1 evaluations); false
    /// with no eligible parameter or more than 119.
    bool prepare_simplex();
    /// Sends a copy of the vertex, limited, to the model, recalculates and returns the deviation (a
    /// failed evaluation counts as failed_deviation).
    float evaluate_vertex(const vertex& v);
    /// The ranking and the decision: false (no move) when the spread is below the tolerance or did not
    /// change.
    bool simplex_step();
    /// One Nelder-Mead move.
    void move_simplex();
    /// Ranks again and sends the best vertex (the lowest deviation found stays in the model).
    void apply_best_vertex();
    /// The deviation of the state last evaluated.
    float last_deviation() const { return last_deviation_; }
    /// The reason the fit ended (set before the final step).
    const char* stop_reason() const { return reason_; }

  protected:
    void execute() override;

  private:
    void show_progress();
    void run_fit();
    fit_host& host_;
    fit_status& status_;
    std::int32_t pool_threads_;
    std::array<vertex, 121> vertices_{}; ///< [1..120]
    std::array<float, 121> deviations_{};
    /// The parameters at the positions of lookup, taken once per start simplex: an evaluation sends
    /// into them without asking the host again.
    std::vector<framework::fit_parameter*> coordinates_;
    vertex trial_{}, trial2_{}, centroid_{}, evaluated_{};
    float last_deviation_ = failed_deviation;
    bool error_shown_ = false;
    const char* reason_ = "";
};

} // namespace application
