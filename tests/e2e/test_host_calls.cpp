// The stand-in host's count of the calls a library makes into it: the library's calls count, the
// host's own work inside them and what a test asks of the host do not, and an event repeated
// costs the same calls each time.
#include <gtest/gtest.h>

#include "host/driver/driver.h"
#include "host/host_calls.h"

namespace {

TEST(HostCalls, CountTheLibrarysCallsOnly) {
  host::Driver driver;
  ASSERT_TRUE(driver.Load());
  driver.NewDocument(zvapi::zvDocumentDrawing);
  for (int i = 0; i < 50; ++i) driver.AddSegment(i * 10.0, 0, i * 10.0 + 5, 0);
  uint64_t before = host::HostCalls();
  EXPECT_EQ(driver.Dump().size(), 50u);
  EXPECT_EQ(host::HostCalls(), before) << "the test's own calls";

  before = host::HostCalls();
  driver.RunCommand(37);
  ASSERT_NE(driver.Process(), nullptr);
  EXPECT_GT(host::HostCalls(), before) << "the command's start";

  // Over the same segment again and again: the same calls each time.
  std::vector<uint64_t> moves;
  for (int i = 0; i < 4; ++i) {
    before = host::HostCalls();
    driver.Move(2, 0);
    moves.push_back(host::HostCalls() - before);
  }
  EXPECT_GT(moves[1], 0u);
  EXPECT_EQ(moves[2], moves[1]);
  EXPECT_EQ(moves[3], moves[1]);

  driver.Stop();
  driver.Unload();
  EXPECT_EQ(host::HostCalls(), 0u) << "no library, nothing counted";
}

}  // namespace
