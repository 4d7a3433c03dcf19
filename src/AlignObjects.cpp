/*
 * Moves every selected drawing object so that a chosen edge or middle of its box lands on a point
 * the user clicks. AlignObjects checks for a document, a view and a selection, then has an
 * ObjectsAligner ask for the point, and only after a click opens the change bracket and moves the
 * objects one by one. The aligner picks its offset rule once, at construction; the point must be
 * requested before Align, because the rules subtract box coordinates from it.
 */
#include "AlignObjects.h"

#include <string>

#include "ChangeBracket.h"
#include "LibFunctions.h"
#include "zellib.h"
#include "zellib_res.h"

namespace {

// A value outside the enumeration falls through to 0.
int CaptionOf(AlignObjectActionEnum type) {
  switch (type) {
    case LEFT: return IDS_ALLIGN_LEFT;
    case RIGHT: return IDS_ALLIGN_RIGHT;
    case TOP: return IDS_ALLIGN_TOP;
    case BOTTOM: return IDS_ALLIGN_BOTTOM;
    case MIDDLE_VERTICAL: return IDS_ALLIGN_MIDDLE_VERTICAL;
    case MIDDLE_HORIZONTAL: return IDS_ALLIGN_MIDDLE_HORIZONTAL;
    case CENTER: return IDS_ALLIGN_CENTER;
  }
  return 0;
}

// Takes the handlers of an owner off a process's events however the request ends, so that no
// report can reach a finished request.
class HandlersGuard {
 public:
  HandlersGuard(zvapi::IProcess2DEventsPtr events, const std::wstring& owner)
      : m_events(std::move(events)), m_owner(owner) {}
  // Runs on every way out of the request, an exception included; events may be null when the
  // process offers none.
  ~HandlersGuard() {
    if (m_events) m_events->RemoveHandlers(m_owner);
  }
  HandlersGuard(const HandlersGuard&) = delete;
  HandlersGuard& operator=(const HandlersGuard&) = delete;

 private:
  zvapi::IProcess2DEventsPtr m_events;
  // Held by reference, so the owner string must outlive the guard; the static name in
  // RequestAlignmentPoint does.
  const std::wstring& m_owner;
};

}  // namespace

// The document and view are kept as references and must outlive the aligner. CENTER has no case of
// its own and takes the default rule.
ObjectsAligner::ObjectsAligner(AlignObjectActionEnum alignType, zvapi::IZelvraDocument2D& doc,
                               zvapi::IView& view)
    : m_alignType(alignType), m_doc(doc), m_view(view) {
  switch (alignType) {
    case LEFT: m_calcOffset = &ObjectsAligner::CalcOffsetForLeft; break;
    case RIGHT: m_calcOffset = &ObjectsAligner::CalcOffsetForRight; break;
    case TOP: m_calcOffset = &ObjectsAligner::CalcOffsetForTop; break;
    case BOTTOM: m_calcOffset = &ObjectsAligner::CalcOffsetForBottom; break;
    case MIDDLE_VERTICAL: m_calcOffset = &ObjectsAligner::CalcOffsetForMiddleVert; break;
    case MIDDLE_HORIZONTAL: m_calcOffset = &ObjectsAligner::CalcOffsetForMiddleHor; break;
    default: m_calcOffset = &ObjectsAligner::CalcOffsetForCenter; break;
  }
}

// Boxes come on the sheet while the host reports points and moves in view coordinates.
void ObjectsAligner::Convert(double& x, double& y) const { m_view.SheetToView(x, y); }

// The unused Y is still needed, because the conversion takes a whole point. With the picked X at
// 100 and the left edge converted to 30, dX is 70; dY is not written and stays at the caller's 0.
void ObjectsAligner::CalcOffsetForLeft(const GabaritRectangle& rect, double& dX, double&) const {
  double x = rect.GetLeft(), y = rect.GetTop();
  Convert(x, y);
  dX = m_alignX - x;
}

void ObjectsAligner::CalcOffsetForRight(const GabaritRectangle& rect, double& dX, double&) const {
  double x = rect.GetRight(), y = rect.GetBottom();
  Convert(x, y);
  dX = m_alignX - x;
}

