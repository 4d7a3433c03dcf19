// zvhost's table of script commands: a name registered twice is refused, and the first command
// of that name stays the one a script reaches.
#include <gtest/gtest.h>

#include "tools/zvhost/registry.h"

namespace {

// A command that says which one it is.
struct Tagged {
  int tag;
  void operator()(zvhost::Session&, const zvhost::Args&) const {}
};

TEST(ZvhostRegistry, ANameRegisteredTwiceIsRefusedAndListed) {
  zvhost::Registry registry;
  EXPECT_TRUE(registry.Add("delete", Tagged{1}));
  EXPECT_TRUE(registry.Add("move", Tagged{3}));
  EXPECT_FALSE(registry.Add("delete", Tagged{2}));
  EXPECT_EQ(registry.Duplicates(), std::vector<std::string>{"delete"});
  const zvhost::Handler* handler = registry.Find("delete");
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(handler->target<Tagged>(), nullptr);
  EXPECT_EQ(handler->target<Tagged>()->tag, 1);
  EXPECT_EQ(registry.Find("dlete"), nullptr);
  EXPECT_EQ(registry.All().size(), 2u);
}

}  // namespace
