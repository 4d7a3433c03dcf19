#include "TestClose.h"

#include "ChangeBracket.h"
#include "LibFunctions.h"
#include "zellib.h"

namespace {

// The mode of the check: 0 the active view (41), 1 the selection (42), 2 the active view's
// base-style curves (43).
int f = 0;

// Composites inside composites are followed this deep; a part below adds nothing.
constexpr int kMaxDepth = 64;

// Sets the mode for one run and puts it back to 0 on every path.
class ModeScope {
 public:
  explicit ModeScope(int mode) { f = mode; }
  ~ModeScope() { f = 0; }
  ModeScope(const ModeScope&) = delete;
  ModeScope& operator=(const ModeScope&) = delete;
};

bool CheckStyle(const zvapi::IDrawingObjectPtr& object) {
  if (!IsTestedCurve(object->GetDrawingObjectType())) return false;
  return f != 2 || object->GetStyle() == zvapi::zvCSNormal;
}

// The host's objects that are drawing objects, appended: the one copy of the list the check makes.
void AppendObjects(std::vector<zvapi::IDrawingObjectPtr>& objects,
                   std::vector<zvapi::IZelvraAPIObjectPtr>&& to_append) {
  objects.reserve(objects.size() + to_append.size());
  for (auto& o : to_append) {
    if (auto d = zvapi::QueryPtr<zvapi::IDrawingObject>(o)) objects.push_back(std::move(d));
    // Let go of the host's reference while the object is at hand.
    o.reset();
  }
}

void AnaliseObj(const zvapi::IDrawingObjectPtr& drawingObject,
                std::vector<zvapi::IDrawingObjectPtr>& analaysedCurves,
                std::vector<zvapi::IDrawingObjectPtr>& closedCurves,
                std::vector<MathPointParam>& point, int depth = 0) {
  if (!drawingObject || !CheckStyle(drawingObject)) return;
  if (IsCompositeObj(drawingObject->GetDrawingObjectType())) {
    zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
    if (!doc || depth >= kMaxDepth) return;
    zvapi::IDrawingGroupPtr group =
        doc->Decompose(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(drawingObject),
                       zvapi::zvDOLCompositeObjects, -1, 0.0);
    if (!group) return;
    std::vector<zvapi::IDrawingObjectPtr> parts;
    AppendObjects(parts, group->GetObjects({zvapi::zvAllObj}));
    for (const auto& part : parts)
      AnaliseObj(part, analaysedCurves, closedCurves, point, depth + 1);
    return;
  }
  zvapi::ICurve2DPtr curve = drawingObject->GetCurve2D();
  if (!curve) return;
  if (curve->IsClosed()) {
    closedCurves.push_back(drawingObject);
    return;
  }
  if (!zelvraApp->GetMath2D()) return;
  zvPointsOnCurve(curve, 2, point);
  analaysedCurves.push_back(drawingObject);
}

bool KeepYesNo() {
  return ShowMessageDialog(nullptr, IDS_KEEP_POINTS, IDS_TEST_CLOSE, 0, IDS_KEEP, IDS_NO_KEEP, 0,
                           -1, zvapi::zvButtonSetYesNo, zvapi::zvMessageQuestion,
                           true) == zvapi::zvButtonYes;
}

}  // namespace

void AllDocument() {
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  if (!doc) return;
  zvapi::ISelectionManagerPtr selection = doc->GetSelectionManager();
  if (!selection) return;

  std::vector<zvapi::IDrawingObjectPtr> objects;
  if (f == 1) {
    AppendObjects(objects, selection->GetSelectedObjects());
  } else if (auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView())) {
    AppendObjects(objects, container->GetObjects({zvapi::zvAllObj}));
  }
  std::vector<zvapi::IDrawingObjectPtr> analaysedCurves, closedCurves;
  std::vector<MathPointParam> ends;
  for (const auto& object : objects) AnaliseObj(object, analaysedCurves, closedCurves, ends);
  if (analaysedCurves.empty() && closedCurves.empty()) {
    LibMessage(IDS_NO_OBJECTS, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
    return;
  }
  zvapi::IMath2DPtr math = zelvraApp->GetMath2D();
  std::vector<size_t> reported;
  if (math)
    reported = MatchEnds(ends, [&](const MathPointParam& a, const MathPointParam& b) {
      return math->IsPointsCoincidence(a.x, a.y, b.x, b.y);
    });
  else
    for (size_t i = 0; i < ends.size(); ++i) reported.push_back(i);
  if (reported.empty()) {
    LibMessage(IDS_ALL_CONTOURS_CLOSED, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
    return;
  }

  // The marks: style-6 points in the active view, in a group of their own.
  auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
  zvapi::IPointsPtr pointCollection = container ? container->GetPoints() : nullptr;
  zvapi::IDrawingGroupsPtr groups = doc->GetDrawingGroups();
  zl::ChangeBracket change(doc, true, false);
  zvapi::IDrawingGroupPtr group = groups ? groups->NewGroup(false, L"") : nullptr;
  if (group) group->OpenForDrawing();
  std::vector<zvapi::IPointPtr> marks;
  for (size_t i : reported) {
    if (!pointCollection) break;
    zvapi::IPointPtr mark = pointCollection->Add();
    if (!mark) continue;
    mark->SetX(ends[i].x);
    mark->SetY(ends[i].y);
    if (auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(mark)) {
      object->SetStyle(6);
      object->Update();
    }
    marks.push_back(mark);
  }
  if (group) group->CloseForDrawing();
  change.Close();

  const bool keep = KeepYesNo();
  if (group) {
    if (keep) group->ReleaseObjects(false);
    group->Remove();
  } else if (!keep && !marks.empty()) {
    // Without a group the marks are taken away one by one, exactly those this run made.
    zl::ChangeBracket removal(doc, true, false);
    for (const auto& mark : marks)
      if (auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(mark)) object->Delete();
  }
}

void SelectArea() {
  ModeScope mode(1);
  AllDocument();
}

void AllStileBase() {
  ModeScope mode(2);
  AllDocument();
}