void ObjectsAligner::CalcOffsetForTop(const GabaritRectangle& rect, double&, double& dY) const {
  double x = rect.GetLeft(), y = rect.GetTop();
  Convert(x, y);
  dY = m_alignY - y;
}

void ObjectsAligner::CalcOffsetForBottom(const GabaritRectangle& rect, double&, double& dY) const {
  double x = rect.GetRight(), y = rect.GetBottom();
  Convert(x, y);
  dY = m_alignY - y;
}

// Middles are lined up on a vertical line, so only X moves; the horizontal kind below moves only
// Y.
void ObjectsAligner::CalcOffsetForMiddleVert(const GabaritRectangle& rect, double& dX,
                                             double&) const {
  double x = rect.GetMiddleX(), y = rect.GetMiddleY();
  Convert(x, y);
  dX = m_alignX - x;
}

void ObjectsAligner::CalcOffsetForMiddleHor(const GabaritRectangle& rect, double&,
                                            double& dY) const {
  double x = rect.GetMiddleX(), y = rect.GetMiddleY();
  Convert(x, y);
  dY = m_alignY - y;
}

void ObjectsAligner::CalcOffsetForCenter(const GabaritRectangle& rect, double& dX,
                                         double& dY) const {
  double x = rect.GetMiddleX(), y = rect.GetMiddleY();
  Convert(x, y);
  dX = m_alignX - x;
  dY = m_alignY - y;
}

// The handler writes the point and the flag while the modal Run is in progress, so both are ready
// when it returns. Without a click the flag stays false and the caller moves nothing.
bool ObjectsAligner::RequestAlignmentPoint() {
  static const std::wstring kHandlersOwner = L"AlignObjects";

  zvapi::IProcess2DPtr process2D = m_doc.CreateProcess(zvapi::zvProcess2DCursor);
  zvapi::IProcessPtr process = zvapi::QueryPtr<zvapi::IProcess>(process2D);
  if (!process) return false;
  process->SetCaption(LoadStr(CaptionOf(m_alignType)));
  process->SetPrompt(LoadStr(IDS_PICK_POINT_FOR_ALIGN));

  bool changed = false;
  zvapi::IProcess2DEventsPtr events = process2D->GetProcess2DEvents();
  // Declared after the flag and so destroyed before it: the handler that refers to the flag is
  // removed while the flag still exists.
  const HandlersGuard guard(events, kHandlersOwner);
  if (events)
    events->AddPlacementChange(kHandlersOwner,
                               [this, &changed](double x, double y, double, bool dynamic) {
                                 // The cursor passing over the drawing is no choice of a point;
                                 // only a click is.
                                 if (dynamic) return true;
                                 m_alignX = x;
                                 m_alignY = y;
                                 changed = true;
                                 return false;
                               });
  process->Run(true, false);
  return changed;
}

void ObjectsAligner::Align(const zvapi::IZelvraAPIObjectPtr& obj) const {
  GabaritRectangle rect;
  rect.SetRectByObjGabaritRect(zvapi::QueryPtr<zvapi::IDrawingObject>(obj));
  // Each rule writes only the axis it serves, so both offsets must start at 0.
  double dX = 0, dY = 0;
  (this->*m_calcOffset)(rect, dX, dY);
  // The offset comes from this object's own box, so objects line up individually instead of moving
  // as one block.
  m_doc.MoveObjects({obj}, dX, dY);
}

void AlignObjects(AlignObjectActionEnum action) {
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  if (!doc) return;
  zvapi::IViewPtr view = GetActiveView();
  if (!view) return;
  if (!AnySelectedObjs()) return;

  ObjectsAligner aligner(action, *doc, *view);
  if (!aligner.RequestAlignmentPoint()) return;

  // Opened only once a point is picked, so a cancelled request leaves no bracket behind.
  zl::ChangeBracket change(doc);
  zvapi::ISelectionManagerPtr selection = doc->GetSelectionManager();
  if (selection)
    for (const auto& object : selection->GetSelectedObjects())
      if (zvapi::QueryPtr<zvapi::IDrawingObject>(object)) aligner.Align(object);
}
