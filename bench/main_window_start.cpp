// The program's real start (timed in a child process), and the save and load of a configuration of about
// 1 MB (materials and spectra of 2000 points, both workbooks) in a main window over the parts' stand-ins,
// without the recalculation that follows a load.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "application/main_window/zento_98_main.h"
#include "bench_output.h"
#include "benchmarks.h"
#include "framework/objects/stream_version.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "materials/list/df_list.h"
#include "platform/registry.h"
#include "platform/threads.h"

namespace bench {

namespace {

/// A folder of its own for the program's files and the registry, removed at the end.
class scratch
{
  public:
    scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zento_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        path = pattern;
        platform::set_registry_file_path(path + "/registry.ini");
    }
    ~scratch()
    {
        platform::set_registry_file_path({});
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

std::unique_ptr<application::TZENTO_98_main> new_main_window(const scratch& folder, std::vector<std::string> args = {})
{
    return std::make_unique<application::TZENTO_98_main>(application::main_window_parts_registry{},
                                                         application::start_options{std::move(args), folder.path});
}

/// Materials and spectra of 2000 points and both workbooks filled until the file holds about 1 MB.
void fill_megabyte(application::TZENTO_98_main& m)
{
    for (int i = 0; i < 24; ++i) {
        m.materials->new_item("Imported dielectric function");
        m.materials->material(static_cast<std::size_t>(m.materials->item_count() - 1))
            ->set_caption("material " + std::to_string(i));
    }
    m.materials->set_all_ranges(2000, framework::spectral_units::wavenumber, 500, 5000);
    for (int i = 1; i < 24; ++i)
        m.spectra->new_item(layers::spectrum_simulation_type);
    m.spectra->set_all_ranges(2000, framework::spectral_units::wavenumber, 500, 5000);
    for (int r = 1; r <= 3000; ++r)
        for (int c = 1; c <= 6; ++c) {
            m.workbook->write_cell_number("Fit results", r, c, r * 0.001 + c);
            m.batch_control->window().write_cell_number("Results", r, c, r * 0.002 + c);
        }
    m.store_workbook = 1;
    m.store_batch_control = 1;
}

} // namespace

void main_window_start()
{
    program_start();
    scratch folder;
    if (folder.path.empty()) return;

    auto m = new_main_window(folder);
    fill_megabyte(*m);
    const std::string file = folder.path + "/megabyte.zn2";
    m->SaveDialog1.file_name = file;
    const double save_ms = best_ms(3, [&] { m->save_configuration(); });
    // Each load as from the File menu: the objects it replaces are released once the pending
    // messages run, which the program's event loop does after the load, outside the time taken.
    double load_ms = 1e300;
    for (int k = 0; k < 3; ++k) {
        load_ms = std::min(load_ms, best_ms(1, [&] {
            auto stream = platform::config_stream::from_file(file);
            framework::read_version = stream.read_float32();
            m->load_config(stream);
        }));
        platform::process_messages();
    }
    print("configuration-save-1mb", save_ms, "ms");
    print("configuration-load-1mb", load_ms, "ms");
    print("configuration-load-1mb-size", static_cast<double>(std::filesystem::file_size(file)) / 1e6, "MB");
}

} // namespace bench
