// The contour commands' base against real host objects: what counts as a contour with the
// all-closed mode on and off, the highlighted candidate, and controls by id.
#include <gtest/gtest.h>

#include "ContourOperations.h"
#include "LibFunctions.h"
#include "seams_drawing.h"
#include "zellib.h"

namespace {

using seams::NewDrawing;

// Builds its own panel as a running command would, so the base has a tab to put controls on. The
// constructor uses zelvraApp unchecked: NewDrawing has to come first.
class ContourProbe : public BaseContour {
 public:
  explicit ContourProbe(bool allClosed) : BaseContour(zvapi::zvControlUnknown, IDS_BASE_OBJECT) {
    m_allClosedObjects = allClosed;
    m_procParam = zelvraApp->CreateProcessParam();
    m_propTabs = m_procParam ? m_procParam->GetPropertyTabs() : nullptr;
    if (zvapi::IPropertyTabPtr tab = m_propTabs ? m_propTabs->Add(L"test") : nullptr)
      m_curentCollection = tab->GetPropertyControls();
    // Registered under IDS_REGIME, this is the control that ControlsById looks up.
    IPropertyCheckBoxPtr box = CreateCheckBox(false, false);
    InitPropertyControl(IPropertyControlPtr(box.get()), IDS_REGIME, true, true);
  }
  IDrawingObjectPtr Candidate() { return m_selector->GetCurTmpSelectObject(); }
};

// Follows whichever view is active at the call; the helpers below use the result unchecked, so a
// drawing must be open.
zvapi::IDrawingContainerPtr Container() {
  return zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
}

// Sends the object's settings to the host before a test judges it; null when the object is not a
// drawing object.
IDrawingObjectPtr Applied(const zvapi::IAPIObjectPtr& object) {
  IDrawingObjectPtr obj = zvapi::QueryPtr<zvapi::IDrawingObject>(object);
  if (obj) obj->Update();
  return obj;
}

// Coordinates are read in pairs, so their count must be even. The first point is not repeated for
// a closed line: eight numbers give four corners, and the closed flag supplies the last side.
IDrawingObjectPtr Polyline(std::initializer_list<double> xy, bool closed) {
  zvapi::IPolylinePtr line = Container()->GetPolylines()->Add();
  for (auto it = xy.begin(); it != xy.end(); it += 2) line->AddPoint(it[0], it[1]);
  line->SetClosed(closed);
  return Applied(zvapi::IAPIObjectPtr(line));
}

// Each pair of neighbouring points gives one segment, so eight numbers make three. Nothing joins
// the ends here: the contour closes only if the last point repeats the first.
IDrawingObjectPtr ContourThrough(std::initializer_list<double> xy) {
  zvapi::IDrawingContourPtr contour = Container()->GetDrawingContours()->Add();
  for (auto it = xy.begin(); it + 3 < xy.end(); it += 2)
    contour->AddLineSeg(it[0], it[1], it[2], it[3]);
  return Applied(zvapi::IAPIObjectPtr(contour));
}

// Asks two probes about the same objects. With the all-closed mode on, a closed curve that does
// not cross itself counts as well as a contour object; with it off, only the contour object does.
TEST(BaseContour, WhatCountsAsAContour) {
  NewDrawing();
  struct Case {
    const char* name;
    IDrawingObjectPtr obj;
    bool allClosed, plain;
  };
  const zvapi::IArcPtr arc = ArcByAngle(Container(), 0, 0, 5, 0, 90, false, 1);
  const zvapi::IDrawingTextPtr text = Container()->GetDrawingTexts()->Add();
  const Case cases[] = {
      {"closed_circle", Applied(zvapi::IAPIObjectPtr(Circle(Container(), 0, 0, 5, 1))), true,
       false},
      {"open_arc", Applied(zvapi::IAPIObjectPtr(arc)), false, false},
      {"closed_polyline", Polyline({0, 0, 10, 0, 10, 10, 0, 10}, true), true, false},
      {"open_polyline", Polyline({0, 0, 10, 0, 10, 10, 0, 10}, false), false, false},
      {"self_crossing_polyline", Polyline({0, 0, 10, 10, 10, 0, 0, 10}, true), false, false},
      // A contour object counts in both modes, open or crossing itself.
      {"closed_contour", ContourThrough({0, 0, 10, 0, 10, 10, 0, 0}), true, true},
      {"open_contour", ContourThrough({0, 0, 10, 0, 10, 10}), true, true},
      {"self_crossing_contour", ContourThrough({0, 0, 10, 10, 10, 0, 0, 10, 0, 0}), true, true},
      // Not a curve: only its type could count.
      {"text", Applied(zvapi::IAPIObjectPtr(text)), false, false},
  };
  ContourProbe allClosed(true), plain(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.obj);
    EXPECT_EQ(allClosed.IsContour(c.obj), c.allClosed);
    EXPECT_EQ(plain.IsContour(c.obj), c.plain);
  }
  // These indexes follow the row order above: 4 is the self-crossing polyline, whose sides (0,
  // 0)-(10, 10) and (10, 0)-(0, 10) meet at (5, 5), 2 is the plain square and 8 the text. A row
  // inserted before them shifts all three.
  EXPECT_TRUE(allClosed.IsSelfIntersect(cases[4].obj));
  EXPECT_FALSE(allClosed.IsSelfIntersect(cases[2].obj));
  EXPECT_FALSE(allClosed.IsClosed(cases[8].obj));
}

TEST(BaseContour, LightsOnlyWhatTheCommandAccepts) {
  NewDrawing();
  const IDrawingObjectPtr circle = Applied(zvapi::IAPIObjectPtr(Circle(Container(), 0, 0, 5, 1)));
  const IDrawingObjectPtr contour = ContourThrough({0, 0, 10, 0, 10, 10, 0, 0});
  // The mode is off, so the contour is accepted and the circle, although closed, is not.
  ContourProbe probe(false);
  probe.LightObject(contour);
  EXPECT_TRUE(zvapi::IsSameObject(probe.Candidate(), contour));
  // Refused outside the all-closed mode: the candidate is dropped, not kept.
  probe.LightObject(circle);
  EXPECT_FALSE(probe.Candidate());
  // Lit again so that the null that follows has a candidate to clear.
  probe.LightObject(contour);
  probe.LightObject(nullptr);
  EXPECT_FALSE(probe.Candidate());
}

TEST(BaseContour, ControlsById) {
  NewDrawing();
  ContourProbe probe(false);
  EXPECT_TRUE(probe.GetControlEnable(IDS_REGIME));
  probe.SetControlEnable(IDS_REGIME, false);
  EXPECT_FALSE(probe.GetControlEnable(IDS_REGIME));
  // No control has this id: nothing changes and it reads as disabled.
  probe.SetControlEnable(IDS_STYLE_LIST, true);
  EXPECT_FALSE(probe.GetControlEnable(IDS_STYLE_LIST));
  // Still disabled from the earlier call: the true sent to the unknown id must not land on another
  // control.
  EXPECT_FALSE(probe.GetControlEnable(IDS_REGIME));
  EXPECT_EQ(probe.GetContoursCount(), 0);
}

}  // namespace
