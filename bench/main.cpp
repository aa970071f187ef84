// The benchmark program: runs every benchmark, or those whose names are given on the command line.
#include "benchmarks.h"

#include <cstring>

namespace {

struct entry {
    const char* name;
    void (*run)();
};

// One line per benchmark.
constexpr entry benchmarks[] = {
    {"grid-repaint-30000-rows", bench::grid_repaint},
    {"stack-reference", bench::stack_reference},
    {"stack-variants", bench::stack_variants},
    {"spectrum-recalc", bench::spectrum_recalc},
    {"fit-step-threads", bench::fit_step_threads},
    {"formula-parse-200kb", bench::formula_parse_200kb},
    {"integral-quantities-update", bench::integral_quantities_update},
    {"program-start", bench::main_window_start},
    {"view-page-draw", bench::view_page_draw},
    {"virtual-tower", bench::virtual_tower},
};

bool wanted(const char* name, int argc, char** argv)
{
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // --check: the benchmarks' check values only (the test build runs this).
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0) {
        const bool reference = bench::stack_reference(true);
        return bench::stack_variants(true) && reference ? 0 : 1;
    }
    if (bench::is_program_start_child(argc, argv)) return bench::program_start_child(argv[0]);
    for (const entry& e : benchmarks)
        if (e.run && wanted(e.name, argc, argv)) e.run();
    return 0;
}
