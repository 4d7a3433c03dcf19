// The sequences of group calls the closure marks and the profile table rely on, as one table:
// what each leaves in the drawing.
#include <string>
#include <vector>

#include "fixture.h"
#include "host/host.h"

namespace {

// Adds nothing to HostTest; it gives the test a suite name of its own.
class GroupSequences : public HostTest {};

// The two releases are ReleaseObjects with false and with true, and final is Remove, which ends
// every sequence in the table.
enum class Call { store, releaseKeep, releaseDelete, final };

// The table comes down to one rule: the segments outlive Remove if the group was stored or
// released without delete before it, and go with the group otherwise. A store also protects them
// from a later release with delete, and a temporary group follows the same rule.
TEST_F(GroupSequences, WhatEachSequenceLeaves) {
  struct Case {
    const char* name;
    bool temporary;
    std::vector<Call> calls;
    size_t segmentsLeft;
  };
  using C = Call;
  const Case cases[] = {
      {"stored, released, final", false, {C::store, C::releaseKeep, C::final}, 2},
      {"stored, released with delete, final", false, {C::store, C::releaseDelete, C::final}, 2},
      {"temporary stored, released, final", true, {C::store, C::releaseDelete, C::final}, 2},
      {"released, final", false, {C::releaseKeep, C::final}, 2},
      {"final alone", false, {C::final}, 0},
      {"temporary released with delete, final", true, {C::releaseDelete, C::final}, 0},
      {"temporary final alone", true, {C::final}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own drawing, since the count below goes through the whole model and would
    // take in segments left by an earlier case.
    Drv().NewDocument(zvapi::zvDocumentDrawing);
    zvapi::IZelvraDocument2DPtr doc(Drv().Doc2D());
    zvapi::IDrawingGroupPtr group = doc->GetDrawingGroups()->NewGroup(c.temporary, L"");
    ASSERT_TRUE(group);
    zvapi::IDrawingContainerPtr view = zvapi::QueryPtr<zvapi::IDrawingContainer>(
        doc->GetViewsAndLayersManager()->GetViews()->GetActiveView());
    // Only what is made between opening and closing goes into the group, so both segments have to
    // be added here.
    group->OpenForDrawing();
    for (int i = 0; i < 2; ++i) {
      zvapi::ILineSegmentPtr segment = view->GetLineSegments()->Add();
      segment->SetX2(10);
      segment->SetY1(i);
      segment->SetY2(i);
      zvapi::QueryPtr<zvapi::IDrawingObject>(segment)->Update();
    }
    group->CloseForDrawing();
    for (Call call : c.calls) {
      switch (call) {
        case C::store: group->Store(); break;
        case C::releaseKeep: group->ReleaseObjects(false); break;
        case C::releaseDelete: group->ReleaseObjects(true); break;
        case C::final: group->Remove(); break;
      }
    }
    size_t segments = 0;
    for (host::DrawingItem* item : Drv().Doc2D()->DrawingModel().Items())
      if (item->Kind() == zvapi::zvDrLineSeg) {
        ++segments;
        // Surviving segments must be ordinary objects of the drawing, even when the group they
        // were drawn in was temporary.
        EXPECT_EQ(item->group, 0) << "left in no group";
        EXPECT_FALSE(Drv().Doc2D()->DrawingModel().IsTemporary(*item));
      }
    EXPECT_EQ(segments, c.segmentsLeft);
    Drv().Close(Host().ActiveDocument()->Reference());
  }
}

}  // namespace
