/*
 * Checks the byte protocol between the driver's link and a simulated controller on a device that
 * the link opens as COM4. A command is five bytes, a letter and four arguments, and it counts as
 * accepted when the controller sends the same five bytes back; otherwise the link sends five x to
 * get in step again and reports 2. The simulator logs both directions, so tests compare exact
 * traffic as well as results. Its log also holds the exchange made when the link is created,
 * unless a test clears it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "driver/t_qva_mc.h"
#include "message_recorder.h"
#include "simulated_controller.h"

namespace {

using vexdrv::detail::command_frame;
using vexdrv::detail::T_QVA_MC;
using vexdrv_test::bytes;
using vexdrv_test::simulated_controller;
using vexdrv_test::to_bytes;

bytes frame_bytes(const command_frame& f) { return bytes(f.begin(), f.end()); }

bytes operator+(bytes a, const bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class controller_protocol : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tells the link which device stands behind the port name, so it must be set before the link
    // is created and opens it.
    setenv("VEXDRV_COM4", sim.device().c_str(), 1);
    link = std::make_unique<T_QVA_MC>("COM4");
  }
  void TearDown() override {
    // The link is closed while the simulator still exists. The member order, link last, keeps to
    // the same rule.
    link.reset();
    unsetenv("VEXDRV_COM4");
  }

  vexdrv_test::message_recorder boxes;
  simulated_controller sim;
  std::unique_ptr<T_QVA_MC> link;
};

TEST_F(controller_protocol, creation_brings_the_controller_in_step) {
  EXPECT_TRUE(link->has_device());
  // Five x form one whole frame, which the controller answers with a question mark and four x.
  EXPECT_EQ(sim.received(), to_bytes("xxxxx"));
  EXPECT_EQ(sim.sent(), to_bytes("?xxxx"));
}

TEST_F(controller_protocol, frames_are_echoed) {
  const command_frame frames[] = {{'?', '1', '2', '3', '4'}, {'P', 0x02, 0x00, 0x00, 0x00}, {'Z', 4, 'x', 'x', 'x'}};
  for (const command_frame& f : frames) {
    sim.clear_log();
    EXPECT_EQ(link->send_command(f), 0);
    EXPECT_EQ(sim.received(), frame_bytes(f));
    EXPECT_EQ(sim.sent(), frame_bytes(f));
  }
}

TEST_F(controller_protocol, a_failed_echo_resynchronises_and_reports_2) {
  struct fault_case {
    simulated_controller::fault what;
    bytes answer;
  };
  const command_frame probe{'?', '1', '2', '3', '4'};
  // In the first case the echo's last byte, 4, comes back as 5, followed by the answer to the
  // resynchronising frame. In the second only that answer is seen.
  const fault_case cases[] = {
      {simulated_controller::fault::wrong_echo_byte, to_bytes("?1235?xxxx")},
      {simulated_controller::fault::no_echo, to_bytes("?xxxx")},
  };
  for (const fault_case& c : cases) {
    sim.clear_log();
    // The fault holds for one command only, which is why the same probe succeeds at the end of the
    // round.
    sim.inject(c.what, '?');
    EXPECT_EQ(link->send_command(probe), 2);
    EXPECT_EQ(sim.received(), frame_bytes(probe) + to_bytes("xxxxx"));
    EXPECT_EQ(sim.sent(), c.answer);
    // In step again afterwards.
    EXPECT_EQ(link->send_command(probe), 0);
  }
}

TEST_F(controller_protocol, baud_change_echoes_at_the_old_rate_then_both_sides_switch) {
  sim.clear_log();
  EXPECT_EQ(link->set_baud(38400), 0);
  // Code 7 stands in the frame for 38400. The escape \x07 ends before the x, which is no
  // hexadecimal digit, so the frame is five bytes long.
  EXPECT_EQ(sim.received(), to_bytes("B\x07xxx"));
  EXPECT_EQ(sim.sent(), to_bytes("B\x07xxx"));
  EXPECT_EQ(sim.rate(), 38400u);
  EXPECT_EQ(sim.host_rate(), 38400u);
  EXPECT_EQ(link->probe(), 0);

  // 20900 has no standard speed constant of its own.
  EXPECT_EQ(link->set_baud(20900), 0);
  EXPECT_EQ(sim.host_rate(), 20900u);

  sim.clear_log();
  // An unsupported rate is refused with 1 before a byte is sent, so both sides keep their common
  // rate.
  EXPECT_EQ(link->set_baud(14400), 1);
  EXPECT_TRUE(sim.received().empty());
}

TEST_F(controller_protocol, baud_mismatch_fails_the_exchange) {
  // Changes the controller's side alone; setting it back to 9600, where the link has stayed, is
  // enough to make the exchange work again.
  sim.set_rate(57600);
  EXPECT_EQ(link->probe(), 2);
  sim.set_rate(9600);
  EXPECT_EQ(link->probe(), 0);
}

TEST_F(controller_protocol, version_lines_are_joined_up_to_the_line_ending_in_at) {
  sim.set_version_lines({"QVA controller  ", "firmware 2.1   @", "never sent     "});
  EXPECT_EQ(link->version_text(), "QVA controller  \n\rfirmware 2.1   @\n\r");
  // The first five x come from creation. Each 0 after the command's echo asks for one line, and
  // reading stops at the line ending in @, so the third is never requested.
  EXPECT_EQ(sim.received(), to_bytes("xxxxxvxxxx00"));
}

TEST_F(controller_protocol, a_controller_silent_after_the_version_echo_ends_the_text_at_the_first_time_out) {
  sim.set_version_lines({"QVA controller  ", "firmware 2.1   @"});
  sim.inject(simulated_controller::fault::silent_after_echo, 'v');
  EXPECT_EQ(link->version_text(), "");
  // One request for a line, not one per possible line.
  EXPECT_EQ(sim.received(), to_bytes("xxxxxvxxxx0"));
}

TEST_F(controller_protocol, a_controller_without_version_text_gets_the_fixed_text) {
  // No version lines were set in the simulator, so the link has to supply the text itself.
  EXPECT_EQ(link->version_text(), "interface-version does not support version info!");
}

TEST_F(controller_protocol, data_transfer_sends_an_acknowledge_before_every_eighth_value) {
  struct transfer_case {
    bool is_signed;
    char acknowledge;
  };
  for (const transfer_case c : {transfer_case{false, '0'}, transfer_case{true, '*'}}) {
    std::vector<std::uint16_t> words(512);
    // The step of 129 reaches both halves of the 16-bit range: pixel 254 is 32766, pixel 255 is
    // 32895, and from pixel 509 on the product wraps, 65661 becoming 125.
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<std::uint16_t>(i * 129);
    sim.set_pixels(words);
    sim.clear_log();
    // No expected pixel value is -7, so an element that was not written is noticed.
    std::vector<double> values(512, -7);
    ASSERT_EQ(link->transfer_data(2, c.is_signed, values), 0);
    // The lengths are given explicitly because a plain literal would end at its first zero byte.
    bytes expected = to_bytes(std::string("D\x02", 2) + std::string(3, '\0'));
    // 512 values in groups of eight need 64 acknowledges; their character tells the two number
    // formats apart.
    expected.insert(expected.end(), 64, static_cast<std::uint8_t>(c.acknowledge));
    EXPECT_EQ(sim.received(), expected);
    // Last pixel first and big-endian on the wire: the first word sent after the echo is pixel 511.
    const bytes sent = sim.sent();
    // Five echoed bytes, then two for each of the 512 values.
    ASSERT_EQ(sent.size(), 5u + 1024u);
    EXPECT_EQ(sent[5] << 8 | sent[6], words[511]);
    for (std::size_t i = 0; i < words.size(); ++i) {
      // Words above 32767 are negative in two's complement: 32895 - 65536 = -32641.
      const double expected_value = c.is_signed && words[i] > 32767 ? words[i] - 65536.0 : words[i];
      ASSERT_EQ(values[i], expected_value) << "pixel " << i;
    }
  }
}

TEST_F(controller_protocol, a_cut_transfer_fails_instead_of_counting_zeros) {
  sim.set_pixels(std::vector<std::uint16_t>(64, 1000));
  sim.inject(simulated_controller::fault::cut_transfer, 'D');
  std::vector<double> values(64);
  // The broken transfer must have its own error code, since zeros in place of the lost pixels
  // would look like real readings.
  EXPECT_EQ(link->transfer_data(1, false, values), 101);
}

TEST_F(controller_protocol, controller_memory_is_decoded) {
  // Two-byte fields come high byte first. The count is 0x0400 = 1024. The five readings are signed
  // and in 1/256 units: 0x0180 is 384 / 256 = 1.5 and 0xFF00 is -256 / 256 = -1. The serial number
  // joins three bytes as decimal pairs, 12, 34 and 56 giving 123456.
  sim.set_memory({0x04, 0x00, 1, 0x01, 0x80, 0xFF, 0x00, 0x0A, 0x80, 0xF6, 0x00, 0x32, 0x00, 12, 34, 56});
  vexdrv::detail::controller_memory memory;
  ASSERT_EQ(link->read_memory(memory), 0);
  EXPECT_EQ(sim.received(), to_bytes("xxxxxKxxxx*"));
  EXPECT_EQ(memory.pixel_count, 1024);
  EXPECT_EQ(memory.detector_byte, 1);
  EXPECT_DOUBLE_EQ(memory.grating, 1.5);
  EXPECT_DOUBLE_EQ(memory.shift, -1.0);
  EXPECT_DOUBLE_EQ(memory.incident_angle, 10.5);
  EXPECT_DOUBLE_EQ(memory.exit_angle, -10.0);
  EXPECT_DOUBLE_EQ(memory.focus, 50.0);
  EXPECT_EQ(memory.serial_number, 123456);
}

TEST_F(controller_protocol, unknown_commands_are_answered_with_a_question_mark) {
  sim.clear_log();
  EXPECT_EQ(link->send_command({'q', 0, 0, 0, 0}), 2);
  // The first answer is for the unknown letter and does not repeat its zero arguments, so the link
  // takes it for a failed echo; the second answers the resynchronising frame.
  EXPECT_EQ(sim.sent(), to_bytes("?xxxx?xxxx"));
}

}  // namespace
