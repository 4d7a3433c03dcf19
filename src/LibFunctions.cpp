// The library's identity, folders and help in the host; resource texts and message boxes.
#include "LibFunctions.h"

#include "HostEdge.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "LibFiles.h"
#include "LibPaths.h"
#include "zellib.h"
#include "zellib_res.h"

namespace fs = std::filesystem;

// Wraps the host behind the global zelvraApp: library identity and files, texts and messages,
// drawing, geometry and object queries. Host pointers are tested before use, so a missing link
// ends in null, an empty text, zero, false or Cancel instead of a crash. The library, the
// settings, the icon font and the relative path are kept in statics once found, while a failed
// look-up is tried again on the next call. Message helpers taking ids load their texts with
// LoadStr and pass them to the text overloads. Drawing helpers create through AddTo, set geometry
// and end in Finish, which must come last because it applies the change.
zvapi::IProceduresLibraryPtr GetLibrary() {
  static zvapi::IProceduresLibraryPtr res;
  if (!res && zelvraApp) {
    if (zvapi::ILibraryManagerPtr manager = zelvraApp->GetLibraryManager())
      if (zvapi::IProceduresLibrariesPtr libraries = manager->GetProceduresLibraries())
        res = libraries->GetItem(libName);
  }
  return res;
}

// Kept after the first success, like the library; a call made while zelvraApp is still null
// returns null without fixing that answer for later calls.
zvapi::ISystemSettingsPtr GetSystemSettings() {
  static zvapi::ISystemSettingsPtr settings;
  if (!settings && zelvraApp) settings = zelvraApp->GetSystemSettings();
  return settings;
}

// The reference is to a static, so it stays valid after the call. An empty name counts as not yet
// known and is asked for again.
const std::wstring& GetLibraryIconFont() {
  static std::wstring font;
  if (font.empty())
    if (zvapi::IProceduresLibraryPtr library = GetLibrary()) font = library->GetIconFontName();
  return font;
}

void OpenHelp(int helpId) {
  if (zvapi::IProceduresLibraryPtr library = GetLibrary()) library->OpenHelp(helpId);
}

// Needs both the library and the settings; while either is missing the caller gets the empty
// static and a later call tries again. Once the path is not empty it stays for the life of the
// process, so a later change of the host's applications folder is not picked up.
const std::wstring& GetRelativeLibraryPath() {
  static std::wstring relativeLibraryPath;
  if (relativeLibraryPath.empty()) {
    zvapi::IProceduresLibraryPtr library = GetLibrary();
    zvapi::ISystemSettingsPtr settings = GetSystemSettings();
    if (library && settings)
      relativeLibraryPath = zl::RelativeLibraryPath(library->GetFilePath(),
                                                    settings->GetSystemPath(zvapi::zvApplications));
  }
  return relativeLibraryPath;
}

namespace {

// The test mode's data root: a folder of our own under the temporary folder.
fs::path GetTempApi() {
  // The error_code overload turns a missing temporary folder into an empty path instead of an
  // exception; the caller reads an empty path as having no root.
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  return ec ? fs::path() : zl::PrivateTempFolder(temp, L"API");
}

}  // namespace

// Builds one candidate path and accepts it only if it exists. outFileName is written on success
// alone, so after false the caller still has its old value.
bool GetFullFileNameFromLibraryDir(const std::wstring& inFileName, std::wstring& outFileName) {
  zvapi::ITestsService* tests = GetTestsService();
  const bool testMode = tests && tests->IsTestMode();
  fs::path candidate;
  // The two modes do not mix: in test mode a missing root leaves the candidate empty and the
  // result false, with no fallback to the installed library's folder.
  if (testMode) {
    const fs::path root = GetTempApi();
    if (!root.empty())
      candidate = zl::DataFileCandidate(true, root / L"ShapesAndFigs", {}, inFileName);
  } else if (zvapi::IProceduresLibraryPtr library = GetLibrary()) {
    candidate = zl::DataFileCandidate(false, {}, library->GetFilePath(), inFileName);
  }
  std::error_code ec;
  // With the error_code overload a path that cannot be examined counts as not existing, so the
  // answer is false and nothing is thrown.
  if (candidate.empty() || !fs::exists(candidate, ec)) return false;
  outFileName = zl::HostName(candidate);
  return true;
}

