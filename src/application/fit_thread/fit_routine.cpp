// The downhill simplex: preparation, evaluation, ranking and moves, and the thread body.
#include "application/fit_thread/fit_routine.h"

#include <cmath>
#include <exception>
#include <limits>

#include "framework/fitting/fit_parameter.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/thread_pool.h"

namespace application {

namespace {

// The range test takes in every mode numbered from grid_10 to grid_100, both ends included, so a
// mode given a number in between would take part in the simplex too.
bool eligible(const framework::fit_parameter& p)
{
    namespace v = framework::variation_modes;
    return p.variation == v::downhill_simplex ||
           (p.variation >= v::grid_10 && p.variation <= v::grid_100);
}

/// A deviation that can be ranked: a failure, no number or the spectra list's not-valid value count
/// as failed_deviation.
float rankable(float d)
{
    // NaN compares false with everything and would upset the ranking, and an infinite value would
    // turn the spread into infinity divided by infinity. The largest float is finite and therefore
    // needs its own test.
    if (!std::isfinite(d) || d >= std::numeric_limits<float>::max()) return failed_deviation;
    return d;
}

} // namespace

// Needs at least two vertices, as d[1] and d[2] are read at once. For deviations 3, 1, 2 the
// result is best 2, worst 1, next-worst 3 and a spread of 2 * |3 - 1| / (3 + 1) = 1.
simplex_ranking rank_vertices(const float* d, std::int32_t count)
{
    simplex_ranking r;
    r.best = 1;
    // Starting from the first two vertices keeps worst and next_worst different from the outset,
    // even when all deviations are equal.
    if (d[1] > d[2])
        r.worst = 1, r.next_worst = 2;
    else
        r.worst = 2, r.next_worst = 1;
    for (std::int32_t j = 1; j <= count; ++j) {
        if (d[j] < d[r.best]) r.best = j;
        if (d[j] > d[r.worst]) {
            // The former worst is pushed down to next-worst before its place is taken; the other
            // order would lose it.
            r.next_worst = r.worst;
            r.worst = j;
        } else if (d[j] > d[r.next_worst] && j != r.worst) {
            r.next_worst = j;
        }
    }
    const float w = d[r.worst], b = d[r.best];
    const float sum = std::fabs(w) + std::fabs(b);
    // The difference is taken relative to the mean size of both deviations. Two zeros would give
    // 0/0, so they count as no spread.
    r.spread = sum == 0.0f ? 0.0f : 2.0f * std::fabs(w - b) / sum;
    return r;
}

// The results are string literals, so the pointer stays valid and can be kept in reason_ until the
// final step.
const char* final_stop_reason(bool user, bool converged, bool timed_out, bool below_target)
{
    const char* reason = "";
    if (user) reason = "User";
    if (converged) reason = "ZENTO";
    if (timed_out) reason = "Timeout";
    if (below_target) reason = "Deviation";
    return reason;
}

bool fit_timed_out(float limit, float seconds)
{
    return limit > 0.001f && seconds > limit;
}

bool fit_below_target(float best, float target)
{
    return best < target;
}

fit_routine::fit_routine(fit_host& host, fit_status& status, std::int32_t pool_threads)
    : host_(host), status_(status), pool_threads_(pool_threads)
{
}

fit_routine::~fit_routine()
{
    // The body reads this object's members: it ends before they go.
    terminate();
    wait();
}

// Has to succeed once before the thread starts, because run_fit ranks the deviations straight
// away. run_fit calls it again to build a fresh simplex around the values the parameters hold at
// that moment.
bool fit_routine::prepare_simplex()
{
    // No real spread exceeds 2, so this start value keeps the first step of a new simplex from
    // being taken for an unchanged one.
    previous_spread = 1e30f;
    const std::int32_t count = host_.fit_parameter_count();
    dimension = 0;
    for (std::int32_t k = 1; k <= count; ++k)
        if (eligible(host_.fit_parameter_at(k))) ++dimension;
    host_.prepare_fit_formulas();
    lookup.clear();
    // Masters are collected in the first pass and the rest in the second. With a non-master at
    // position 1 and masters at 2 and 3, lookup becomes 2, 3, 1, and each evaluation sends the
    // masters' values first.
    for (int pass = 0; pass < 2; ++pass)
        for (std::int32_t k = 1; k <= count; ++k) {
            const framework::fit_parameter& p = host_.fit_parameter_at(k);
            const bool master = p.kind == framework::fit_parameter_kinds::master;
            if (eligible(p) && master == (pass == 0)) lookup.push_back(k);
        }
    // Entry i - 1 belongs to coordinate i of a vertex. The pointers are not owned: the list has to
    // keep these items as long as the fit runs.
    coordinates_.clear();
    for (const std::int32_t k : lookup)
        coordinates_.push_back(&host_.fit_parameter_at(k));
    if (dimension == 0 || dimension > max_fit_dimension) return false;
    for (std::int32_t j = 1; j <= dimension + 1; ++j)
        for (std::int32_t i = 1; i <= dimension; ++i)
            vertices_[std::size_t(j)][std::size_t(i)] = coordinates_[std::size_t(i - 1)]->value;
    // Each vertex after the first is stretched by one percent along its own axis: values 10 and 20
    // give the vertices (10, 20), (10.1, 20) and (10, 20.2).
    for (std::int32_t k = 1; k <= dimension; ++k)
        vertices_[std::size_t(k + 1)][std::size_t(k)] *= 1.01f;
    for (std::int32_t j = 1; j <= dimension + 1; ++j)
        deviations_[std::size_t(j)] = evaluate_vertex(vertices_[std::size_t(j)]);
    vertex_count = dimension + 1;
    return true;
}

float fit_routine::evaluate_vertex(const vertex& v)
{
    evaluated_ = v; // the vertex itself keeps its coordinates
    for (std::int32_t i = 1; i <= dimension; ++i) {
        framework::fit_parameter& p = *coordinates_[std::size_t(i - 1)];
        float& c = evaluated_[std::size_t(i)];
        // Equal limits mean that the parameter has none. With limits 0 and 5 a coordinate of 5.3
        // is sent as 5, while the vertex keeps 5.3 for later moves.
        if (p.low_limit != p.high_limit) {
            if (c < p.low_limit) c = p.low_limit;
            if (c > p.high_limit) c = p.high_limit;
            p.value = c;
        } else if (c >= 0) {
            p.value = c;
        } // a negative coordinate without limits: the present value is sent again
        p.send_value();
    }
    // A failed recalculation must not end the fit: the point gets a very high deviation, and the
    // ranking then drives the simplex away from it.
    float d = failed_deviation;
    try {
        host_.update_data();
        d = rankable(host_.fit_deviation());
    } catch (...) {
        d = failed_deviation;
        // Once per fit, and never awaited: the fit goes on with the next point.
        if (!error_shown_) {
            error_shown_ = true;
            platform::post_to_gui([] { framework::message_box(fit_computation_error_text); });
        }
    }
    last_deviation_ = d;
    return d;
}

bool fit_routine::simplex_step()
{
    const simplex_ranking r = rank_vertices(deviations_.data(), vertex_count);
    best_index = r.best;
    worst_index = r.worst;
    next_worst_index = r.next_worst;
    spread = r.spread;
    // The comparison is exact on purpose of the stop rule: a spread that repeats to the last bit
    // counts as standstill, even above the tolerance.
    spread_unchanged = spread == previous_spread;
    if (!spread_unchanged) previous_spread = spread;
    if (spread < tolerance || spread_unchanged) return false;
    move_simplex();
    return true;
}

// Tries in turn a reflection of the worst vertex, an expansion when that is a new best, a
// contraction, and last a shrinking of the whole simplex. It relies on the indices simplex_step
// has just set. The model is left at the point evaluated last, which need not be the best one.
void fit_routine::move_simplex()
{
    const auto n = std::size_t(dimension);
    vertex& worst = vertices_[std::size_t(worst_index)];
    for (std::size_t i = 1; i <= n; ++i) {
        float sum = 0.0f;
        for (std::int32_t j = 1; j <= vertex_count; ++j)
            if (j != worst_index) sum += vertices_[std::size_t(j)][i];
        // Leaving out the worst of dimension + 1 vertices leaves exactly `dimension` summands.
        centroid_[i] = sum / float(dimension);
    }
    // Mirrors the worst vertex through the centroid: a centroid of 4 and a worst value of 1 give
    // 7.
    for (std::size_t i = 1; i <= n; ++i)
        trial_[i] = 2.0f * centroid_[i] - 1.0f * worst[i];
    const float y = evaluate_vertex(trial_);
    float& worst_deviation = deviations_[std::size_t(worst_index)];
    if (y < deviations_[std::size_t(best_index)]) {
        // Has to come before the expansion is evaluated, since that evaluation replaces the values
        // to be saved.
        host_.save_test_as_best();
        // Goes as far again beyond the reflected point: with 7 and a centroid of 4 it tries 10.
        for (std::size_t i = 1; i <= n; ++i)
            trial2_[i] = 2.0f * trial_[i] - 1.0f * centroid_[i];
        const float y2 = evaluate_vertex(trial2_);
        if (y2 < y) {
            worst = trial2_;
            worst_deviation = y2;
            host_.save_test_as_best();
        } else {
            worst = trial_;
            worst_deviation = y;
        }
        return;
    }
    if (y < deviations_[std::size_t(next_worst_index)]) {
        worst = trial_;
        worst_deviation = y;
        return;
    }
    // `worst` refers to the stored vertex, so a reflected point taken over here is also the one
    // contracted below: 7 and a centroid of 4 give 5.5, whereas the old worst value of 1 gives
    // 2.5.
    if (y < worst_deviation) {
        worst = trial_;
        worst_deviation = y;
    }
    for (std::size_t i = 1; i <= n; ++i)
        trial2_[i] = 0.5f * worst[i] + 0.5f * centroid_[i];
    const float y2 = evaluate_vertex(trial2_);
    if (y2 < worst_deviation) {
        worst = trial2_;
        worst_deviation = y2;
        return;
    }
    // No single point helped, so every other vertex moves halfway to the best one and is evaluated
    // again. The best is skipped and keeps its coordinates and deviation.
    const vertex& best = vertices_[std::size_t(best_index)];
    for (std::int32_t j = 1; j <= vertex_count; ++j) {
        if (j == best_index) continue;
        vertex& v = vertices_[std::size_t(j)];
        for (std::size_t i = 1; i <= n; ++i)
            v[i] = 0.5f * (v[i] + best[i]);
        deviations_[std::size_t(j)] = evaluate_vertex(v);
    }
}

void fit_routine::apply_best_vertex()
{
    // Ranked again: a move of the last pass may have found the lowest deviation.
    best_index = rank_vertices(deviations_.data(), vertex_count).best;
    evaluate_vertex(vertices_[std::size_t(best_index)]);
}

// Touches the display and is therefore called only from inside synchronize.
void fit_routine::show_progress()
{
    host_.show_deviation_text(framework::real_to_string(status_.shown_deviation.load(), 10, 7));
    host_.show_fit_label("Iter.: " + framework::int_to_string(iterations, 5) + "  " + host_.time_since_start_text() +
                         "   Avg. time:" + framework::real_to_string(status_.average_iteration_time.load(), 6, 2) +
                         " s" + "   Tol.: " + framework::real_to_string(spread, 10, 5));
    host_.update_fit_list();
}

// Each pass makes one simplex step, publishes an improvement and checks the stop conditions. These
// are tested at the end, so at least one pass is made whatever the limits are.
void fit_routine::run_fit()
{
    synchronize([this] {
        host_.show_fit_label("");
        host_.bring_to_front();
    });
    rebuilds = 1;
    bool converged = false, timed_out = false;
    for (;;) {
        ++iterations;
        // The count is raised first, so the division never meets zero; 12 s after 4 iterations
        // give 3 s.
        status_.average_iteration_time.store(host_.fit_seconds() / float(iterations));
        const bool moved = simplex_step();
        const float d = last_deviation_;
        if (status_.best_deviation.load() > d) {
            status_.best_deviation.store(d);
            status_.shown_deviation.store(d);
            synchronize([this] {
                host_.update_plot();
                show_progress();
            });
        }
        if (!moved) {
            const float best = status_.best_deviation.load();
            // The first two standstills each rebuild the simplex and note the best deviation. At
            // the third, an unchanged best means convergence; a better one sets the count back to
            // 1, and the next pass, finding the same spread again, starts a new round of rebuilds.
            if (rebuilds < 3) {
                best_at_rebuild = best;
                prepare_simplex();
                ++rebuilds;
            } else if (best_at_rebuild == best) {
                converged = true;
            } else {
                rebuilds = 1;
                best_at_rebuild = best;
                converged = false;
            }
        }
        timed_out = fit_timed_out(status_.fit_time_limit, host_.fit_seconds());
        if (terminated() || converged || timed_out ||
            fit_below_target(status_.best_deviation.load(), status_.target_deviation))
            break;
    }
    reason_ = final_stop_reason(terminated(), converged, timed_out,
                                fit_below_target(status_.best_deviation.load(), status_.target_deviation));
    apply_best_vertex();
}

void fit_routine::execute()
{
    std::exception_ptr failure;
    platform::raise_thread_priority(); // one step above normal
    try {
        // Pool and scope live only inside the try block, so both are gone, the scope first, before
        // the final step runs.
        platform::thread_pool pool(pool_threads_);
        platform::pool_scope scope(&pool);
        run_fit();
    } catch (...) {
        failure = std::current_exception();
    }
    // The last step, also after a failure: the stop reason, then the flag, then the end of the fit.
    synchronize([this, failure] {
        // The reason is still empty when the fit failed before choosing one; then none is
        // reported.
        if (*reason_) host_.fit_stop_reason(reason_);
        host_.show_fit_label("");
        status_.fitting.store(false);
        host_.fit_ended();
        // Comes last so that a failure still clears the flag and ends the fit for the host before
        // it is passed on.
        if (failure) std::rethrow_exception(failure);
    });
}

} // namespace application
