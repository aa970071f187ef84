/*
 * Checks TPort against pseudo-terminal simulators in place of hardware. The fixture points
 * VEXDRV_COMn environment variables at the simulators' devices, so a port must be constructed
 * after SetUp has run. Results are read back from three sides: the port's return values, the bytes
 * and host rate seen by a simulator, and the message boxes the recorder caught.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "driver/tport.h"
#include "message_recorder.h"
#include "simulated_controller.h"

namespace {

using vexdrv::detail::parity;
using vexdrv::detail::TPort;
using vexdrv_test::simulated_controller;
using vexdrv_test::to_bytes;

class serial_port : public ::testing::Test {
 protected:
  void SetUp() override {
    // COM3 and COM10 lead to one simulator and COM1 to the other, so a COM10 port mistaken for
    // COM1 would show up in the wrong log.
    setenv("VEXDRV_COM3", sim.device().c_str(), 1);
    setenv("VEXDRV_COM1", other.device().c_str(), 1);
    setenv("VEXDRV_COM10", sim.device().c_str(), 1);
    setenv("VEXDRV_COM8", "/nonexistent/tty", 1);
  }
  void TearDown() override {
    for (const char* key : {"VEXDRV_COM3", "VEXDRV_COM1", "VEXDRV_COM10", "VEXDRV_COM8"}) unsetenv(key);
  }

  vexdrv_test::message_recorder boxes;
  simulated_controller sim;
  simulated_controller other;
};

TEST_F(serial_port, ports_on_one_number_share_the_device_until_the_last_is_destroyed) {
  auto first = std::make_unique<TPort>("COM3", parity::none);
  auto second = std::make_unique<TPort>("COM3", parity::none);
  ASSERT_TRUE(first->has_device());
  ASSERT_TRUE(second->has_device());
  first.reset();
  const std::uint8_t byte = 'x';
  EXPECT_TRUE(second->write(1, &byte));
  second.reset();
  // Closed (and no longer exclusive): a new port opens the device again.
  TPort again("COM3", parity::none);
  EXPECT_TRUE(again.has_device());
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(serial_port, com10_and_com1_are_different_numbers) {
  TPort ten("COM10", parity::none);
  TPort one("COM1", parity::none);
  ASSERT_TRUE(ten.has_device());
  ASSERT_TRUE(one.has_device());
  const std::uint8_t bytes[] = {'A', 'B'};
  ten.write(1, bytes);
  one.write(1, bytes + 1);
  std::uint8_t echo = 0;
  // Neither simulator answers a lone byte; what each received tells which device the port holds.
  one.read(1, &echo);
  EXPECT_EQ(sim.received(), to_bytes("A"));
  EXPECT_EQ(other.received(), to_bytes("B"));
}

TEST_F(serial_port, a_name_without_a_number_has_no_device_and_reads_zeros) {
  TPort port("COMX", parity::none);
  EXPECT_FALSE(port.has_device());
  std::uint8_t buffer[4] = {1, 2, 3, 4};
  EXPECT_EQ(port.read(4, buffer), 0);
  // The OR is 0 only if all four bytes, preset to 1 to 4, were overwritten.
  EXPECT_EQ(buffer[0] | buffer[1] | buffer[2] | buffer[3], 0);
  EXPECT_TRUE(port.write(4, buffer));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(serial_port, the_multiplier_divides_the_programmed_rate) {
  TPort port("COM3", parity::none);
  EXPECT_FALSE(port.set_multiplier(3));
  EXPECT_TRUE(port.set_multiplier(2));
  EXPECT_TRUE(port.set_rate(57600));
  // 57600 programmed with multiplier 2 gives 57600 / 2 = 28800 on the line.
  EXPECT_EQ(sim.host_rate(), 28800u);
  // A second port on the open number takes the device as it is.
  TPort second("COM3", parity::none);
  EXPECT_EQ(sim.host_rate(), 28800u);
}

TEST_F(serial_port, a_read_times_out_with_what_arrived) {
  TPort port("COM3", parity::none);
  std::uint8_t buffer[5];
  // Nothing was written, so the simulator sends nothing and the read ends short; the 1 marks that
  // and is not a byte count.
  EXPECT_EQ(port.read(5, buffer), 1);
}

TEST_F(serial_port, a_device_that_cannot_be_opened_is_reported_and_not_counted) {
  {
    TPort port("COM8", parity::none);
    EXPECT_FALSE(port.has_device());
  }
  // Checked after the port's scope has closed, so a further box from its destructor would be
  // counted too.
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "port initialisation error\n\rCOM8");
  EXPECT_EQ(boxes.shown()[0].caption, "ERROR");
  // The user count was taken back: the next port on the number tries to open it again.
  TPort again("COM8", parity::none);
  EXPECT_EQ(boxes.shown().size(), 2u);
}

}  // namespace
