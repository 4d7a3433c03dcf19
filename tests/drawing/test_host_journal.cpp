// The host journal's entries: their JSON form (what zvhost `journal` prints and tests compare),
// reading a field back, a field set twice, and entries too long to be kept inline.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/journal.h"

namespace {

using host::JournalEntry;
using host::JsonValue;
using host::Raw;

TEST(HostJournal, EntriesWriteTheirFieldsInOrder) {
  const std::string longText(300, 'x');
  const struct {
    const char* name;
    JournalEntry entry;
    std::string json;
  } cases[] = {
      {"kind only", JournalEntry("unloaded"), R"({"kind":"unloaded"})"},
      {"numbers and flags",
       JournalEntry("update").Set("doc", 1).Set("object", int64_t(-42)).Set("undo", true),
       R"({"kind":"update","doc":1,"object":-42,"undo":true})"},
      {"doubles at their shortest",
       JournalEntry("move").Set("dx", 0.1).Set("dy", -2.0).Set("big", 1e21).Set("nan", std::nan("")),
       R"({"kind":"move","dx":0.1,"dy":-2,"big":1e+21,"nan":null})"},
      {"texts escaped, wide texts as UTF-8",
       JournalEntry("message")
           .Set("text", std::string("a\"b\\c\nd\x01"))
           .Set("wide", std::wstring(L"\u00e9\u4e2d"))
           .Set("plain", "p"),
       "{\"kind\":\"message\",\"text\":\"a\\\"b\\\\c\\nd\\u0001\",\"wide\":\"\xc3\xa9\xe4\xb8\xad\","
       "\"plain\":\"p\"}"},
      {"raw JSON as it stands, null",
       JournalEntry("select").Set("objects", Raw{"[1,2,3]"}).Set("none", nullptr),
       R"({"kind":"select","objects":[1,2,3],"none":null})"},
      {"a field set again keeps its place",
       JournalEntry("prompt").Set("text", "first").Set("n", 1).Set("text", longText).Set("n", 2.5),
       R"({"kind":"prompt","text":")" + longText + R"(","n":2.5})"},
      {"an empty key and an empty text", JournalEntry("odd").Set("", ""),
       R"({"kind":"odd","":""})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.entry.ToJson(), c.json);
    // Copies and moves keep every byte.
    JournalEntry copy = c.entry;
    EXPECT_EQ(copy.ToJson(), c.json);
    JournalEntry moved = std::move(copy);
    EXPECT_EQ(moved.ToJson(), c.json);
    copy = moved;
    EXPECT_EQ(copy.ToJson(), c.json);
    // The decoded fields write the same object.
    host::JsonObject object;
    for (const auto& [key, value] : c.entry.Fields()) object.SetValue(key, value);
    EXPECT_EQ(object.ToJson(), c.json);
  }
}

TEST(HostJournal, FieldsReadBack) {
  const std::string longText(200, 'y');
  JournalEntry e = JournalEntry("update")
                       .Set("doc", 3)
                       .Set("ratio", 2.75)
                       .Set("undo", false)
                       .Set("name", L"Hole")
                       .Set("long", longText)
                       .Set("ids", Raw{"[4]"});
  EXPECT_EQ(e.Kind(), "update");
  EXPECT_TRUE(e.IsKind("update"));
  EXPECT_FALSE(e.IsKind("updat"));
  EXPECT_EQ(e.Int("doc"), 3);
  EXPECT_EQ(e.Int("ratio"), 2);
  EXPECT_EQ(e.Int("undo"), 0);
  EXPECT_EQ(e.Int("name"), 0);
  EXPECT_EQ(e.Int("missing"), 0);
  EXPECT_EQ(e.Text("name"), "Hole");
  EXPECT_EQ(e.Text("long"), longText);
  EXPECT_EQ(e.Text("doc"), "3");
  EXPECT_EQ(e.Text("ratio"), "2.75");
  EXPECT_EQ(e.Text("ids"), "[4]");
  EXPECT_EQ(e.Text("missing"), "");
  const JsonValue* ratio = e.Get("ratio");
  ASSERT_TRUE(ratio);
  EXPECT_EQ(std::get<double>(*ratio), 2.75);
  EXPECT_EQ(std::get<bool>(*e.Get("undo")), false);
  EXPECT_EQ(std::get<Raw>(*e.Get("ids")).json, "[4]");
  EXPECT_EQ(e.Get("missing"), nullptr);
  // A value set after a read is read as set.
  e.Set("doc", 9);
  EXPECT_EQ(std::get<int64_t>(*e.Get("doc")), 9);
  // Values copied from an entry's own fields.
  const JournalEntry before = e;
  for (const auto& [key, value] : before.Fields()) e.SetValue(key, value);
  EXPECT_EQ(e.ToJson(), before.ToJson());
  // And from its own, which a change may drop only after it has taken the value.
  e.SetValue("long", e.Fields()[5].second);
  EXPECT_EQ(e.Int("doc"), 9);
  EXPECT_EQ(e.Text("long"), longText);
  // An entry whose kind is no text compares as its JSON.
  EXPECT_TRUE(JournalEntry("x").Set("kind", 5).IsKind("5"));
}

TEST(HostJournal, TakeNewAndOfKind) {
  host::Journal journal;
  journal.Add(JournalEntry("a").Set("n", 1));
  journal.Add(JournalEntry("b"));
  EXPECT_EQ(journal.TakeNew().size(), 2u);
  journal.Add(JournalEntry("a").Set("n", 2));
  const std::vector<JournalEntry> fresh = journal.TakeNew();
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].Int("n"), 2);
  const std::vector<JournalEntry> as = journal.OfKind("a");
  ASSERT_EQ(as.size(), 2u);
  EXPECT_EQ(as[1].ToJson(), R"({"kind":"a","n":2})");
  journal.Clear();
  EXPECT_TRUE(journal.TakeNew().empty());
}

}  // namespace
