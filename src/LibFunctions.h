// Services shared by every command: the library's identity, folders and help in the host,
// resource texts and message boxes.
#pragma once

#include <string>

#include <cstdint>

#include "zvapi/zvapi.h"
#include "Format.h"
#include "PlaneGeometry.h"
#include "zellib_res.h"

// The key of this library in the host's library manager and the owner key of its event
// subscriptions; every source unit holds its own copy.
const std::wstring libName = L"APP_ZelLib";

// Library identity, folders and help.
zvapi::IProceduresLibraryPtr GetLibrary();
const std::wstring& GetLibraryIconFont();
void OpenHelp(int helpId);
zvapi::ISystemSettingsPtr GetSystemSettings();
const std::wstring& GetRelativeLibraryPath();
bool GetFullFileNameFromLibraryDir(const std::wstring& inFileName, std::wstring& outFileName);
// The command number stored in a macro object of this library, else 0.
int IsZellibObj(const zvapi::IMacroObjectPtr& obj);
void ActivateLibToolbarSet();

// Resource texts and message boxes.
void* GetModule();
std::wstring LoadStr(int strId);

template <class... Args>
std::wstring LoadStrFormat(int strId, Args... formatArgs) {
  return zl::FormatPattern(LoadStr(strId), formatArgs...);
}

int LibMessage(int strId, zvapi::zvMessageTypeEnum dialogType,
               zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal);
int LibMessage(const std::wstring& str, zvapi::zvMessageTypeEnum dialogType,
               zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal);

template <class... Args>
int LibMessageFormat(int strId, zvapi::zvMessageTypeEnum dialogType,
                     zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal,
                     Args... formatArgs) {
  return LibMessage(LoadStrFormat(strId, formatArgs...), dialogType, dialogButtons, showModal);
}

int LibMessageWithCaption(int textId, int captionId, zvapi::zvMessageTypeEnum dialogType,
                          zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal);
int LibMessageWithCaption(const std::wstring& text, const std::wstring& caption,
                          zvapi::zvMessageTypeEnum dialogType,
                          zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal);
int ShowMessageDialog(zvapi::WindowHandle parent, int textId, int captionId, int explanationId,
                      int positiveButtonId, int negativeButtonId, int cancelButtonId, int helpId,
                      zvapi::zvMessageButtonSetEnum dialogButtons,
                      zvapi::zvMessageTypeEnum dialogType, bool showModal);
void CheckForError(zvapi::ErrorType errorType, int errorMessageId);
void CheckForError(zvapi::ErrorType errorType, const std::wstring& errorMessage);

// Drawing primitives: each adds one object to the container, sets its geometry (then its style
// where it takes one), applies the change and hands the object back; null when the container, its
// collection or the new object is missing.
zvapi::ILineSegmentPtr LineSeg(const zvapi::IDrawingContainerPtr& container, double x1, double y1,
                               double x2, double y2, int style);
zvapi::ICirclePtr Circle(const zvapi::IDrawingContainerPtr& container, double xc, double yc,
                         double radius, int style);
zvapi::IArcPtr ArcByAngle(const zvapi::IDrawingContainerPtr& container, double xc, double yc,
                          double radius, double angle1, double angle2, bool direction, int style);
zvapi::IArcPtr ArcByPoints(const zvapi::IDrawingContainerPtr& container, double xc, double yc,
                           double radius, double x1, double y1, double x2, double y2,
                           bool direction, int style);
zvapi::IPointPtr Point(const zvapi::IDrawingContainerPtr& container, double x, double y, int style);
zvapi::IAxisLinePtr AxisLine(const zvapi::ISymbols2DContainerPtr& container, double x1, double y1,
                             double x2, double y2);
zvapi::ICentreMarkerPtr CentreMarker(const zvapi::ISymbols2DContainerPtr& container, double xc,
                                     double yc, zvapi::zvCentreMarkerEnum signType,
                                     double semiAxisLength);

// The active document when it is a 2D one; null otherwise.
zvapi::IZelvraDocument2DPtr GetActiveDocument2D();
// The active 2D document's active view, a new drawing group of it, and a change of an object's
// style in it (with undo recording off during the change when disableUndo).
zvapi::IViewPtr GetActiveView();
zvapi::IDrawingGroupPtr NewGroup(bool temp);
void SetObjectStyle(const zvapi::IDrawingObjectPtr& obj, int style, bool disableUndo);

// Plane geometry and the cursor step.
bool CorrectLengthByCursorStep(double& length);
bool CorrectPointsByCursorStep(double x1, double y1, double& x2, double& y2);
bool IntersectLineLine(double x1, double y1, double angle1, double x2, double y2, double angle2,
                       double& xp, double& yp);
bool IntersectLineSegLine(double x1, double y1, double x2, double y2, double x, double y,
                          double angle, double& xp, double& yp);
double DistancePointLine(double x, double y, double x1, double y1, double angle1);

// Object descriptions, control values and keys.
std::wstring GetObjectType(const zvapi::IZelvraAPIObjectPtr& obj);
std::wstring GetObjectName(const zvapi::IModelObjectPtr& obj);
bool IsValidCtrlVal(const zvapi::IPropertyControlPtr& control);
bool IsKeyDown(int8_t nVirtKey);
