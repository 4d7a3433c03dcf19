// The find panel's hit records: the reverse order of ticked rows, the owner records' rows and
// moves, and the split of a string offset into two 32-bit fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FindAndReplaceManager.h"
#include "host/specifications.h"

namespace {

// Tests the helpers on small literal values and on reference-counted stamps created per test, so
// no test depends on another. Effects on a stamp are measured from outside, through its update
// counter and reference count, while offsets are checked by splitting them and joining the halves
// again.
TEST(HitRecords, ReverseComparisonSortsLargestFirst) {
  std::vector<int> rows = {2, 7, 5};
  std::sort(rows.begin(), rows.end(),
            [](int a, int b) { return CompareSArrayItemsReverse(a, b) < 0; });
  EXPECT_EQ(rows, (std::vector<int>{7, 5, 2}));
  EXPECT_EQ(CompareSArrayItemsReverse(3, 3), 0);
  EXPECT_EQ(CompareSArrayItemsReverse(1, 4), 1);
  EXPECT_EQ(CompareSArrayItemsReverse(4, 1), -1);
}

TEST(HitRecords, StampRecordAppliesOnlyForItsRows) {
  zvapi::SmartPtr<host::StampObject> stamp(new host::StampObject);
  stamp->SetCell(2, *host::ParseMarkup(L"plate"));
  StampStash record(nullptr, zvapi::IStampPtr(stamp.get()));
  // The range is half-open: 3 and 6 give rows 3, 4 and 5, so row 6 is refused below.
  PushIndexes(record.m_indices, 3, 6);
  ASSERT_EQ(record.m_indices, (std::vector<size_t>{3, 4, 5}));

  struct Case {
    size_t row;
    bool applied;
  };
  for (const Case& c : {Case{5, true}, Case{6, false}, Case{2, false}, Case{3, true}}) {
    // Comparing a difference keeps updates from earlier cases out of the count.
    const int before = stamp->updates;
    EXPECT_EQ(record.Update(c.row), c.applied) << c.row;
    EXPECT_EQ(stamp->updates - before, c.applied ? 1 : 0) << c.row;
  }

  // Row 5 is in this record's list, so the refusal can only come from the missing stamp.
  StampStash ownerless(nullptr, nullptr);
  PushIndexes(ownerless.m_indices, 3, 6);
  EXPECT_FALSE(ownerless.Update(5));
}

TEST(HitRecords, MoveEmptiesTheSource) {
  zvapi::SmartPtr<host::StampObject> stamp(new host::StampObject);
  // The baseline before any record holds the stamp. One more after the move means the reference
  // was handed over; a copy left in the source would make it two.
  const long refs = stamp->RefCount();
  StampStash source(nullptr, zvapi::IStampPtr(stamp.get()));
  PushIndexes(source.m_indices, 0, 2);
  StampStash target(nullptr, nullptr);
  target = std::move(source);
  EXPECT_TRUE(source.m_indices.empty());
  EXPECT_FALSE(source.Stamp());
  EXPECT_EQ(target.m_indices, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(stamp->RefCount(), refs + 1);

  // Onto a record that holds the same stamp: the target keeps its one reference.
  StampStash same(nullptr, zvapi::IStampPtr(stamp.get()));
  PushIndexes(same.m_indices, 7, 8);
  // Two records hold the stamp before this line and one after it. The row list is replaced, not
  // extended, so 7 stands alone.
  target = std::move(same);
  EXPECT_FALSE(same.Stamp());
  EXPECT_EQ(target.m_indices, (std::vector<size_t>{7}));
  EXPECT_EQ(stamp->RefCount(), refs + 1);

  StampStash moved(std::move(target));
  EXPECT_TRUE(target.m_indices.empty());
  EXPECT_FALSE(target.Stamp());
  EXPECT_TRUE(moved.Update(7));
}

TEST(HitRecords, OffsetSplitsIntoHalves) {
  struct Case {
    uint64_t offset;
    int32_t high, low;
  };
  // 0xFFFFFFFF fills the low half with ones, which reads as -1 in a signed int, and joining must
  // not let that sign spill into the high half. 0x100000003 is 1 times 2^32 plus 3, hence 1 and 3.
  for (const Case& c : {Case{0, 0, 0}, Case{0xFFFFFFFFull, 0, -1}, Case{0x100000003ull, 1, 3}}) {
    // No case expects 7, so a half that was left unwritten shows up.
    int low = 7, high = 7;
    SplitPosition(c.offset, low, high);
    EXPECT_EQ(high, c.high) << c.offset;
    EXPECT_EQ(low, c.low) << c.offset;
    EXPECT_EQ(JoinPosition(low, high), c.offset);
  }
}

}  // namespace
