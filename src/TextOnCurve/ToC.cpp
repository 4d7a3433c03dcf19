/*
 * Spreads the elements of a text along a curve and turns a layout record into drawing texts in the
 * active view. The constructor fixes the walking sense and the side of the curve, Draw picks the
 * start and the span ends, AlighWide works out one step width and walks it, and Indentation places
 * the element at each stop. The current point and parameter pass from step to step, so each stop
 * depends on the one before it. Element::Draw makes the text itself, unrotated, and Indentation
 * then centres and turns it.
 */
#include "TextOnCurve/ToC.h"
#include "Tolerances.h"

#include <algorithm>
#include <cmath>

#include "IfThrown.h"
#include "LibFunctions.h"
#include "zellib.h"

namespace {

// The end of the parameter range that a whole curve's layout stops short of, so that a closed
// curve's last element does not land on its first.
constexpr double kEndGap = zl::tol::kLayoutEndGap;

}  // namespace

// Reads the setting from a throw-away text. False also comes back when there is no view or text to
// ask, so a caller can't tell that from an opaque background.
bool ParProc::GetCurrentTransparentBackground() const {
  const zvapi::IDrawingContainerPtr container =
      zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
  if (!container) return false;
  const zvapi::IDrawingTextsPtr texts = container->GetDrawingTexts();
  if (!texts) return false;
  const zvapi::IDrawingTextPtr probe = texts->Add();
  if (!probe) return false;
  const bool transparent = probe->GetTransparentBackground();
  // Never updated, so it never entered the drawing.
  if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(probe)) object->Delete();
  return transparent;
}

// Null means the element could not be made, and Indentation then skips it while the walk goes on.
zvapi::IDrawingTextPtr Element::Draw(double x, double y, double angle, bool transpBack) const {
  const zvapi::IDrawingContainerPtr container =
      zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
  if (!container) return nullptr;
  const zvapi::IDrawingTextsPtr texts = container->GetDrawingTexts();
  if (!texts) return nullptr;
  const zvapi::IDrawingTextPtr drawingText = texts->Add();
  if (!drawingText) return nullptr;
  const zl::IfThrown dropText([&drawingText] {
    if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(drawingText)) object->Delete();
  });
  const zvapi::ITextPtr text = zvapi::QueryPtr<zvapi::IText>(drawingText);
  if (!text) return nullptr;
  const zvapi::ITextLinePtr line = text->AddLine();
  if (!line) return nullptr;

  drawingText->SetX(x);
  drawingText->SetY(y);
  drawingText->SetAngle(angle);
  line->SetStyle(m_style);
  for (const ElementItem& item : m_items) item.InitFont(line->AddItem());
  drawingText->SetAllocation(zvapi::zvAlCentre);
  if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(drawingText)) object->Update();
  drawingText->SetTransparentBackground(transpBack);
  return drawingText;
}

// The record is kept by reference, so it must outlive this object. m_angle is 90 or -90 and serves
// twice: its sign gives the side of the shift, and its value is taken off the normal when an
// element is turned.
MyText::MyText(const ParProc& parProc, zvapi::ICurve2DPtr curve,
               zvapi::IDrawingTextsPtr textsCollection)
    : m_parProc(parProc), m_curve(std::move(curve)), m_textsCollection(std::move(textsCollection)) {
  const ParProc& p = m_parProc;
  if (p.wholeCurve) {
    m_angle = p.direction ? -90.0 : 90.0;
    m_direction = !p.direction;
    return;
  }
  if (p.t2 > p.t)
    m_angle = p.direction ? -90.0 : 90.0;
  else if (p.t > p.t2)
    m_angle = p.direction ? 90.0 : -90.0;
  else
    m_angle = 90.0;
  // On a closed curve two arcs join the points, and bypass picks one. With t = 2, t2 = 8 and
  // bypass off, the walk goes down from 2 through the curve's start and on to 8. AlighWide must
  // measure that same arc.
  if (m_curve && m_curve->IsClosed()) {
    if (p.t2 > p.t)
      m_direction = p.bypass;
    else if (p.t > p.t2)
      m_direction = !p.bypass;
    else
      m_direction = false;
  } else {
    m_direction = p.t <= p.t2;
  }
}

MyText::~MyText() {
  m_textsCollection.reset();
  m_curve.reset();
}

void MyText::Draw() {
  if (!m_curve) return;
  const ParProc& p = m_parProc;
  const double tMin = m_curve->GetParamMin();
  const double tMax = m_curve->GetParamMax() - kEndGap;
  const bool forward = (p.t <= p.t2 || p.wholeCurve) && !p.direction;
  double start, firstEnd, secondEnd;
  if (p.wholeCurve) {
    firstEnd = forward ? tMin : tMax;
    secondEnd = forward ? tMax : tMin;
    // A closed curve filled whole still begins at the user's point; an open one ignores it and
    // begins at an end.
    start = m_curve->IsClosed() ? p.t : firstEnd;
  } else {
    start = p.t;
    secondEnd = p.t2;
    firstEnd = forward ? tMin : tMax;
  }
  double px = 0, py = 0;
  m_curve->PointOn(start, px, py);
  AlighWide(start, firstEnd, secondEnd, px, py);
}

