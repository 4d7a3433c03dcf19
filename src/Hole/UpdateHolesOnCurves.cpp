// Command 56: re-places the holes and threads bound to curves.
#include "Hole/HoleBase.h"

#include <memory>
#include <vector>

#include "ChangeBracket.h"
#include "Hole/Holes.h"
#include "Hole/MaleThread.h"
#include "IfThrown.h"
#include "LibFunctions.h"
#include "zellib.h"

// Works in two stages: each object is checked and, where needed, re-placed inside the change
// bracket, while those whose curve is lost are only collected, to be offered for selection once
// the bracket is closed.
void UpdateHolesOnCurves(int) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetActiveDocument2D();
  if (!doc2D) return;
  zl::ChangeBracket change(doc2D);
  const zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager();
  std::vector<zvapi::IZelvraAPIObjectPtr> selected =
      selection ? selection->GetSelectedObjects() : std::vector<zvapi::IZelvraAPIObjectPtr>{};
  // The range is half-open: kFirstHoleCommand itself counts, kFirstHoleCommand + kHoleKinds no
  // longer does.
  auto isHoleKind = [](int kind) {
    return (kind >= kFirstHoleCommand && kind < kFirstHoleCommand + kHoleKinds) ||
           kind == kMaleThreadCommand;
  };
  // One hole or thread in the selection is enough to limit the run to the selection; its objects
  // of other kinds get no HoleBase below and only advance the progress.
  bool selectionCounts = false;
  for (const auto& object : selected)
    if (isHoleKind(IsZellibObj(zvapi::QueryPtr<zvapi::IMacroObject>(object)))) {
      selectionCounts = true;
      break;
    }
  std::vector<zvapi::IZelvraAPIObjectPtr> objects;
  if (selectionCounts) {
    objects = selected;
  } else {
    if (selection) selection->UnselectAll();
    if (zvapi::IDrawingContainerPtr view =
            zvapi::QueryPtr<zvapi::IDrawingContainer>(ActiveViewOf(doc2D)))
      objects = view->GetObjects({zvapi::zvDrMacro});
  }
  const int n = static_cast<int>(objects.size());
  const zvapi::IProgressBarPtr progress = n >= 2 ? zelvraApp->GetProgressBar() : nullptr;
  if (progress) progress->Start(0, n);
  // Acts only while an exception passes, so the ordinary path has to stop the bar itself after the
  // loop.
  const zl::IfThrown stopProgress([&progress] {
    if (progress) progress->Stop();
  });
  std::vector<zvapi::IZelvraAPIObjectPtr> lost;
  for (int k = 1; k <= n; ++k) {
    const zvapi::IZelvraAPIObjectPtr& object = objects[size_t(k - 1)];
    const int kind = IsZellibObj(zvapi::QueryPtr<zvapi::IMacroObject>(object));
    const zvapi::IDrawingObjectPtr drawingObject = zvapi::QueryPtr<zvapi::IDrawingObject>(object);
    // Only updated: no selector of the panel's kind, no highlighted curve. Owned here, so that
    // a host call that throws on the way does not leak it.
    std::unique_ptr<HoleBase> hole;
    if (kind >= kFirstHoleCommand && kind < kFirstHoleCommand + kHoleKinds)
      hole.reset(NewHole(kind, drawingObject, false));
    else if (kind == kMaleThreadCommand)
      hole.reset(NewMaleThread(kind, drawingObject, false));
    if (hole && hole->IsCurveLost()) {
      lost.push_back(object);
    } else if (hole) {
      const int r = hole->CheckHolePositionOnCurve();
      // An answer of 1 updates the place alone, 2 also redraws the macro once its place is
      // updated, and any other value calls for neither.
      if (r == 1 || r == 2) hole->UpdateMacroPlace();
      if (r == 2) hole->RedrawMacro();
    }
    hole.reset();
    if (progress) progress->SetPosition(k);
  }
  if (progress) progress->Stop();
  change.Close();
  if (lost.empty()) return;
  // The selection manager is tested after the question, so the warning appears even without one
  // and only the selecting is skipped.
  if (LibMessageWithCaption(IDS_WITHOUTCURVE, CMP_UPDATE_HOLES_ON_CURVES, zvapi::zvMessageWarning,
                            zvapi::zvButtonSetYesNo, false) == zvapi::zvButtonYes &&
      selection) {
    selection->UnselectAll();
    selection->Select(lost);
  }
}