// Compares the identity stored in the macro's user parameters with this library's own before
// trusting the type number, since another library may use the same numbers. With 0 for every
// failure, a caller can switch on the result and let 0 fall to its default case.
int IsZellibObj(const zvapi::IMacroObjectPtr& obj) {
  if (!obj) return 0;
  zvapi::IUserParametersPtr parameters = obj->GetUserParameters();
  zvapi::IProceduresLibraryPtr library = GetLibrary();
  if (!parameters || !library) return 0;
  // An empty identity names no library, so it never matches.
  const std::wstring identity = library->GetIdentityString();
  if (identity.empty() || parameters->GetLibraryIdentity() != identity) return 0;
  return parameters->GetObjectType();
}

void ActivateLibToolbarSet() {
  if (!zelvraApp) return;
  if (zvapi::IZelvraDocumentPtr doc = zelvraApp->GetActiveDocument())
    doc->ActivateToolbarSet(L"ZelLib_toolBarSet");
}

// The address of resourceModule serves as the module handle that LoadStr passes to the host's
// dictionary.
void* GetModule() { return &resourceModule; }

// Asks the dictionary on every call and keeps nothing. Without a library or dictionary the text is
// empty, so a message built from it can still be shown.
std::wstring LoadStr(int strId) {
  zvapi::IProceduresLibraryPtr library = GetLibrary();
  if (!library) return {};
  zvapi::IZelvraDictionaryPtr dictionary = library->GetDictionary();
  if (!dictionary) return {};
  return dictionary->GetText(GetModule(), strId);
}

// The message overloads end here. Without a host nobody can be asked, and the answer is Cancel, so
// a caller that waits for consent does not go ahead.
int LibMessageWithCaption(const std::wstring& text, const std::wstring& caption,
                          zvapi::zvMessageTypeEnum dialogType,
                          zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal) {
  if (!zelvraApp) return zvapi::zvButtonCancel;
  return zelvraApp->MessageBox(text, caption, dialogType, dialogButtons, showModal);
}

int LibMessageWithCaption(int textId, int captionId, zvapi::zvMessageTypeEnum dialogType,
                          zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal) {
  return LibMessageWithCaption(LoadStr(textId), LoadStr(captionId), dialogType, dialogButtons,
                               showModal);
}

// Supplies the library's display name from the resources as the caption, so callers give only the
// message.
int LibMessage(const std::wstring& str, zvapi::zvMessageTypeEnum dialogType,
               zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal) {
  return LibMessageWithCaption(str, LoadStr(IDR_LIBID_DISPLAY), dialogType, dialogButtons,
                               showModal);
}

int LibMessage(int strId, zvapi::zvMessageTypeEnum dialogType,
               zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal) {
  return LibMessage(LoadStr(strId), dialogType, dialogButtons, showModal);
}

int ShowMessageDialog(zvapi::WindowHandle parent, int textId, int captionId, int explanationId,
                      int positiveButtonId, int negativeButtonId, int cancelButtonId, int helpId,
                      zvapi::zvMessageButtonSetEnum dialogButtons,
                      zvapi::zvMessageTypeEnum dialogType, bool showModal) {
  if (!zelvraApp) return zvapi::zvButtonCancel;
  // The host takes the dialog type before the button set, the reverse of this function's own
  // parameter order.
  return zelvraApp->MessageDialog(parent, LoadStr(textId), LoadStr(captionId),
                                  LoadStr(explanationId), dialogType, dialogButtons, showModal,
                                  LoadStr(positiveButtonId), LoadStr(negativeButtonId),
                                  LoadStr(cancelButtonId), helpId, std::wstring());
}