void MyText::AlighWide(double t, double tMin, double tMax, double px, double py) {
  if (!m_curve) return;
  const ParProc& p = m_parProc;
  const auto& elements = p.m_elements.m_elements;
  const size_t letCount = elements.size();
  double width = 0.0;
  if (letCount >= 2) {
    const double gaps = static_cast<double>(letCount - 1);
    // A closed ring has as many gaps as elements, since the last is followed by the first: 5
    // elements on 100 mm stand 20 apart. On an open curve the ends are both occupied, so the same
    // 5 stand 25 apart.
    if (m_curve->IsClosed() && p.wholeCurve) {
      width = m_curve->GetLengthBetween(std::min(tMin, tMax), std::max(tMin, tMax)) /
              static_cast<double>(letCount);
    } else {
      const double part = m_curve->GetLengthBetween(std::min(t, tMax), std::max(t, tMax));
      // The arc through the curve's start is the full length less the part between the points: 100
      // less 30 leaves 70, so 8 elements stand 10 apart.
      if (m_curve->IsClosed() && !p.bypass)
        width = (m_curve->GetLength() - part) / gaps;
      else
        width = part / gaps;
    }
  }

  // Walks on from (px, py) by width; a walk or projection that fails puts the element at end.
  auto next = [&](double end) {
    // The walk works on copies, so a failed step leaves px and py untouched until the fallback
    // sets them.
    double x = px, y = py, qx = 0, qy = 0, qt = 0, qa = 0;
    if (m_curve->MovePointAlong(x, y, width, m_direction ? 1 : -1, 0) &&
        m_curve->Project(x, y, qx, qy, qt, qa)) {
      px = x;
      py = y;
      t = qt;
    } else {
      t = end;
      m_curve->PointOn(end, px, py);
    }
  };

  // Reversed text on a part of the curve puts its last element at the start point and works back
  // to the first: three elements go down as 2, 1, 0. Whole-curve text takes the loop below even
  // when reversed, because its start and walking sense are already switched.
  if (p.direction && !p.wholeCurve) {
    m_curve->PointOn(t, px, py);
    // This must come before letCount - 1, which would wrap round for an unsigned zero.
    if (letCount == 0) return;
    Indentation(letCount - 1, px, py, t);
    for (size_t i = letCount - 1; i-- > 0;) {
      next(tMin);
      Indentation(i, px, py, t);
    }
    return;
  }
  if (letCount == 0) return;
  Indentation(0, px, py, t);
  for (size_t i = 1; i < letCount; ++i) {
    next(tMax);
    Indentation(i, px, py, t);
  }
}

void MyText::Indentation(size_t i, double px, double py, double t) {
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  const zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  const zvapi::IViewPtr view = GetActiveView();
  if (!math || !doc || !view || !m_curve) return;
  const ParProc& p = m_parProc;

  const double angleOnT = m_curve->GetNormalAtParam(t);
  double tx = px, ty = py;
  math->MovePoint(tx, ty, angleOnT, ShiftDirection() * p.shift);
  if (!m_textsCollection) return;
  // Drawn at angle 0 so that the box measured next belongs to the upright text; the rotation comes
  // last, about the anchor.
  const zvapi::IDrawingTextPtr text = p.m_elements.m_elements[i].Draw(tx, ty, 0.0, p.transpBack);
  if (!text) return;
  // Laid out half, the element goes: a host call that throws leaves no text astray.
  const zl::IfThrown dropText([&text] {
    if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(text)) object->Delete();
  });

  const std::vector<zvapi::IZelvraAPIObjectPtr> objects{
      zvapi::QueryPtr<zvapi::IZelvraAPIObject>(text)};
  double left = 0, bottom = 0, right = 0, top = 0;
  doc->GetObjectsGabarit(objects, left, bottom, right, top);
  // The box comes in sheet coordinates while the anchor and the move are in the view's, so both
  // corners are converted before the centre is taken.
  view->SheetToView(left, bottom);
  view->SheetToView(right, top);
  const double cx = (left + right) * 0.5, cy = (bottom + top) * 0.5;
  doc->MoveObjects(objects, tx - cx, ty - cy);

  // With orientAngle every element gets the same fixed angle. Otherwise it follows the normal: a
  // normal of 90 with m_angle 90 and no extra angle gives 0, and m_angle -90 gives 180, upside
  // down.
  const double rotation = p.orientAngle ? p.angle : std::fmod(angleOnT - m_angle + p.angle, 360.0);
  doc->RotateObjects(objects, tx, ty, rotation);
}
