/*
 * Guards the binary interface of the built driver library. One list of mangled names in ordinal
 * order serves two tests: the first compares it with the symbols nm reports, the second with the
 * addresses vexdrv_ordinal returns from the loaded library. The last test calls functions through
 * their ordinals, so a new or changed export has to be entered in this list as well.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "driver/vexdrv.h"

namespace {

// The nineteen functions in ordinal order (alphabetical, QVA_Init with arguments before the one without).
const std::vector<std::string> ordinal_names = {
    "_Z9QVA_Closes",
    "_Z15QVA_Compressionsi",
    "_Z11QVA_GetDatasPd",
    "_Z21QVA_GetNumberOfPixelss",
    "_Z19QVA_GetSerialNumbers",
    "_Z18QVA_GetSinglePixelsib",
    "_Z18QVA_GetWavelengthssPd",
    "_Z8QVA_InitssPKcsssss",
    "_Z8QVA_Initv",
    "_Z18QVA_LoadParameterssPKcs",
    "_Z23QVA_LoadParametersEPROMs",
    "_Z15QVA_MeasurementsPdi",
    "_Z18QVA_SaveParameterssPKci",
    "_Z22QVA_SetAutoIntegrationsi",
    "_Z16QVA_SetAveragingsi",
    "_Z15QVA_SetBaudratesj",
    "_Z22QVA_SetIntegrationTimesi",
    "_Z17QVA_SetStartpixelsi",
    "_Z17QVA_ShowLastErrorv",
};

TEST(exported_symbols, the_library_exports_exactly_the_driver_functions_and_two_helpers) {
  FILE* pipe = popen("nm -D --defined-only '" VEXDRV_LIBRARY "'", "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> exported;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::istringstream fields(line);
    std::string address, type, name;
    fields >> address >> type >> name;
    // A line of nm holds address, type and name. One with fewer fields leaves the name empty and
    // is skipped.
    if (!name.empty()) exported.push_back(name);
  }
  // pclose waits for nm and returns its exit status, so a failed nm is not mistaken for a library
  // without symbols.
  ASSERT_EQ(pclose(pipe), 0);
  std::vector<std::string> expected = ordinal_names;
  expected.push_back("vexdrv_ordinal");
  expected.push_back("vexdrv_set_message_handler");
  // A copy is sorted, because ordinal_names itself must stay in ordinal order for the test that
  // follows.
  std::sort(expected.begin(), expected.end());
  std::sort(exported.begin(), exported.end());
  EXPECT_EQ(exported, expected);
}

TEST(exported_symbols, the_ordinal_table_of_the_built_library_follows_the_ordinals) {
  void* library = dlopen(VEXDRV_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto ordinal = reinterpret_cast<vexdrv_function (*)(int)>(dlsym(library, "vexdrv_ordinal"));
  ASSERT_NE(ordinal, nullptr);
  for (int n = 1; n <= 19; ++n) {
    // Ordinals start at 1 and the list at 0: ordinal 1 is compared with entry 0 and ordinal 19
    // with entry 18.
    void* by_name = dlsym(library, ordinal_names[static_cast<std::size_t>(n - 1)].c_str());
    ASSERT_NE(by_name, nullptr) << ordinal_names[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(reinterpret_cast<void*>(ordinal(n)), by_name) << "ordinal " << n;
  }
  for (int n : {-1, 0, 20}) EXPECT_EQ(ordinal(n), nullptr) << "ordinal " << n;
  dlclose(library);
}

TEST(exported_symbols, ordinals_bind_to_working_functions) {
  using namespace vexdrv_types;
  EXPECT_EQ(vexdrv_ordinal(1), reinterpret_cast<vexdrv_function>(static_cast<close_fn>(&QVA_Close)));
  // A function obtained by ordinal must be cast back to its own type before the call; calling it
  // through another function type is undefined.
  const auto init = reinterpret_cast<init_default_fn>(vexdrv_ordinal(9));
  const auto pixels = reinterpret_cast<get_number_of_pixels_fn>(vexdrv_ordinal(4));
  const auto close = reinterpret_cast<close_fn>(vexdrv_ordinal(1));
  const vexdrv_handle h = init();
  ASSERT_NE(h, 0);
  EXPECT_EQ(pixels(h), 128);
  EXPECT_EQ(close(h), 0);
}

}  // namespace
