// The driver-library window against the real libvexdrv.so and a simulated controller on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdlib>

#include "acquisition/acquisition_fixture.h"
#include "acquisition/driver/qva_main.h"
#include "simulated_controller.h"

namespace {

// Binds the real library's functions into table before a test and directs port COM7 to the
// simulated controller through an environment variable. The driver's messages go to the program's
// message box function, which lets a test read them through message_texts.
class qva_library : public zento_test::acquisition_test
{
  protected:
    void SetUp() override
    {
        acquisition_test::SetUp();
        std::string message;
        ASSERT_TRUE(acquisition::bind_vexdrv_functions(&vexdrv_ordinal, table, message)) << message;
        previous = vexdrv_set_message_handler(&acquisition::driver_message_box);
        setenv("VEXDRV_COM7", controller.device().c_str(), 1);
    }
    void TearDown() override
    {
        // The variable and the message handler are process-wide, so both are undone here before
        // the base fixture goes.
        unsetenv("VEXDRV_COM7");
        vexdrv_set_message_handler(previous);
        acquisition_test::TearDown();
    }
    acquisition::vexdrv_functions table;
    vexdrv_message_handler previous = nullptr;
    vexdrv_test::simulated_controller controller;
};

TEST_F(qva_library, every_ordinal_is_bound)
{
    EXPECT_EQ(reinterpret_cast<vexdrv_function>(table.init), vexdrv_ordinal(8));
    EXPECT_EQ(reinterpret_cast<vexdrv_function>(table.set_startpixel), vexdrv_ordinal(18));
    acquisition::vexdrv_functions partial;
    std::string message;
    // Ordinal 11 alone is answered with null; the binding has to fail and name that number in its
    // message.
    EXPECT_FALSE(acquisition::bind_vexdrv_functions(
        [](int n) { return n == 11 ? nullptr : vexdrv_ordinal(n); }, partial, message));
    EXPECT_EQ(
        message,
        "The spectrometer driver library vexdrv offers no function of ordinal 11. The program cannot start.");
}

TEST_F(qva_library, dark_background_and_sample_give_the_reflectance)
{
    acquisition::Tqva_main w(nullptr, &table);
    w.set_caption("Line");
    w.port = "COM7";
    // Flat spectra keep the result easy to work out: all 512 pixels carry the same count.
    const auto level = [&](std::uint16_t counts) {
        controller.set_pixels(std::vector<std::uint16_t>(512, counts));
    };
    // Dark 100, background 1100 and sample 600 give (600 - 100) / (1100 - 100) = 0.5 at each
    // pixel. No initialisation is asked for beforehand; the first click has to bring it about.
    level(100);
    w.DarkSpectrumClick();
    ASSERT_EQ(w.initialised, 1) << ::testing::PrintToString(message_texts());
    EXPECT_EQ(w.grid_points, 512);
    level(1100);
    w.BackgroundClick();
    level(600);
    w.ReflectanceClick();
    ASSERT_EQ(w.y_values.size(), 512u);
    for (float v : w.y_values)
        ASSERT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_LT(w.xmin, w.xmax);
    for (const std::string& m : message_texts())
        EXPECT_EQ(m, "Reading from controller eprom failed!"); // the simulated memory holds no instrument
}

} // namespace
