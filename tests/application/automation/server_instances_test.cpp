// The command line of a server started for one client: only a well-formed instance name under the
// automation bus name and a unique client name start one.
#include <gtest/gtest.h>

#include "application/automation/server_instances.h"

namespace {

using application::server_instance;
using application::server_instance_of;

// Every rejected row but the first keeps the accepted shape apart from one fault: nothing after
// the bus name, another prefix, a last element starting with a digit, an empty element, a space, a
// client name without its colon or with nothing behind it, no client, or the switch at the end.
// The last row is too long: 18 characters of prefix and 250 letters make 268, above the 255 that
// D-Bus allows.
TEST(server_instances, the_arguments_name_an_instance_or_none)
{
    const struct
    {
        std::vector<std::string> arguments;
        std::optional<server_instance> expected;
    } cases[] = {
        {{"-Embedding"}, std::nullopt},
        {{"-Embedding", "-Instance", "zento_98.zentoole.p12_1", "-Client", ":1.42"},
         server_instance{"zento_98.zentoole.p12_1", ":1.42"}},
        {{"-Embedding", "-Instance", "zento_98.zentoole", "-Client", ":1.42"}, std::nullopt},
        {{"-Embedding", "-Instance", "other.name.p1", "-Client", ":1.42"}, std::nullopt},
        {{"-Embedding", "-Instance", "zento_98.zentoole.1p", "-Client", ":1.42"}, std::nullopt},
        {{"-Embedding", "-Instance", "zento_98.zentoole..p1", "-Client", ":1.42"}, std::nullopt},
        {{"-Embedding", "-Instance", "zento_98.zentoole.p 1", "-Client", ":1.42"}, std::nullopt},
        {{"-Embedding", "-Instance", "zento_98.zentoole.p1", "-Client", "1.42"}, std::nullopt},
        {{"-Embedding", "-Instance", "zento_98.zentoole.p1", "-Client", ":"}, std::nullopt},
        {{"-Embedding", "-Instance", "zento_98.zentoole.p1"}, std::nullopt},
        {{"-Instance", "zento_98.zentoole.p1", "-Client", ":1.42", "-Embedding"}, std::nullopt},
        {{"-Embedding", "-Instance", "zento_98.zentoole." + std::string(250, 'a'), "-Client", ":1.42"},
         std::nullopt},
    };
    for (const auto& c : cases) {
        // The size check keeps the row with a single argument from being read past its end.
        SCOPED_TRACE(c.arguments.size() > 2 ? c.arguments[2] : c.arguments[0]);
        EXPECT_EQ(server_instance_of(c.arguments), c.expected);
    }
}

TEST(server_instances, a_started_server_reads_back_its_own_name_and_client)
{
    // The p before the number matters, because an element starting with a digit is rejected by the
    // table above.
    const server_instance made{application::server_instance_name(4711, 3), ":1.7"};
    EXPECT_EQ(made.bus_name, "zento_98.zentoole.p4711_3");
    EXPECT_EQ(server_instance_of(application::server_instance_arguments(made)), made);
}

} // namespace
