// Documents: the generic document and its kinds, their selection and specification descriptions.
#pragma once

#include <string>
#include <vector>

#include "zvapi/core.h"
#include "zvapi/drawing.h"
#include "zvapi/enums.h"
#include "zvapi/macro.h"
#include "zvapi/model3d.h"
#include "zvapi/processes.h"
#include "zvapi/properties.h"
#include "zvapi/specifications.h"
#include "zvapi/texts.h"

namespace zvapi {

struct IZelvraDocumentEvents;
using IZelvraDocumentEventsPtr = SmartPtr<IZelvraDocumentEvents>;
struct IDrawingObjectEvents;
using IDrawingObjectEventsPtr = SmartPtr<IDrawingObjectEvents>;

// The objects selected in a document.
struct ISelectionManager : IAPIObject {
  ZV_INTERFACE_ID(L"42D5EDF3-BA87-4752-98FB-A5012175AEAA");
  virtual std::vector<IZelvraAPIObjectPtr> GetSelectedObjects() = 0;
  // False when the host refuses: the selection is then as it was.
  virtual bool Select(const std::vector<IZelvraAPIObjectPtr>& objects) = 0;
  virtual bool Unselect(const std::vector<IZelvraAPIObjectPtr>& objects) = 0;
  virtual void UnselectAll() = 0;
};
using ISelectionManagerPtr = SmartPtr<ISelectionManager>;

// Where a dimension association looks, and the line-style classes of the curves it binds to
// (passed as separate entries, never combined).
enum zvCheckObjectsTypeEnum {
  zvCheckCurrentView = 0,
  zvCheckAllViews = 1,
  zvCheckSelectedObjects = 2,
};

enum zvCheckStyleEnum {
  zvCheckAllStyles = 1,
  zvCheckNormal = 2,
  zvCheckAxial = 4,
  zvCheckThin = 8,
  zvCheckOther = 16,
};

// The snap settings of a 2D document.
struct ISnapSettings : IAPIObject {
  ZV_INTERFACE_ID(L"7E3A9C15-B6D2-4F48-8A01-C5E9D3B7F264");
  // Set: object snapping is off in the document.
  virtual bool GetSnappingOff() = 0;
  virtual void SetSnappingOff(bool off) = 0;
};
using ISnapSettingsPtr = SmartPtr<ISnapSettings>;

// The settings of a document; a 2D document's answer IDocument2DSettings.
struct IDocumentSettings : IAPIObject {
  ZV_INTERFACE_ID(L"C41F8B26-9D3E-4A75-B2C0-6E8A1D5F3B97");
};
using IDocumentSettingsPtr = SmartPtr<IDocumentSettings>;

struct IDocument2DSettings : IDocumentSettings {
  ZV_INTERFACE_ID(L"5A2E7D93-0F6C-4B18-9E4A-B3D1C8F7A620");
  using ParentInterface = IDocumentSettings;
  virtual ISnapSettingsPtr GetSnapSettings() = 0;
};
using IDocument2DSettingsPtr = SmartPtr<IDocument2DSettings>;

struct IZelvraDocument : IAPIObject {
  ZV_INTERFACE_ID(L"4E8C1A5B-D3F7-4962-8B2A-0C9E6D3F71B5");
  virtual zvDocumentTypeEnum GetDocumentType() = 0;
  virtual std::wstring GetName() = 0;
  // Makes the document the active one.
  virtual bool Activate() = 0;
  // The two flags the find panel sets around its work on a document.
  virtual void SetFlags(bool first, bool second) = 0;
  virtual bool ActivateToolbarSet(const std::wstring& name) = 0;
  // Null when no specification is attached.
  virtual ISpecificationDescriptionsPtr GetSpecificationDescriptions() = 0;
  virtual IZelvraDocumentEventsPtr GetDocumentEvents() = 0;
  virtual IDocumentFramePtr GetDocumentFrame() = 0;
  // The host's display name of an object type: a DrawingObjectTypeEnum value or a model
  // object's type number.
  virtual std::wstring GetObjectTypeName(int typeCode) = 0;
  virtual bool Redraw(zvRedrawModeEnum mode) = 0;
  // Deletes the objects of the document among those given; nulls are skipped.
  virtual bool DeleteObjects(const std::vector<IZelvraAPIObjectPtr>& objects) = 0;
  // The document was opened for reading only.
  virtual bool IsReadOnly() = 0;
  // The layout sheets of a drawing, a specification or a text document; null for other kinds.
  virtual ILayoutSheetsPtr GetLayoutSheets() = 0;
  // The full path of the document's file; empty for a document never saved.
  virtual std::wstring GetPathName() = 0;
  virtual bool Close(DocumentCloseOptions option) = 0;
};
using IZelvraDocumentPtr = SmartPtr<IZelvraDocument>;

struct ISpecificationDocument;
using ISpecificationDocumentPtr = SmartPtr<ISpecificationDocument>;

// A local coordinate system of a 2D document: its origin in the active view, its x axis turned
// by an angle, its units scaled along x and y.
struct ILocalCoordinateSystem2D : IAPIObject {
  ZV_INTERFACE_ID(L"9E41A7C3-0B5D-4F28-A6E9-73C2D18B4F50");
  virtual void LocalToView(double& x, double& y) = 0;
  virtual void ViewToLocal(double& x, double& y) = 0;
  // Takes the system out of its document; conversions then leave points as they are.
  virtual bool Remove() = 0;
};
using ILocalCoordinateSystem2DPtr = SmartPtr<ILocalCoordinateSystem2D>;

// A drawing or a fragment.
struct IZelvraDocument2D : IZelvraDocument {
  ZV_INTERFACE_ID(L"C1EBCCAD-F633-4EDB-A59E-60AAEB035EDB");
  using ParentInterface = IZelvraDocument;
  // The library macro object the user is editing; null when a new object is being made.
  virtual IMacroObjectPtr GetEditedLibraryObject() = 0;
  // The bracket of one change of the drawing; brackets nest.
  virtual bool BeginChange(bool flag) = 0;
  virtual bool EndChange(bool flag) = 0;
  // Around the updates of the stamps: false before them, true after.
  virtual void StampBracket(bool value) = 0;
  virtual ISelectionManagerPtr GetSelectionManager() = 0;
  // The drawing-object event source of one owner: its handlers are registered without a key
  // and removed together.
  virtual IDrawingObjectEventsPtr GetDrawingObjectEvents(const std::wstring& owner) = 0;
  // A new process of the kind, not running yet; null when the host makes none.
  virtual IProcess2DPtr CreateProcess(zvProcess2DTypeEnum type) = 0;
  virtual IDocumentSettingsPtr GetDocumentSettings() = 0;
  virtual IViewsAndLayersManagerPtr GetViewsAndLayersManager() = 0;
  virtual IChooseManagerPtr GetChooseManager() = 0;
  virtual IDrawingGroupsPtr GetDrawingGroups() = 0;
  virtual bool IsUndoEnabled() = 0;
  virtual void EnableUndo(bool enable) = 0;
  // The box of the objects on the sheet; false when none of them has an extent or a point.
  virtual bool GetObjectsGabarit(const std::vector<IZelvraAPIObjectPtr>& objects, double& left,
                                 double& bottom, double& right, double& top) = 0;
  // A new parameter or result object of a kind; null for a kind the host does not make.
  virtual IZelvraAPIObjectPtr CreateObject(ZelvraAPIObjectTypeEnum kind) = 0;
  // The object broken down to a level, its parts in chain order as separate curves of a new
  // temporary group outside the drawing (dropping the group changes nothing); arcs cut into
  // chords within the tolerance where the level asks for segments. Null for an object that is
  // no curve and for a level the host does not have.
  virtual IDrawingGroupPtr Decompose(const IZelvraAPIObjectPtr& object,
                                     zvDecomposeObjectLevelEnum level, int paramType,
                                     double tolerance) = 0;
  // A new contour of arcs and segments within eps of the object's curve, no arc of a radius
  // above a positive maxRadius, joints tangent when smooth; in the object's layer unless
  // currentLayer. Null when it cannot be made.
  virtual IZelvraAPIObjectPtr CurveApproximation(const IZelvraAPIObjectPtr& object, double eps,
                                                 double maxRadius, bool currentLayer,
                                                 bool smooth) = 0;
  // Moves the objects by (dx, dy), and turns them about (x, y) by angle degrees, each in its own
  // view's coordinates; false when none of them is an object of the document.
  virtual bool MoveObjects(const std::vector<IZelvraAPIObjectPtr>& objects, double dx, double dy) = 0;
  virtual bool RotateObjects(const std::vector<IZelvraAPIObjectPtr>& objects, double x, double y,
                             double angle) = 0;
  // Mirrors the objects about the axis through (x1, y1) and (x2, y2), in each object's own view's
  // coordinates; the switches choose how (see the host's notes). Null when nothing was mirrored.
  virtual IZelvraAPIObjectPtr MirrorObjects(const std::vector<IZelvraAPIObjectPtr>& objects, int copy,
                                            int keepAttributes, int deleteSource, double x1,
                                            double y1, double x2, double y2) = 0;
  // One change of the document, from the user's point of view (one step to undo).
  virtual void BeginChange() = 0;
  virtual void EndChange() = 0;
  // The distance from the cursor within which the user picks an object, in the units of the
  // active view.
  virtual double GetPickAperture() = 0;
  // The topmost object at a point of the active view: a curve passing within the aperture, or a
  // hatch or fill whose region holds the point; null for none. extra is not set.
  virtual IDrawingObjectPtr FindObject(double x, double y, double aperture,
                                       IZelvraAPIObjectPtr& extra) = 0;
  // Holds redrawing (false) and releases it (true); holds nest.
  virtual void SetRedraw(bool enable) = 0;
  // The user-data storages of the document's objects.
  virtual IUserDataStoragesMngPtr GetUserDataStoragesMng() = 0;
  // A new local coordinate system; null for a zero scale.
  virtual ILocalCoordinateSystem2DPtr AddLocalCoordinateSystem(double x, double y, double angle,
                                                             double scaleX, double scaleY) = 0;
  // Objects the library has just made, handed to the document (as the user's new objects).
  virtual void HandOverObjects(const std::vector<IZelvraAPIObjectPtr>& objects) = 0;
  // A yes/no setting of the document for libraries' objects; its meaning is the host's.
  virtual bool GetLibraryObjectSetting() = 0;
  // Whether a macro object of the document is being edited in place.
  virtual bool IsMacroEditing() = 0;
  // The document's property definitions; null when the host gives none.
  virtual IPropertyMngPtr GetPropertyMng() = 0;
  // Makes the parametric constraints between the objects that the settings ask for.
  virtual bool Parametrize(const std::vector<IZelvraAPIObjectPtr>& objects,
                           const IParametrizationParamPtr& settings) = 0;
  // Copies of the drawing objects of the list, each in its source's view with its settings,
  // point, layer and boundary references, moved by the settings; nulls and other kinds are
  // skipped. The copies in the order given.
  virtual std::vector<IDrawingObjectPtr> CopyObjects(const std::vector<IZelvraAPIObjectPtr>& objects,
                                                     const ICopyObjectParamPtr& settings) = 0;
  // Lets the user indicate an area of the drawing (modal): a temporary group of new closed
  // curves bounding it, outer loop first; null when the user cancels or there is no area.
  virtual IDrawingGroupPtr GetObjectsArea() = 0;
  // Binds the measured points of the dimensions of the kinds ({zvAllObj}: every kind) in the
  // scope to curves of the style classes through them. 0 with the counts of the dimensions bound
  // completely and incompletely; otherwise failure bits (1 no dimension of the kinds, 2 no curve
  // of the classes, 4 a read-only document), the drawing unchanged.
  virtual int AssociateDimensions(std::vector<DrawingObjectTypeEnum>& types,
                                  zvCheckObjectsTypeEnum scope,
                                  std::vector<zvCheckStyleEnum>& styles, int& complete,
                                  int& incomplete) = 0;
  // A new temporary group of the active view holding what sheet `sheet` (from 1) of the
  // specification shows, where the host lays that sheet; the two other values are the host's.
  // Null for a sheet the specification does not have.
  virtual IDrawingGroupPtr GetSpecificationSheetGroup(const ISpecificationDocumentPtr& spec,
                                                      int mode, int sheet, double scale) = 0;
};
using IZelvraDocument2DPtr = SmartPtr<IZelvraDocument2D>;

// What a fragment has as a document of its own. Queried from the fragment's IZelvraDocument.
struct IFragmentDocument : IAPIObject {
  ZV_INTERFACE_ID(L"E6A4D2B9-0F37-4C81-9B5E-A2D7F1C3806B");
  // A sketch: a fragment drawn as the base of a model feature.
  virtual bool IsSketch() = 0;
};
using IFragmentDocumentPtr = SmartPtr<IFragmentDocument>;

// A part.
struct IZelvraDocument3D : IZelvraDocument {
  ZV_INTERFACE_ID(L"F04791E3-1E1B-4F0C-A7D3-4F531D86467F");
  using ParentInterface = IZelvraDocument;
  virtual ISelectionManagerPtr GetSelectionManager() = 0;
  virtual IChooseManagerPtr GetChooseManager() = 0;
  virtual IProcess3DPtr CreateProcess(zvProcess3DTypeEnum type) = 0;
  // The part the model is; its sub-parts are placed in it.
  virtual IPartPtr GetTopPart() = 0;
};
using IZelvraDocument3DPtr = SmartPtr<IZelvraDocument3D>;

struct ISpecificationDocument : IZelvraDocument {
  ZV_INTERFACE_ID(L"8022B0F1-CCD4-484C-B8D8-AFF310EC7750");
  using ParentInterface = IZelvraDocument;
  // The box of a sheet of the specification: left, bottom, right, top; one box for every sheet.
  virtual bool GetSheetGabarit(double& x1, double& y1, double& x2, double& y2) = 0;
};

// What a drawing (not a fragment) has as a document of its own: its common roughness sign and
// its technical requirements. Queried from the drawing's IZelvraDocument.
struct IDrawingDocument : IAPIObject {
  ZV_INTERFACE_ID(L"A3E07C5B-61D9-4F82-B4A0-9C2E5D7F1B36");
  virtual ISpecRoughPtr GetSpecRough() = 0;
  virtual ITechnicalDemandPtr GetTechnicalDemand() = 0;
};
using IDrawingDocumentPtr = SmartPtr<IDrawingDocument>;

// A text document: its main text, whose lines may hold an inserted text or table.
struct ITextDocument : IZelvraDocument {
  ZV_INTERFACE_ID(L"5C9B2F47-D0A3-4E16-8B75-E4F1A6C3D920");
  using ParentInterface = IZelvraDocument;
  virtual ITextPtr GetMainText() = 0;
  // Applies the changes made to the main text and its inserted objects.
  virtual bool Update() = 0;
  // Whether the texts of its stamps are being edited; the replacement ends it with false.
  virtual void SwitchStamp(bool on) = 0;
};
using ITextDocumentPtr = SmartPtr<ITextDocument>;

}  // namespace zvapi
