/*
 * Saves and loads instrument parameters through the QVA functions and checks both the file and the
 * instrument. The fixture opens one instrument and gives each test its own file name; tests that
 * need a clean reader open a second instrument. Further tests look at the file system:
 * permissions, symbolic links, special files and leftover temporary files, each in a scratch
 * folder that removes itself. The last test loads a port from the file and follows the frames to a
 * simulated controller.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "driver/instrument_table.h"
#include "driver/profile_file.h"
#include "driver/tspektrometer.h"
#include "driver/vexdrv.h"
#include "message_recorder.h"
#include "simulated_controller.h"
#include "support/special_files.h"

namespace {

using vexdrv::detail::instrument_of;
using vexdrv::detail::profile_file;
using vexdrv::detail::TSpektrometer;

// Binary mode keeps the carriage returns, which the tests compare. A file that cannot be opened
// gives an empty text.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_text(const std::string& path, const std::string& text) {
  // The temporary stream is destroyed at the end of the statement, so the text is written and the
  // file closed before the caller goes on.
  std::ofstream(path, std::ios::binary) << text;
}

class parameter_file : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs and different tests from sharing a file.
    path = ::testing::TempDir() + "vexdrv_parameters_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
    // A file left by an aborted run would be merged into the next save, so it is removed first.
    std::remove(path.c_str());
    handle = QVA_Init();
    ASSERT_NE(handle, 0);
  }
  void TearDown() override {
    // Tests also open a second instrument, so all slots are closed, not just the handle of the
    // fixture.
    for (vexdrv_handle h = 1; h <= 10; ++h) QVA_Close(h);
    std::remove(path.c_str());
  }
  TSpektrometer& instrument() { return *instrument_of(handle); }

  vexdrv_test::message_recorder boxes;
  std::string path;
  vexdrv_handle handle = 0;
};

TEST_F(parameter_file, save_and_load_round_trip) {
  TSpektrometer& a = instrument();
  ASSERT_EQ(QVA_SetStartpixel(handle, 0), 0);
  ASSERT_EQ(a.set_pixel_count(512), 0);
  ASSERT_EQ(QVA_Compression(handle, 2), 0);
  ASSERT_EQ(QVA_SetIntegrationTime(handle, 150), 0);
  ASSERT_EQ(QVA_SetAveraging(handle, 3), 0);
  ASSERT_EQ(a.set_channel(2), 0);
  ASSERT_EQ(a.set_serial_number(std::string("AB12")), 0);
  ASSERT_EQ(a.set_monochromator("QVA-M2"), 0);
  ASSERT_EQ(a.set_grating(1.5), 0);
  ASSERT_EQ(a.set_shift(2.5), 0);
  ASSERT_EQ(a.set_focus(60), 0);
  ASSERT_EQ(a.set_incident_angle(5), 0);
  ASSERT_EQ(a.set_exit_angle(22), 0);
  ASSERT_EQ(a.set_correction(0.25), 0);
  ASSERT_EQ(a.set_reference_reflectivity(0.8), 0);
  ASSERT_EQ(a.set_reference_transmittivity(0.7), 0);
  // The 3 becomes part of the section names Array3 and Spectrometer3, while Photometry has no
  // number.
  ASSERT_EQ(QVA_SaveParameters(handle, path.c_str(), 3), 0);

  const std::string text = read_text(path);
  // The complete line ends are compared, including the blank that follows some values, as in the
  // pixel and grating lines.
  for (const char* line : {"[Array3]\r\n", "[Spectrometer3]\r\n", "[Photometry]\r\n", "pixel=512 \r\n",
                           "integrationtime=150.00\r\n", "average=3 \r\n", "channel=2\r\n", "compression=2\r\n",
                           "line=<none>\r\n", "port=<none>\r\n", "grating=1.5000 \r\n", "shift=2.5000\r\n",
                           "monochromator=QVA-M2\r\n", "correction=0.2500\r\n", "serialnumber=AB12\r\n",
                           "Reference-Reflectivity=0.8000\r\n", "Use Reflectivity File=0\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(text.find("baud"), std::string::npos);  // kind 0 has no controller rate

  // The second instrument starts with default values, so the ones compared below must have come
  // from the file.
  const vexdrv_handle b_handle = QVA_Init();
  ASSERT_EQ(QVA_LoadParameters(b_handle, path.c_str(), 3), 0);
  const TSpektrometer& b = *instrument_of(b_handle);
  EXPECT_EQ(b.pixel_count(), 512);
  EXPECT_EQ(b.compression(), 2);
  EXPECT_EQ(b.integration_time(), 150);
  EXPECT_EQ(b.averaging(), 3);
  EXPECT_EQ(b.channel(), 2);
  EXPECT_EQ(b.serial_number(), "AB12");
  EXPECT_EQ(b.monochromator(), 2);
  EXPECT_EQ(b.grating(), 1.5);
  EXPECT_EQ(b.shift(), 2.5);
  EXPECT_EQ(b.focus(), 60);
  EXPECT_EQ(b.incident_angle(), 5);
  EXPECT_EQ(b.exit_angle(), 22);
  EXPECT_EQ(b.correction(), 0.25);
  EXPECT_EQ(b.reference_reflectivity(), 0.8);
  EXPECT_EQ(b.reference_transmittivity(), 0.7);
  // The wavelengths are not among the lines checked above; equal tables show that the load
  // computed them anew from the geometry and pixel count.
  EXPECT_EQ(b.wavelengths(), a.wavelengths());
}

// The first save writes channel, monochromator and correction; the second has the values that are
// not written. Were the old lines left standing, a later load would bring back channel 2, QVA-M4
// and 0.5.
TEST_F(parameter_file, keys_a_save_leaves_out_are_removed) {
  TSpektrometer& a = instrument();
  a.set_channel(2);
  a.set_monochromator("QVA-M4");
  a.set_correction(0.5);
  ASSERT_EQ(QVA_SaveParameters(handle, path.c_str(), 0), 0);
  a.set_channel(1);
  a.set_monochromator("QVA-M1");
  a.set_correction(0);
  ASSERT_EQ(QVA_SaveParameters(handle, path.c_str(), 0), 0);
  const profile_file file(path);
  EXPECT_FALSE(file.has("Array", "channel"));
  EXPECT_FALSE(file.has("Spectrometer", "monochromator"));
  EXPECT_FALSE(file.has("Spectrometer", "correction"));

  const vexdrv_handle b_handle = QVA_Init();
  // A correction other than 0 is set first, to show that a missing key loads its default and does
  // not leave the present value.
  instrument_of(b_handle)->set_correction(0.75);
  ASSERT_EQ(QVA_LoadParameters(b_handle, path.c_str(), 0), 0);
  EXPECT_EQ(instrument_of(b_handle)->monochromator(), 1);
  EXPECT_EQ(instrument_of(b_handle)->correction(), 0);
  EXPECT_EQ(instrument_of(b_handle)->channel(), 1);
}

TEST_F(parameter_file, an_empty_value_gives_2_after_the_table_follows_the_pixel_count) {
  write_text(path, "[Array]\r\npixel=512\r\ncompression=\r\n");
  // The pixel count is read before the empty compression stops the load with 2, so the instrument
  // has already changed to 512 pixels when the error is returned.
  EXPECT_EQ(QVA_LoadParameters(handle, path.c_str(), 0), 2);
  EXPECT_EQ(QVA_GetNumberOfPixels(handle), 512);
  // A new instrument with 512 pixels supplies the wavelengths to expect. Table and buffers must
  // have followed the new count, or the measurement below would work with sizes that do not match.
  TSpektrometer fresh;
  fresh.set_pixel_count(512);
  EXPECT_EQ(instrument().wavelengths(), fresh.wavelengths());
  EXPECT_EQ(instrument().buffer(vexdrv::detail::reflectance_measurement).size(), 512u);
  std::vector<double> values(512);
  EXPECT_EQ(QVA_Measurement(handle, values.data(), 0), 0);
}

TEST_F(parameter_file, a_save_keeps_comments_and_other_sections) {
  write_text(path, "; instruments of the lab\r\n[Array]\r\n; the left one\r\nline=QVA-D2\r\n[Notes]\r\nwho=me\r\n");
  ASSERT_EQ(QVA_SaveParameters(handle, path.c_str(), 0), 0);
  const std::string text = read_text(path);
  for (const char* line : {"; instruments of the lab\r\n", "; the left one\r\n", "[Notes]\r\nwho=me\r\n",
                           "line=<none>\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The save replaces the line entry in its place, so the old value must be gone while the comment
  // above it stays.
  EXPECT_EQ(text.find("QVA-D2"), std::string::npos);
}

// A fresh folder for files and links of one test, removed with everything in it.
class scratch_folder {
 public:
  scratch_folder() {
    // mkdtemp replaces the six X in the text it is given, so it needs a string that can be written
    // to, and the finished name is read back from it.
    std::string pattern = ::testing::TempDir() + "vexdrv_save_XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  // remove_all deletes symbolic links themselves and does not follow them.
  ~scratch_folder() { std::filesystem::remove_all(path_); }
  // An empty name gives the folder with a slash at its end, the form handed to the helpers for
  // special files.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> names(const std::string& sub = "") const {
    std::vector<std::string> list;
    for (const auto& e : std::filesystem::directory_iterator(sub.empty() ? path_ : *this / sub))
      list.push_back(e.path().filename().string());
    // The order of a directory listing is not specified, so the names are sorted before they are
    // compared.
    std::sort(list.begin(), list.end());
    return list;
  }

 private:
  std::string path_;
};

mode_t permissions(const std::string& path) {
  // stat follows symbolic links, so the result describes the target. The mask removes the file
  // type, and 0 stands for a path that cannot be examined.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(parameter_file, a_save_keeps_the_permissions_of_the_file_it_replaces) {
  const scratch_folder folder;
  std::vector<mode_t> modes{0600, 0640, 0664};
  // Only root may write a read-only file; for others the save is refused (below).
  if (::geteuid() == 0) modes.push_back(0444);
  // The existing section in the file makes each save a replacement of earlier contents and not a
  // first write.
  for (const mode_t mode : modes) {
    const std::string file = folder / "modes.ini";
    write_text(file, "[Notes]\r\nwho=me\r\n");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    ASSERT_EQ(QVA_SaveParameters(handle, file.c_str(), 0), 0) << std::oct << mode;
    EXPECT_EQ(permissions(file), mode) << std::oct << mode;
    EXPECT_NE(read_text(file).find("[Spectrometer]"), std::string::npos) << std::oct << mode;
    // Nothing but the saved file may remain in the folder, so a temporary file left by the save
    // would be noticed.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"modes.ini"}) << std::oct << mode;
    ::chmod(file.c_str(), 0600);
  }
  const std::string fresh = folder / "fresh.ini";
  ASSERT_EQ(QVA_SaveParameters(handle, fresh.c_str(), 0), 0);
  EXPECT_EQ(permissions(fresh), 0644u);
}

TEST_F(parameter_file, a_save_through_a_symbolic_link_replaces_the_target_and_keeps_the_link) {
  struct link_case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link name, its text; the first is saved to
    const char* target;                                      // in the folder "data", existing unless dangling
    bool target_exists;
  };
  // The links differ in how their text is resolved: a relative text counts from the folder that
  // holds the link, not from the working directory. In the last case the target does not exist yet
  // and must be created where the link points.
  const link_case cases[] = {
      {"absolute link into another folder", {{"setup.ini", "<abs>data/real.ini"}}, "real.ini", true},
      {"relative link", {{"setup.ini", "data/real.ini"}}, "real.ini", true},
      {"link to a link", {{"setup.ini", "second.ini"}, {"second.ini", "data/real.ini"}}, "real.ini", true},
      {"link to a file not yet there", {{"setup.ini", "data/new.ini"}}, "new.ini", false},
  };
  for (const link_case& c : cases) {
    const scratch_folder folder;
    std::filesystem::create_directory(folder / "data");
    const std::string target = folder / (std::string("data/") + c.target);
    if (c.target_exists) {
      write_text(target, "[Notes]\r\nwho=me\r\n");
      // 0600 differs from the 0644 of a newly saved file, so permissions lost on the way would
      // show.
      ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    }
    for (const auto& [name, text] : c.links) {
      // The scratch folder is known only at run time, so the mark of five characters stands for
      // it: "<abs>data/real.ini" becomes the folder's path followed by "/data/real.ini".
      const std::string contents = text.rfind("<abs>", 0) == 0 ? folder / text.substr(5) : text;
      ASSERT_EQ(::symlink(contents.c_str(), (folder / name).c_str()), 0) << c.what;
    }
    const std::string saved = folder / c.links.front().first;
    ASSERT_EQ(QVA_SaveParameters(handle, saved.c_str(), 0), 0) << c.what;

    std::vector<std::string> link_names;
    for (const auto& [name, text] : c.links) {
      EXPECT_TRUE(std::filesystem::is_symlink(folder / name)) << c.what << ": " << name;
      link_names.push_back(name);
    }
    link_names.push_back("data");
    std::sort(link_names.begin(), link_names.end());
    EXPECT_EQ(folder.names(), link_names) << c.what;
    // Both folders are listed, since a temporary file could be left beside the link or beside the
    // target.
    EXPECT_EQ(folder.names("data"), std::vector<std::string>{c.target}) << c.what;
    const std::string text = read_text(target);
    EXPECT_NE(text.find("[Spectrometer]"), std::string::npos) << c.what;
    if (c.target_exists) {
      EXPECT_NE(text.find("who=me"), std::string::npos) << c.what;
      EXPECT_EQ(permissions(target), 0600u) << c.what;
    }
  }
}

TEST_F(parameter_file, a_save_into_a_loop_of_links_fails_and_leaves_the_links) {
  const scratch_folder folder;
  // The two links point at each other, so no target can be found. The save must return 2 without
  // replacing either by a regular file.
  ASSERT_EQ(::symlink("b.ini", (folder / "a.ini").c_str()), 0);
  ASSERT_EQ(::symlink("a.ini", (folder / "b.ini").c_str()), 0);
  EXPECT_EQ(QVA_SaveParameters(handle, (folder / "a.ini").c_str(), 0), 2);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "a.ini"));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"a.ini", "b.ini"}));
}

TEST_F(parameter_file, what_is_no_regular_file_is_neither_read_nor_replaced) {
  const scratch_folder folder;
  for (const auto& special : zento_test::special_files_to_read(folder / "")) {
    SCOPED_TRACE(special.what);
    const mode_t before = zento_test::mode_at(special.path);
    // A grating of 3 differs from the default 1.98, so a load that fell back to defaults before
    // failing would be noticed.
    instrument().set_grating(3);
    EXPECT_EQ(QVA_LoadParameters(handle, special.path.c_str(), 0), 2);
    EXPECT_EQ(instrument().grating(), 3);
    EXPECT_EQ(QVA_SaveParameters(handle, special.path.c_str(), 0), 2);
    // The mode holds the file type as well as the permissions, so this also shows that the save
    // put no regular file in its place.
    EXPECT_EQ(zento_test::mode_at(special.path), before);
  }
  // Behind a symbolic link the same.
  const scratch_folder links;
  const auto specials = zento_test::make_special_files(links / "");
  for (const auto& special : specials) {
    SCOPED_TRACE(special.what);
    const std::string link = links / (std::string("link to ") + special.what);
    ASSERT_EQ(::symlink(special.path.c_str(), link.c_str()), 0);
    EXPECT_EQ(QVA_SaveParameters(handle, link.c_str(), 0), 2);
    EXPECT_TRUE(S_ISLNK(zento_test::mode_at(link)));
    // S_IFMT keeps the type bits alone, which are compared with the kind the file was made as.
    EXPECT_EQ(zento_test::mode_at(special.path) & S_IFMT, special.kind);
  }
  // One special file and one link to it for each case make up the expected number of names.
  EXPECT_EQ(links.names().size(), 2 * specials.size());  // no temporary file left
}

TEST_F(parameter_file, a_write_protected_file_is_not_replaced) {
  // The permission bits do not hold root back, so the refusal could not be seen there.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file, and does";
  const scratch_folder folder;
  const std::string file = folder / "protected.ini";
  write_text(file, "[Notes]\r\nwho=me\r\n");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // Contents, mode and folder are all compared after the refusal, so neither a partial write nor a
  // temporary file would pass.
  EXPECT_EQ(QVA_SaveParameters(handle, file.c_str(), 0), 2);
  EXPECT_EQ(read_text(file), "[Notes]\r\nwho=me\r\n");
  EXPECT_EQ(permissions(file), 0444u);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"protected.ini"});
}

TEST_F(parameter_file, a_missing_file_reads_as_defaults) {
  // Set to show that loading from a file that does not exist puts defaults in place and returns 0,
  // where an unreadable special file leaves the values alone.
  instrument().set_grating(3);
  EXPECT_EQ(QVA_LoadParameters(handle, path.c_str(), 0), 0);
  // The default of a load is 256 pixels, not the 128 a new instrument starts with.
  EXPECT_EQ(instrument().pixel_count(), 256);
  EXPECT_EQ(instrument().grating(), 1.98);
  EXPECT_EQ(instrument().detector(), 0);
  EXPECT_EQ(instrument().controller_kind(), 0);
  EXPECT_EQ(instrument().port(), nullptr);
  EXPECT_EQ(instrument().serial_number(), "000000");
}

TEST_F(parameter_file, section_numbers) {
  EXPECT_EQ(QVA_SaveParameters(handle, path.c_str(), 11), 1);
  // The section number is checked before the file is touched, so none is created.
  EXPECT_FALSE(std::ifstream(path).good());
  EXPECT_EQ(QVA_SaveParameters(handle, nullptr, 1), 1);
  write_text(path, "[Array11]\r\npixel=64\r\n");
  // A load treats the number differently from a save: section 11 returns 1, yet its pixel count is
  // applied and the wavelength table resized to 64.
  EXPECT_EQ(QVA_LoadParameters(handle, path.c_str(), 11), 1);
  EXPECT_EQ(QVA_GetNumberOfPixels(handle), 64);
  EXPECT_EQ(instrument().wavelengths().size(), 64u);
  EXPECT_EQ(QVA_LoadParameters(handle, path.c_str(), -1), 1);
}

TEST_F(parameter_file, values_are_read_from_the_start_of_the_text) {
  struct value_case {
    const char* file;
    std::function<bool(const TSpektrometer&)> check;
  };
  // All cases load into the same instrument in this order, and one depends on it: the delay of
  // 2000000000 is refused and the 250 from the case before must still be there. Other cases show
  // that text after a number is ignored, that text without a number gives 0, and that section and
  // key names are found in either letter case.
  const value_case cases[] = {
      {"[Photometry]\r\nUse Reflectivity File=2\r\n", [](const TSpektrometer& s) { return !s.use_reflectivity_file(); }},
      {"[Photometry]\r\nUse Reflectivity File=1\r\n", [](const TSpektrometer& s) { return s.use_reflectivity_file(); }},
      {"[Spectrometer]\r\ngrating=2.5 um\r\n", [](const TSpektrometer& s) { return s.grating() == 2.5; }},
      {"[Spectrometer]\r\ngrating=abc\r\n", [](const TSpektrometer& s) { return s.grating() == 0; }},
      {"[array]\r\nPIXEL = 1024 \r\n", [](const TSpektrometer& s) { return s.pixel_count() == 1024; }},
      {"[Array]\r\naverage=4\r\n", [](const TSpektrometer& s) { return s.averaging() == 4; }},
      {"[Array]\r\nFlashDelay=250\r\n", [](const TSpektrometer& s) { return s.flash_delay() == 250; }},
      // A damaged delay beyond what a flash lamp can need is refused and the previous one stays.
      {"[Array]\r\nFlashDelay=2000000000\r\n", [](const TSpektrometer& s) { return s.flash_delay() == 250; }},
      {"[Spectrometer]\r\nmonochromator=QVA-M3\r\nexitangle=30\r\n",
       [](const TSpektrometer& s) { return s.monochromator() == 3 && s.exit_angle() == 30; }},
  };
  for (const value_case& c : cases) {
    write_text(path, c.file);
    // Set away from 30 before each load, so that the exit angle checked in the last case must come
    // from the file.
    instrument().set_exit_angle(60);
    EXPECT_EQ(QVA_LoadParameters(handle, path.c_str(), 0), 0) << c.file;
    EXPECT_TRUE(c.check(instrument())) << c.file;
  }
}

TEST(parameter_file_on_controller, load_opens_the_port_and_applies_averaging_last) {
  // Declared before the controller, so messages are recorded until the controller is gone. There
  // is no fixture here, so the test closes its handle and removes its file itself.
  vexdrv_test::message_recorder boxes;
  vexdrv_test::simulated_controller sim;
  const std::string path = ::testing::TempDir() + "vexdrv_port_" + std::to_string(getpid()) + ".ini";
  // The device of a port can come from the parameter file itself.
  write_text(path, "[Array2]\r\nline=QVA-D2\r\ninterface=QVA-C2\r\nport=COM6\r\nVEXDRV_COM6=" + sim.device() +
                       "\r\naverage=4\r\npixel=512\r\nbaud=57600\r\n");
  const vexdrv_handle handle = QVA_Init();
  ASSERT_EQ(QVA_LoadParameters(handle, path.c_str(), 2), 0);
  using vexdrv_test::to_bytes;
  // After the opening exchange the line sends 100 ms, 0x0064, and averaging 1, the settings it had
  // before. Then come the values of the file: 512 pixels, rate index 3 for 57600 and averaging 4.
  // Averaging stands before the pixel count in the file but is sent after it, so the order of the
  // lines does not set the order of the frames.
  const std::string expected = std::string("xxxxx") + "xxxxx" + "?1234" + std::string("I\0\x64\0\0", 5) +
                               "Z\x01xxx" + std::string("P\x02\0\0\0", 5) + "B\x03xxx" + "Z\x04xxx" + "vxxxx" +
                               "xxxxx";
  EXPECT_EQ(sim.received(), to_bytes(expected));
  EXPECT_EQ(QVA_GetNumberOfPixels(handle), 512);
  EXPECT_EQ(instrument_of(handle)->averaging(), 4);
  // Closed while the simulated controller still exists, so the closing exchange has a partner.
  EXPECT_EQ(QVA_Close(handle), 0);
  std::remove(path.c_str());
}

}  // namespace
