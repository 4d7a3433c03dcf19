// The object at a point of the sheet, found through the host's index of boxes, against a plain
// walk over every object, while objects are made, moved, deleted and placed in a scaled view.
#include <random>

#include <gtest/gtest.h>

#include "LibFunctions.h"
#include "seams_drawing.h"

namespace {

using seams::NewDrawing;

// The topmost object whose curves pass within the distance or which covers the point.
host::DrawingItem* EveryObjectAt(const host::Drawing& drawing, host::geo::Pt sheet,
                                 double distance) {
  const std::vector<host::DrawingItem*> items = drawing.Items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    host::DrawingItem& item = **it;
    if (item.deleted || item.place.macro || drawing.IsTemporary(item)) continue;
    // A macro object is hit by the objects it holds.
    if (item.Kind() == zvapi::zvDrMacro) {
      if (drawing.Hits(item, sheet, distance, 0)) return &item;
      continue;
    }
    const host::Placement frame = drawing.FrameOf(item);
    const host::geo::Pt p = host::geo::Invert(frame, sheet);
    if (item.Covers(p)) return &item;
    for (const host::geo::Curve& curve : item.ShownCurves())
      if (host::geo::Distance(curve, p) <= distance / frame.scale) return &item;
  }
  return nullptr;
}

TEST(ObjectAt, TheIndexFindsWhatEveryObjectWouldGive) {
  host::Document2D& doc = NewDrawing();
  host::Drawing& drawing = doc.DrawingModel();
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-200, 200), size(0.5, 30);
  auto container = [] { return zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView()); };
  std::vector<zvapi::IZelvraAPIObjectPtr> made;
  auto addSome = [&](int count, double shift) {
    for (int i = 0; i < count; ++i) {
      const double x = coordinate(random) + shift, y = coordinate(random);
      zvapi::IAPIObjectPtr object;
      switch (i % 3) {
        case 0: object = zvapi::IAPIObjectPtr(Circle(container(), x, y, size(random), 1)); break;
        case 1:
          object = zvapi::IAPIObjectPtr(LineSeg(container(), x, y, x + size(random),
                                                y - size(random), 1));
          break;
        default:
          object = zvapi::IAPIObjectPtr(ArcByAngle(container(), x, y, size(random), 30, 200,
                                                   false, 1));
      }
      made.push_back(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(object));
    }
  };
  auto compare = [&](const char* stage) {
    SCOPED_TRACE(stage);
    std::uniform_real_distribution<double> far(-700, 700);
    for (int i = 0; i < 400; ++i) {
      const host::geo::Pt p{far(random), coordinate(random)};
      for (double distance : {0.0, 1.0, 25.0})
        ASSERT_EQ(drawing.ObjectAt(p, distance), EveryObjectAt(drawing, p, distance))
            << p.x << " " << p.y << " " << distance;
    }
  };
  addSome(300, 0);
  compare("made");
  // Beyond the part of the sheet the index was made for.
  addSome(30, 500);
  compare("made beyond");
  doc.MoveObjects({made.begin(), made.begin() + 40}, 17, -9);
  compare("moved");
  doc.DeleteObjects({made.begin() + 100, made.begin() + 160});
  compare("deleted");
  // An infinite line and objects of a view of its own, scaled and moved on the sheet.
  zvapi::ILinePtr line = container()->GetLines()->Add();
  line->SetX(0);
  line->SetY(3);
  line->SetAngle(30);
  zvapi::QueryPtr<zvapi::IDrawingObject>(line)->Update();
  zvapi::IViewPtr view = doc.GetViewsAndLayersManager()->GetViews()->Add();
  view->SetX(100);
  view->SetScale(0.5);
  view->Update();
  view->MakeCurrent();
  addSome(60, 0);
  compare("second view");
  // Objects taken into a macro object are found through it, no longer by their own boxes, even
  // those made after it; its delete takes them out of the drawing.
  zvapi::IMacroObjectPtr macro = container()->GetMacroObjects()->Add();
  ASSERT_TRUE(macro);
  zvapi::QueryPtr<zvapi::IDrawingObject>(macro)->Update();
  addSome(30, 0);
  compare("made after the macro object");
  ASSERT_TRUE(macro->ReplaceContents({made.end() - 30, made.end()}));
  compare("taken into a macro object");
  ASSERT_TRUE(macro->ReplaceContents({made.end() - 40, made.end() - 20}));
  compare("macro object refilled");
  // The box of a macro object follows its placement, what it holds, and the macro objects it
  // lies in; of macro objects over one another the later made is taken.
  auto update = [](const auto& object) { zvapi::QueryPtr<zvapi::IDrawingObject>(object)->Update(); };
  macro->SetPlacement(40, -25, 30, true);
  update(macro);
  compare("macro object turned and mirrored");
  doc.MoveObjects({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(macro)}, -60, 35);
  compare("macro object moved");
  for (auto it = made.end() - 40; it != made.end() - 20; ++it)
    if (zvapi::ICirclePtr circle = zvapi::QueryPtr<zvapi::ICircle>(*it)) {
      circle->SetRadius(90);
      update(circle);
      break;
    }
  compare("an object of the macro object grown");
  zvapi::IMacroObjectPtr outer = container()->GetMacroObjects()->Add();
  ASSERT_TRUE(outer);
  update(outer);
  ASSERT_TRUE(outer->ReplaceContents(
      {zvapi::QueryPtr<zvapi::IZelvraAPIObject>(macro), *(made.end() - 10), *(made.end() - 5)}));
  compare("macro object within another");
  outer->SetPlacement(-30, 10, 200, false);
  update(outer);
  compare("outer macro object turned");
  zvapi::IMacroObjectPtr later = container()->GetMacroObjects()->Add();
  ASSERT_TRUE(later);
  update(later);
  ASSERT_TRUE(later->ReplaceContents({made.end() - 19, made.end() - 11}));
  compare("a later macro object over them");
  ASSERT_TRUE(zvapi::QueryPtr<zvapi::IDrawingObject>(later)->Delete());
  later = nullptr;
  made.erase(made.end() - 19, made.end() - 11);
  compare("the later macro object deleted");
  ASSERT_TRUE(zvapi::QueryPtr<zvapi::IDrawingObject>(macro)->Delete());
  macro = nullptr;
  made.erase(made.end() - 40, made.end());
  compare("macro object deleted");
  // Every change at once: the index is made anew.
  for (int i = 0; i < 3; ++i) {
    doc.MoveObjects(made, 1, 1);
    compare("all moved");
  }
}

}  // namespace
