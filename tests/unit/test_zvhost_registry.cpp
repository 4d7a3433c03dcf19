// zvhost's table of script commands: a name registered twice is refused, and the first command
// of that name stays the one a script reaches; a mistyped name is answered with the nearest one
// when it is a slip of it.
#include <gtest/gtest.h>

#include "tools/zvhost/registry.h"

namespace {

// A command that says which one it is.
struct Tagged {
  int tag;
  void operator()(zvhost::Session&, const zvhost::Args&) const {}
};

zvhost::Command TaggedCommand(int tag, const std::string& usage = "") {
  return zvhost::Command{Tagged{tag}, usage};
}

TEST(ZvhostRegistry, ANameRegisteredTwiceIsRefusedAndListed) {
  zvhost::Registry registry;
  EXPECT_TRUE(registry.Add("delete", TaggedCommand(1, "delete ID")));
  EXPECT_TRUE(registry.Add("move", TaggedCommand(3)));
  EXPECT_FALSE(registry.Add("delete", TaggedCommand(2, "delete OTHER")));
  EXPECT_EQ(registry.Duplicates(), std::vector<std::string>{"delete"});
  const zvhost::Command* command = registry.Find("delete");
  ASSERT_NE(command, nullptr);
  ASSERT_NE(command->handler.target<Tagged>(), nullptr);
  EXPECT_EQ(command->handler.target<Tagged>()->tag, 1);
  EXPECT_EQ(command->usage, "delete ID");
  EXPECT_EQ(registry.Find("dlete"), nullptr);
  EXPECT_EQ(registry.All().size(), 2u);
}

TEST(ZvhostRegistry, EditDistanceCountsASwapOfNeighboursAsOne) {
  const struct {
    const char* a;
    const char* b;
    size_t distance;
  } cases[] = {
      {"dump", "dump", 0},     {"dumpp", "dump", 1},    {"dmp", "dump", 1},
      {"dunp", "dump", 1},     {"dupm", "dump", 1},     {"udmp", "dump", 1},
      {"pmud", "dump", 3},     {"", "dump", 4},         {"dump", "", 4},
      {"ca", "abc", 3},  // no letter edited twice
      {"layres", "layers", 1}, {"slecet", "select", 2}, {"abcdef", "badcfe", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(zvhost::EditDistance(c.a, c.b), c.distance);
    EXPECT_EQ(zvhost::EditDistance(c.b, c.a), c.distance);
  }
}

TEST(ZvhostRegistry, TheNearestNameIsSuggestedForASlipOfOneOrTwoEdits) {
  const std::vector<std::string> names = {"add",  "dump",   "layer", "layers", "load",
                                          "move", "select", "state", "svg",    "view"};
  const struct {
    const char* word;
    std::optional<std::string> nearest;
  } cases[] = {
      {"dumpp", "dump"},      // a letter too many
      {"dmp", "dump"},        // one missing
      {"laoyers", "layers"},  // a letter too many, nearer to layers than to layer
      {"layer", "layer"},     // a registered name is its own nearest
      {"stae", "state"},      // ties go to the first name in order: state before svg
      {"slecet", "select"},   // two slips
      {"veiw", "view"},       // a swap of neighbours is one slip
      {"mvoe", "move"},
      {"ad", "add"},         // one edit of a two-letter word
      {"x", std::nullopt},   // a single letter is the slip of no name
      {"zz", std::nullopt},  // as many edits as letters: nothing in common
      {"frobnicate", std::nullopt},
      {"selcetion", std::nullopt},  // three edits
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(zvhost::NearestName(c.word, names), c.nearest);
  }
  zvhost::Registry registry;
  for (const std::string& name : names) registry.Add(name, TaggedCommand(0));
  EXPECT_EQ(registry.Nearest("dumpp"), "dump");
  EXPECT_EQ(registry.Nearest("frobnicate"), std::nullopt);
}

}  // namespace