// Reports the host's last error only when it is of the type asked for; an error of another type is
// neither shown nor cleared, and so stays for a check that expects it.
void CheckForError(zvapi::ErrorType errorType, const std::wstring& errorMessage) {
  if (!zelvraApp) return;
  zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError();
  if (!error || error->GetErrorType() != errorType) return;
  LibMessage(errorMessage, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
  // Cleared after the message, so the next check for this type does not report the same error
  // again.
  error->ClearError();
}

// The text is loaded before the error is looked at, so this overload costs a dictionary look-up
// even when there is nothing to report.
void CheckForError(zvapi::ErrorType errorType, int errorMessageId) {
  CheckForError(errorType, LoadStr(errorMessageId));
}

// ---- Drawing primitives ---------------------------------------------------------------------

namespace {

// A new object in one of the container's collections (getCollection names it); null when there
// is no container, no collection or no new object.
template <class Container, class CollectionPtr>
auto AddTo(const zvapi::SmartPtr<Container>& container, CollectionPtr (Container::*getCollection)())
    -> decltype(std::declval<CollectionPtr&>()->Add()) {
  // Tests the container before the member call and the collection before Add, so the drawing
  // functions need to test only the one pointer they get back.
  CollectionPtr collection = container ? (container.get()->*getCollection)() : nullptr;
  return collection ? collection->Add() : nullptr;
}

// Applies the style (where the kind takes one) after the geometry, then the change.
template <class T>
zvapi::SmartPtr<T> Finish(const zvapi::SmartPtr<T>& object, const int* style) {
  // An object that does not offer the drawing-object interface is handed back as it is, with
  // neither style nor update.
  if (zvapi::IDrawingObjectPtr drawingObject = zvapi::QueryPtr<zvapi::IDrawingObject>(object)) {
    // The style comes as a pointer so that null can mean the kind takes none, as for axis lines
    // and centre markers; no number has to be reserved for that.
    if (style) drawingObject->SetStyle(*style);
    // One update after all setters passes geometry and style to the host together; a setter called
    // after Finish would need an update of its own.
    drawingObject->Update();
  }
  return object;
}

// Nothing in the library draws infinite lines; kept beside its siblings.
[[maybe_unused]] zvapi::ILinePtr Line(const zvapi::IDrawingContainerPtr& container, double x,
                                      double y, double angle) {
  zvapi::ILinePtr line = AddTo(container, &zvapi::IDrawingContainer::GetLines);
  if (!line) return nullptr;
  line->SetX(x);
  line->SetY(y);
  line->SetAngle(angle);
  return Finish(line, nullptr);
}

}  // namespace

zvapi::ILineSegmentPtr LineSeg(const zvapi::IDrawingContainerPtr& container, double x1, double y1,
                               double x2, double y2, int style) {
  zvapi::ILineSegmentPtr segment = AddTo(container, &zvapi::IDrawingContainer::GetLineSegments);
  if (!segment) return nullptr;
  segment->SetX1(x1);
  segment->SetY1(y1);
  segment->SetX2(x2);
  segment->SetY2(y2);
  // The address of the parameter is enough, because Finish reads the style during the call and
  // does not keep the pointer.
  return Finish(segment, &style);
}

zvapi::ICirclePtr Circle(const zvapi::IDrawingContainerPtr& container, double xc, double yc,
                         double radius, int style) {
  zvapi::ICirclePtr circle = AddTo(container, &zvapi::IDrawingContainer::GetCircles);
  if (!circle) return nullptr;
  circle->SetXc(xc);
  circle->SetYc(yc);
  circle->SetRadius(radius);
  return Finish(circle, &style);
}

// The angles go to the host unchanged, so they must already be in its unit; direction tells which
// of the two arcs between them is meant.
zvapi::IArcPtr ArcByAngle(const zvapi::IDrawingContainerPtr& container, double xc, double yc,
                          double radius, double angle1, double angle2, bool direction, int style) {
  zvapi::IArcPtr arc = AddTo(container, &zvapi::IDrawingContainer::GetArcs);
  if (!arc) return nullptr;
  arc->SetXc(xc);
  arc->SetYc(yc);
  arc->SetRadius(radius);
  arc->SetAngle1(angle1);
  arc->SetAngle2(angle2);
  arc->SetDirection(direction);
  return Finish(arc, &style);
}

// Uses the same arc collection as ArcByAngle but fixes the ends by points. Nothing here checks
// that they lie on the circle: with centre (0, 0) and radius 5, the points (5, 0) and (3, 4) fit.
zvapi::IArcPtr ArcByPoints(const zvapi::IDrawingContainerPtr& container, double xc, double yc,
                           double radius, double x1, double y1, double x2, double y2,
                           bool direction, int style) {
  zvapi::IArcPtr arc = AddTo(container, &zvapi::IDrawingContainer::GetArcs);
  if (!arc) return nullptr;
  arc->SetXc(xc);
  arc->SetYc(yc);
  arc->SetRadius(radius);
  arc->SetX1(x1);
  arc->SetY1(y1);
  arc->SetX2(x2);
  arc->SetY2(y2);
  arc->SetDirection(direction);
  return Finish(arc, &style);
}

zvapi::IPointPtr Point(const zvapi::IDrawingContainerPtr& container, double x, double y,
                       int style) {
  zvapi::IPointPtr point = AddTo(container, &zvapi::IDrawingContainer::GetPoints);
  if (!point) return nullptr;
  point->SetX(x);
  point->SetY(y);
  return Finish(point, &style);
}

zvapi::IAxisLinePtr AxisLine(const zvapi::ISymbols2DContainerPtr& container, double x1, double y1,
                             double x2, double y2) {
  zvapi::IAxisLinePtr axis = AddTo(container, &zvapi::ISymbols2DContainer::GetAxisLines);
  if (!axis) return nullptr;
  axis->SetX1(x1);
  axis->SetY1(y1);
  axis->SetX2(x2);
  axis->SetY2(y2);
  return Finish(axis, nullptr);
}

zvapi::ICentreMarkerPtr CentreMarker(const zvapi::ISymbols2DContainerPtr& container, double xc,
                                     double yc, zvapi::zvCentreMarkerEnum signType,
                                     double semiAxisLength) {
  zvapi::ICentreMarkerPtr marker = AddTo(container, &zvapi::ISymbols2DContainer::GetCentreMarkers);
  if (!marker) return nullptr;
  marker->SetXc(xc);
  marker->SetYc(yc);
  marker->SetSignType(signType);
  // One length is set for all four half axes, so the arms are equal; a length of 5 is applied four
  // times, not shared out between the sides.
  for (auto axis :
       {zvapi::zvAxisXMinus, zvapi::zvAxisYMinus, zvapi::zvAxisXPlus, zvapi::zvAxisYPlus})
    marker->SetSemiAxisLength(axis, semiAxisLength);
  return Finish(marker, nullptr);
}

// Asked afresh on every call and not kept like the library, because the active document can change
// between calls.
zvapi::IZelvraDocument2DPtr GetActiveDocument2D() {
  if (!zelvraApp) return nullptr;
  return zvapi::QueryPtr<zvapi::IZelvraDocument2D>(zelvraApp->GetActiveDocument());
}

// Walks from document to manager to views, and a missing link makes all later ones null, so the
// caller tests only the result.
zvapi::IViewPtr GetActiveView() {
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  zvapi::IViewsAndLayersManagerPtr manager = doc ? doc->GetViewsAndLayersManager() : nullptr;
  zvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  return views ? views->GetActiveView() : nullptr;
}

zvapi::IDrawingGroupPtr NewGroup(bool temp) {
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  zvapi::IDrawingGroupsPtr groups = doc ? doc->GetDrawingGroups() : nullptr;
  return groups ? groups->NewGroup(temp, L"") : nullptr;
}

// Does nothing without an active 2D document, even when the object is valid. Recording is switched
// on that active document, so the object should belong to it.
void SetObjectStyle(const zvapi::IDrawingObjectPtr& obj, int style, bool disableUndo) {
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  if (!doc || !obj) return;
  // The document's recording goes back to what it was, not simply on.
  const bool wasRecording = doc->IsUndoEnabled();
  // Must come before SetStyle and Update, so that both run while recording is off.
  if (disableUndo) doc->EnableUndo(false);
  obj->SetStyle(style);
  obj->Update();
  if (disableUndo) doc->EnableUndo(wasRecording);
}

// ---- Plane geometry and cursor step ---------------------------------------------------------

namespace {
zvapi::IMath2DPtr GetMath2D() { return zelvraApp ? zelvraApp->GetMath2D() : nullptr; }

// The host returns crossings as one flat list of coordinates, x then y, and only the first pair is
// used: {3, 4, 7, 8} gives (3, 4). Fewer than two numbers means no crossing, and xp and yp keep
// their values.
bool FirstIntersection(const zvapi::ICurve2DPtr& curve, const zvapi::ICurve2DPtr& other, double& xp,
                       double& yp) {
  if (!curve || !other) return false;
  const std::vector<double> points = curve->Intersect(other);
  if (points.size() < 2) return false;
  xp = points[0];
  yp = points[1];
  return true;
}
}  // namespace

// Snaps only while the document's frame has its cursor step mode on; otherwise it returns false
// and the length is untouched.
bool CorrectLengthByCursorStep(double& length) {
  if (!zelvraApp) return false;
  zvapi::IZelvraDocumentPtr doc = zelvraApp->GetActiveDocument();
  zvapi::IDocumentFramePtr frame = doc ? doc->GetDocumentFrame() : nullptr;
  if (!frame || !frame->GetCursorStepMode()) return false;
  return zl::SnapLengthToStep(length, frame->GetCursorStep());
}

// Moves the second point along its own direction from the first, so only the distance changes. If
// the step turns a length of 10.3 into 10, the segment from (0, 0) to (10.3, 0) ends at (10, 0).
// On false the second point stays put.
bool CorrectPointsByCursorStep(double x1, double y1, double& x2, double& y2) {
  zvapi::IMath2DPtr math = GetMath2D();
  if (!math) return false;
  double length = math->DistancePntPnt(x1, y1, x2, y2);
  if (!CorrectLengthByCursorStep(length)) return false;
  // Taken before x2 and y2 are overwritten; once they equal the first point, the direction is
  // lost.
  const double angle = math->GetAngle(x1, y1, x2, y2);
  x2 = x1;
  y2 = y1;
  MovePoint(x2, y2, angle, length);
  return true;
}

bool IntersectLineLine(double x1, double y1, double angle1, double x2, double y2, double angle2,
                       double& xp, double& yp) {
  zvapi::IMath2DPtr math = GetMath2D();
  if (!math) return false;
  return FirstIntersection(math->CreateLine(x1, y1, angle1), math->CreateLine(x2, y2, angle2), xp,
                           yp);
}

// The first four numbers are the ends of the segment; x, y and angle describe the line that is
// crossed with it.
bool IntersectLineSegLine(double x1, double y1, double x2, double y2, double x, double y,
                          double angle, double& xp, double& yp) {
  zvapi::IMath2DPtr math = GetMath2D();
  if (!math) return false;
  return FirstIntersection(math->CreateLine(x, y, angle), math->CreateLineSeg(x1, y1, x2, y2), xp,
                           yp);
}

// In closed form, so that it has an answer without the host's math service.
double DistancePointLine(double x, double y, double x1, double y1, double angle1) {
  return zl::DistancePointLine(x, y, x1, y1, angle1);
}

// ---- Object descriptions, control values and keys -------------------------------------------

std::wstring GetObjectType(const zvapi::IZelvraAPIObjectPtr& obj) {
  zvapi::IZelvraDocumentPtr doc = zelvraApp ? zelvraApp->GetActiveDocument() : nullptr;
  if (!obj) return LoadStr(IDS_MISSING_OBJ);
  zvapi::IDrawingObjectPtr drawingObject = zvapi::QueryPtr<zvapi::IDrawingObject>(obj);
  zvapi::IModelObjectPtr modelObject = zvapi::QueryPtr<zvapi::IModelObject>(obj);
  if (!doc) return LoadStr(IDS_MISSING_OBJ);
  // The drawing interface is tried first, so an object that answers to both interfaces is named by
  // its drawing type.
  if (drawingObject) return doc->GetObjectTypeName(drawingObject->GetDrawingObjectType());
  if (modelObject) return doc->GetObjectTypeName(modelObject->GetModelObjectType());
  return LoadStr(IDS_MISSING_OBJ);
}

// The object's own name wins. An unnamed one is described by its type and, when its owner is a
// model object, the owner's name: type Hole in owner Plate gives "Hole. Plate".
std::wstring GetObjectName(const zvapi::IModelObjectPtr& obj) {
  zvapi::IZelvraDocumentPtr doc = zelvraApp ? zelvraApp->GetActiveDocument() : nullptr;
  if (!doc || !obj) return LoadStr(IDS_MISSING_OBJ);
  std::wstring name = obj->GetName();
  if (!name.empty()) return name;
  name = doc->GetObjectTypeName(obj->GetModelObjectType());
  if (zvapi::IModelObjectPtr owner = zvapi::QueryPtr<zvapi::IModelObject>(obj->GetOwner()))
    name += L". " + owner->GetName();
  return name;
}

// Accepts only length, angle and real spin controls whose number lies within the control's limits;
// other kinds are answered with false.
bool IsValidCtrlVal(const zvapi::IPropertyControlPtr& control) {
  if (!control) return false;
  double value = 0, maxValue = 0, minValue = 0;
  switch (control->GetControlType()) {
    case zvapi::zvControlEditLength:
    case zvapi::zvControlEditAngle: {
      zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control);
      if (!edit) return false;
      value = edit->GetValue();
      // The upper limit is tested here, within the case, and the lower one after the switch for
      // both kinds together.
      if (value > (maxValue = edit->GetMaxValue())) return false;
      minValue = edit->GetMinValue();
      break;
    }
    case zvapi::zvControlSpinReal: {
      zvapi::IPropertySpinEditPtr spin = zvapi::QueryPtr<zvapi::IPropertySpinEdit>(control);
      if (!spin) return false;
      value = spin->GetValue();
      if (value > (maxValue = spin->GetMaxValue())) return false;
      minValue = spin->GetMinValue();
      break;
    }
    default: return false;
  }
  // NaN passes the upper test, since comparing it is false, and is stopped here. The limits
  // themselves are valid: with 0 to 10, both 0 and 10 pass and 10.1 does not.
  return std::isfinite(value) && value >= minValue;
}

bool IsKeyDown(int8_t nVirtKey) {
  zvapi::IApplicationServicesPtr services =
      zelvraApp ? zelvraApp->GetApplicationServices() : nullptr;
  // Key codes above 127 arrive as negative numbers in int8_t; the cast restores them, so -96
  // becomes 160 before it is widened for the host.
  return services && services->IsKeyDown(static_cast<unsigned char>(nVirtKey));
}

// An exception leaving a noexcept function ends the process, so building the text and showing it
// both stay inside the try. A null text is shown as an empty message.
void ShowHostText(const wchar_t* text) noexcept {
  try {
    LibMessage(std::wstring(text ? text : L""), zvapi::zvMessageWarning, zvapi::zvButtonSetOk,
               false);
  } catch (...) {
    // The host threw again while showing it: there is no one left to tell.
  }
}

// Loading the text from the resources also calls the host and may throw, so it is done inside the
// try as well.
void ShowUnexpectedFailure() noexcept {
  try {
    LibMessage(IDS_UNEXPECTED_FAILURE, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
  } catch (...) {
  }
}
