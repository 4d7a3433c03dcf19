// The drawing model of a 2D document: views with their layers, drawing objects with geometry,
// macro objects with user parameters, groups, pending changes applied by Update.
//
// Objects live in one table of the drawing, in the order they were made; each has a place (its
// view, and the macro object it belongs to, 0 for none) and, while a group holds it, the group's
// number. Geometry is kept twice: what the setters wrote (answered by the getters at once) and
// what the drawing shows (taken over by Update). Coordinates are those of the object's view, or of
// its macro object's frame; the sheet lies under all views.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/geometry.h"
#include "host/json.h"
#include "host/object.h"
#include "host/properties.h"
#include "host/storages.h"
#include "zvapi/drawing.h"
#include "zvapi/macro.h"
#include "zvapi/math2d.h"

namespace host {

class Journal;
class Faults;
class Drawing;
class ViewObject;
class GroupObject;
class StoragesManager;
class StoragesObject;

// Where an object lies: its view and the macro object that holds it (0 for none).
struct Place {
  int view = 0;
  int macro = 0;
};

using Placement = geo::Similarity;

// paramOffset: added to the geometry's parameter in every answer of the curve.
zvapi::ICurve2DPtr MakeCurveObject(const geo::Curve& curve, double paramOffset = 0);

// Asked of an object, answers its host side (a DrawingItem*) when it is a drawing object: the
// host's own identifier, never one of an interface, so that finding the drawing object behind an
// API object costs no lookup.
inline constexpr wchar_t kDrawingItemIID[] = L"\x1host.DrawingItem";

// The host side of every drawing object, whatever its kind.
class DrawingItem {
 public:
  virtual ~DrawingItem() = default;
  virtual zvapi::IAPIObject* ItemIdentity() = 0;
  // The same object as the library's drawing objects are handed out, without a query.
  virtual zvapi::IZelvraAPIObject* ApiInterface() = 0;
  virtual zvapi::DrawingObjectTypeEnum Kind() const = 0;
  // The kind's name in dumps and pictures.
  virtual const char* KindName() const = 0;
  // The geometry the drawing shows, as fields of a dump line.
  virtual void WriteShown(JsonObject& out) const = 0;
  // The shown geometry as curves in the object's own frame (for pictures and boxes).
  virtual std::vector<geo::Curve> ShownCurves() const = 0;
  // Points the box takes that are no curves (a point object, a macro's origin).
  virtual std::vector<geo::Pt> ShownPoints() const { return {}; }
  // Whether a point of the object's frame lies inside what it covers (a hatch's or a fill's
  // region); curves cover nothing.
  virtual bool Covers(geo::Pt p) const { return false; }
  // The box of its shown curves in its own frame, kept until ForgetBox; unbounded for an
  // object with an infinite line.
  const geo::Box& LocalBox(bool& unbounded) const;
  // What the object shows changed (applied, moved).
  void ForgetBox();
  // A setter wrote to it: its drawing lists it among the objects that may hold pending changes.
  void NoteEdit();
  virtual bool HasPending() const = 0;
  // Forgets what the setters wrote since the last update.
  virtual void DropPending() {
    style = shownStyle;
    layer = shownLayer;
  }
  // Whether the pending geometry can be drawn; called by Update before it is taken over, and the
  // place for a kind to compute what it derives from it (a region, an offset).
  virtual geo::Fault Accept() { return geo::Fault::none; }
  virtual void CommitGeometry() = 0;
  // Moves, turns or mirrors what the drawing shows and what the setters wrote, in the object's
  // own frame (host/drawing_transform.cpp).
  virtual void TransformBy(const geo::Similarity&) {}

  // Another side of the object (a specification object) that its queries reach. First, with the
  // style and layer, beside the head of the object, where a walk over the drawing reads.
  zvapi::IAPIObjectPtr aspect;
  // What the setters wrote and what the drawing shows.
  int style = 1, layer = 0;
  int id = 0;
  Place place;
  // Its slot in its view's list of the objects outside macro objects; npos while in none.
  size_t listSlot = size_t(-1);
  // Its slot in its drawing's list of the objects written to; npos while not listed.
  size_t editedSlot = size_t(-1);
  int group = 0;
  bool deleted = false;
  int shownStyle = 1, shownLayer = 0;
  int updates = 0;
  // Whether a closed curve of the shown geometry crosses itself, as found after the update of
  // that count; moves, turns and mirrors keep the answer.
  mutable int crossingCheckedAt = -1;
  mutable bool crossing = false;
  // The selectors' marking: the last value and how many calls.
  std::optional<bool> mark;
  int markCalls = 0;
  Drawing* drawing = nullptr;
  // Its user-data storages; null until the library makes some.
  zvapi::SmartPtr<StoragesObject> storages;

 private:
  mutable geo::Box m_box;
  // An infinite line has no box: such an object is always tried.
  mutable bool m_boxKnown = false, m_unbounded = false;
};

// The drawing-object part of each kind; Kinds are the kind's own interfaces.
template <class Geometry, zvapi::DrawingObjectTypeEnum Type, class... Kinds>
class ItemOf : public Object<zvapi::IDrawingObject, zvapi::IZelvraAPIObject, Kinds...>,
               public DrawingItem {
 public:
  zvapi::IAPIObject* ItemIdentity() override { return this->Identity(); }
  zvapi::IZelvraAPIObject* ApiInterface() override { return this; }
  zvapi::DrawingObjectTypeEnum Kind() const override { return Type; }
  bool HasPending() const override {
    return !(edit == shown) || style != shownStyle || layer != shownLayer;
  }
  void CommitGeometry() override { shown = edit; }
  void DropPending() override {
    DrawingItem::DropPending();
    edit = shown;
  }
  void TransformBy(const geo::Similarity& s) override {
    TransformGeometry(edit, s);
    TransformGeometry(shown, s);
  }

  // zvapi::IDrawingObject
  zvapi::DrawingObjectTypeEnum GetDrawingObjectType() override { return Type; }
  int GetStyle() override { return style; }
  void SetStyle(int s) override {
    style = s;
    NoteEdit();
  }
  int GetLayer() override { return layer; }
  void SetLayer(int l) override {
    layer = l;
    NoteEdit();
  }
  zvapi::IViewPtr GetView() override;
  bool IsCurve() override {
    return Type == zvapi::zvDrLineSeg || Type == zvapi::zvDrCircle || Type == zvapi::zvDrArc ||
           Type == zvapi::zvDrLine || Type == zvapi::zvDrEllipse || Type == zvapi::zvDrContour ||
           Type == zvapi::zvDrRectangle || Type == zvapi::zvDrRegularPolygon ||
           Type == zvapi::zvDrNurbs || Type == zvapi::zvDrEquid || Type == zvapi::zvDrPolyline ||
           Type == zvapi::zvDrEllipseArc;
  }
  bool IsGeometry() override { return IsCurve() || Type == zvapi::zvDrPoint; }
  bool CanHaveEquidistant() override {
    return Type == zvapi::zvDrLineSeg || Type == zvapi::zvDrLine || Type == zvapi::zvDrCircle ||
           Type == zvapi::zvDrArc || Type == zvapi::zvDrPolyline || Type == zvapi::zvDrContour ||
           Type == zvapi::zvDrEllipse || Type == zvapi::zvDrEllipseArc ||
           Type == zvapi::zvDrNurbs || Type == zvapi::zvDrEquid;
  }
  zvapi::ICurve2DPtr GetCurve2D() override;
  bool Update() override;
  bool Delete() override;
  void Mark(bool on) override;
  std::vector<zvapi::IParametricConstraintPtr> GetParametricConstraints() override { return {}; }

  Geometry edit{}, shown{};

 protected:
  virtual std::optional<geo::Curve> EditCurve() const { return std::nullopt; }
  // What the curve's parameter adds to the geometry's (which starts at 0).
  virtual double ParamOffset() const { return 0; }
  void* QueryMore(zvapi::IAPIObjectIID iid) override {
    if (detail::IsIID(iid, kDrawingItemIID)) return static_cast<DrawingItem*>(this);
    return aspect ? aspect->QueryInterface(iid) : nullptr;
  }
};

struct LineGeometry {
  double x = 0, y = 0, angle = 0;
  bool operator==(const LineGeometry&) const = default;
};
struct SegmentGeometry {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const SegmentGeometry&) const = default;
};
struct CircleGeometry {
  double xc = 0, yc = 0, radius = 0;
  bool operator==(const CircleGeometry&) const = default;
};
struct ArcGeometry {
  double xc = 0, yc = 0, radius = 0, angle1 = 0, angle2 = 0;
  bool clockwise = false;
  bool operator==(const ArcGeometry&) const = default;
};
struct PointGeometry {
  double x = 0, y = 0;
  bool operator==(const PointGeometry&) const = default;
};
struct MarkerGeometry {
  double xc = 0, yc = 0;
  zvapi::zvCentreMarkerEnum sign = zvapi::zvCMTwoAxis;
  // By zvSemiAxisTypeEnum: X plus, X minus, Y plus, Y minus.
  double semiAxes[4] = {0, 0, 0, 0};
  bool operator==(const MarkerGeometry&) const = default;
};
struct MacroGeometry {
  double x = 0, y = 0, angle = 0;
  bool mirror = false;
  std::wstring name;
  bool operator==(const MacroGeometry&) const = default;
};
struct PolylineGeometry {
  std::vector<geo::Pt> points;
  bool closed = false;
  bool operator==(const PolylineGeometry&) const = default;
};
struct EllipseArcGeometry {
  double xc = 0, yc = 0, a = 0, b = 0, angle = 0, t1 = 0, t2 = 360;
  bool operator==(const EllipseArcGeometry&) const = default;
};


// The geometry of each kind moved by a similarity of its frame (host/drawing_transform.cpp).
void TransformGeometry(LineGeometry& g, const geo::Similarity& s);
void TransformGeometry(SegmentGeometry& g, const geo::Similarity& s);
void TransformGeometry(CircleGeometry& g, const geo::Similarity& s);
void TransformGeometry(ArcGeometry& g, const geo::Similarity& s);
void TransformGeometry(PointGeometry& g, const geo::Similarity& s);
void TransformGeometry(MarkerGeometry& g, const geo::Similarity& s);
void TransformGeometry(MacroGeometry& g, const geo::Similarity& s);
void TransformGeometry(PolylineGeometry& g, const geo::Similarity& s);
void TransformGeometry(EllipseArcGeometry& g, const geo::Similarity& s);

class LineObject : public ItemOf<LineGeometry, zvapi::zvDrLine, zvapi::ILine> {
 public:
  const char* KindName() const override { return "line"; }
  void WriteShown(JsonObject& out) const override;
  std::vector<geo::Curve> ShownCurves() const override;
  double GetX() override { return edit.x; }
  double GetY() override { return edit.y; }
  double GetAngle() override { return edit.angle; }
  void SetX(double v) override { edit.x = v; }
  void SetY(double v) override { edit.y = v; }
  void SetAngle(double v) override { edit.angle = v; }

 protected:
  std::optional<geo::Curve> EditCurve() const override;
};

// A straight piece between two end points: the segment and the axis line.
template <zvapi::DrawingObjectTypeEnum Type, class Kind>
class TwoPointItem : public ItemOf<SegmentGeometry, Type, Kind> {
 public:
  void WriteShown(JsonObject& out) const override;
  std::vector<geo::Curve> ShownCurves() const override;
  double GetX1() override { return this->edit.x1; }
  double GetY1() override { return this->edit.y1; }
  double GetX2() override { return this->edit.x2; }
  double GetY2() override { return this->edit.y2; }
  void SetX1(double v) override {
    this->edit.x1 = v;
    this->NoteEdit();
  }
  void SetY1(double v) override {
    this->edit.y1 = v;
    this->NoteEdit();
  }
  void SetX2(double v) override {
    this->edit.x2 = v;
    this->NoteEdit();
  }
  void SetY2(double v) override {
    this->edit.y2 = v;
    this->NoteEdit();
  }
};
extern template class TwoPointItem<zvapi::zvDrLineSeg, zvapi::ILineSegment>;
extern template class TwoPointItem<zvapi::zvDrAxisLine, zvapi::IAxisLine>;

class SegmentObject : public TwoPointItem<zvapi::zvDrLineSeg, zvapi::ILineSegment> {
 public:
  const char* KindName() const override { return "segment"; }
  double GetAngle() override;

 protected:
  std::optional<geo::Curve> EditCurve() const override;
};

class CircleObject : public ItemOf<CircleGeometry, zvapi::zvDrCircle, zvapi::ICircle> {
 public:
  const char* KindName() const override { return "circle"; }
  void WriteShown(JsonObject& out) const override;
  std::vector<geo::Curve> ShownCurves() const override;
  double GetXc() override { return edit.xc; }
  double GetYc() override { return edit.yc; }
  double GetRadius() override { return edit.radius; }
  void SetXc(double v) override { edit.xc = v; }
  void SetYc(double v) override { edit.yc = v; }
  void SetRadius(double v) override { edit.radius = v; }

 protected:
  std::optional<geo::Curve> EditCurve() const override;
};

class ArcObject : public ItemOf<ArcGeometry, zvapi::zvDrArc, zvapi::IArc> {
 public:
  const char* KindName() const override { return "arc"; }
  void WriteShown(JsonObject& out) const override;
  std::vector<geo::Curve> ShownCurves() const override;
  double GetXc() override { return edit.xc; }
  double GetYc() override { return edit.yc; }
  double GetRadius() override { return edit.radius; }
  double GetAngle1() override { return edit.angle1; }
  double GetAngle2() override { return edit.angle2; }
  bool GetDirection() override { return edit.clockwise; }
  double GetX1() override;
  double GetY1() override;
  double GetX2() override;
  double GetY2() override;
  void SetXc(double v) override {
    edit.xc = v;
    NoteEdit();
  }
  void SetYc(double v) override {
    edit.yc = v;
    NoteEdit();
  }
  void SetRadius(double v) override {
    edit.radius = v;
    NoteEdit();
  }
  void SetAngle1(double v) override {
    edit.angle1 = v;
    NoteEdit();
  }
  void SetAngle2(double v) override {
    edit.angle2 = v;
    NoteEdit();
  }
  void SetDirection(bool clockwise) override {
    edit.clockwise = clockwise;
    NoteEdit();
  }
  // An end point sets the angle of its direction from the centre; its distance is not used.
  void SetX1(double v) override;
  void SetY1(double v) override;
  void SetX2(double v) override;
  void SetY2(double v) override;

 protected:
  std::optional<geo::Curve> EditCurve() const override;

 private:
  // End points as last set, so that setting X and then Y of one end gives its direction.
  geo::Pt m_start{}, m_end{};
  void SetStart(geo::Pt p);
  void SetEnd(geo::Pt p);
  // An end point as last computed, with the geometry it was computed from: its X and its Y are
  // asked one after the other, each for the same point.
  struct EndPoint {
    double xc = 0, yc = 0, radius = 0, angle = 0;
    bool known = false;
    geo::Pt at{};
  };
  mutable EndPoint m_startAt, m_endAt;
  geo::Pt EndAt(EndPoint& memo, double angle) const;
};

class PointObject : public ItemOf<PointGeometry, zvapi::zvDrPoint, zvapi::IPoint> {
 public:
  const char* KindName() const override { return "point"; }
  void WriteShown(JsonObject& out) const override;
  std::vector<geo::Curve> ShownCurves() const override { return {}; }
  std::vector<geo::Pt> ShownPoints() const override { return {{shown.x, shown.y}}; }
  double GetX() override { return edit.x; }
  double GetY() override { return edit.y; }
  void SetX(double v) override { edit.x = v; }
  void SetY(double v) override { edit.y = v; }
};

class AxisLineObject : public TwoPointItem<zvapi::zvDrAxisLine, zvapi::IAxisLine> {
 public:
  const char* KindName() const override { return "axisline"; }
};

// Its semi-axes are set and answered in sheet units, so that a marker keeps its size on the sheet
// in a view of any scale; it shows them in its view's units, as its dump line does.
class CentreMarkerObject : public ItemOf<MarkerGeometry, zvapi::zvDrCentreMarker,
                                         zvapi::ICentreMarker, zvapi::ICircleAxis> {
 public:
  const char* KindName() const override { return "centremarker"; }
  void WriteShown(JsonObject& out) const override;
  // The drawn strokes: a small cross for a plus point, else the semi-axes the sign shows.
  std::vector<geo::Curve> ShownCurves() const override;
  double GetXc() override { return edit.xc; }
  double GetYc() override { return edit.yc; }
  zvapi::zvCentreMarkerEnum GetSignType() override { return edit.sign; }
  double GetSemiAxisLength(zvapi::zvSemiAxisTypeEnum axis) override;
  // The radius of the circle it marks, in its view's units like its centre.
  double GetRadius() override { return InView(edit.semiAxes[zvapi::zvAxisXPlus]); }
  void SetXc(double v) override { edit.xc = v; }
  void SetYc(double v) override { edit.yc = v; }
  // A value the enumeration does not define is not taken.
  void SetSignType(zvapi::zvCentreMarkerEnum type) override;
  void SetSemiAxisLength(zvapi::zvSemiAxisTypeEnum axis, double length) override;
  // The order in which the semi-axes were set, for checks of the library's order.
  std::vector<zvapi::zvSemiAxisTypeEnum> axisOrder;

 private:
  // A length of the sheet in the units of the marker's view.
  double InView(double sheetLength) const;
};

class PolylineObject : public ItemOf<PolylineGeometry, zvapi::zvDrPolyline, zvapi::IPolyline> {
 public:
  const char* KindName() const override { return "polyline"; }
  void WriteShown(JsonObject& out) const override;
  std::vector<geo::Curve> ShownCurves() const override;
  int GetPointCount() override { return static_cast<int>(edit.points.size()); }
  double GetPointX(int index) override;
  double GetPointY(int index) override;
  void AddPoint(double x, double y) override { edit.points.push_back({x, y}); }
  void ClearPoints() override { edit.points.clear(); }
  bool GetClosed() override { return edit.closed; }
  void SetClosed(bool closed) override { edit.closed = closed; }

 protected:
  std::optional<geo::Curve> EditCurve() const override;
};

class EllipseArcObject
    : public ItemOf<EllipseArcGeometry, zvapi::zvDrEllipseArc, zvapi::IEllipseArc> {
 public:
  const char* KindName() const override { return "ellipsearc"; }
  void WriteShown(JsonObject& out) const override;
  std::vector<geo::Curve> ShownCurves() const override;
  double GetXc() override { return edit.xc; }
  double GetYc() override { return edit.yc; }
  double GetA() override { return edit.a; }
  double GetB() override { return edit.b; }
  double GetAngle() override { return edit.angle; }
  double GetT1() override { return edit.t1; }
  double GetT2() override { return edit.t2; }
  void SetXc(double v) override { edit.xc = v; }
  void SetYc(double v) override { edit.yc = v; }
  void SetA(double v) override { edit.a = v; }
  void SetB(double v) override { edit.b = v; }
  void SetAngle(double v) override { edit.angle = v; }
  void SetT1(double v) override { edit.t1 = v; }
  void SetT2(double v) override { edit.t2 = v; }

 protected:
  std::optional<geo::Curve> EditCurve() const override;
  // The parameter is the eccentric angle itself, from T1.
  double ParamOffset() const override { return edit.t1; }
};

// What a library stored in its macro object.
class UserParameters : public Object<zvapi::IUserParameters> {
 public:
  int GetObjectType() override { return objectType; }
  void SetObjectType(int type) override { objectType = type; }
  std::wstring GetLibraryIdentity() override { return identity; }
  void SetLibraryIdentity(const std::wstring& v) override { identity = v; }
  std::wstring GetRelativeLibraryPath() override { return path; }
  void SetRelativeLibraryPath(const std::wstring& v) override { path = v; }
  std::vector<uint8_t> GetRecord() override { return record; }
  void SetRecord(const std::vector<uint8_t>& v) override { record = v; }

  int objectType = 0;
  std::wstring identity, path;
  std::vector<uint8_t> record;
};

#define ZV_HOST_CONTAINER_OVERRIDES                                                           \
  zvapi::ILinesPtr GetLines() override;                                                       \
  zvapi::ILineSegmentsPtr GetLineSegments() override;                                         \
  zvapi::ICirclesPtr GetCircles() override;                                                   \
  zvapi::IArcsPtr GetArcs() override;                                                         \
  zvapi::IPointsPtr GetPoints() override;                                                     \
  zvapi::IMacroObjectsPtr GetMacroObjects() override;                                         \
  zvapi::IEllipsesPtr GetEllipses() override;                                                 \
  zvapi::IRectanglesPtr GetRectangles() override;                                             \
  zvapi::IRegularPolygonsPtr GetRegularPolygons() override;                                   \
  zvapi::INurbsesPtr GetNurbses() override;                                                   \
  zvapi::IDrawingContoursPtr GetDrawingContours() override;                                   \
  zvapi::IEquidistantsPtr GetEquidistants() override;                                         \
  zvapi::IHatchesPtr GetHatches() override;                                                   \
  zvapi::IColouringsPtr GetColourings() override;                                             \
  std::vector<zvapi::IZelvraAPIObjectPtr> GetObjects(const std::vector<int>& types) override; \
  zvapi::IPolylinesPtr GetPolylines() override;                                               \
  zvapi::IEllipseArcsPtr GetEllipseArcs() override;                                           \
  zvapi::IDrawingTextsPtr GetDrawingTexts() override;                                         \
  zvapi::IInsertionObjectsPtr GetInsertionObjects() override;                                 \
  zvapi::IAxisLinesPtr GetAxisLines() override;                                               \
  zvapi::ICentreMarkersPtr GetCentreMarkers() override;                                       \
  zvapi::ILineDimensionsPtr GetLineDimensions() override;                                     \
  zvapi::IDrawingTablesPtr GetDrawingTables() override;                                       \
  zvapi::IRadialDimensionsPtr GetRadialDimensions() override;                                 \
  zvapi::IDiametralDimensionsPtr GetDiametralDimensions() override;                           \
  zvapi::IAngleDimensionsPtr GetAngleDimensions() override;                                   \
  zvapi::IBreakLineDimensionsPtr GetBreakLineDimensions() override;                           \
  zvapi::IHeightDimensionsPtr GetHeightDimensions() override;                                 \
  zvapi::IArcDimensionsPtr GetArcDimensions() override;                                       \
  zvapi::IBreakRadialDimensionsPtr GetBreakRadialDimensions() override

class MacroObject
    : public ItemOf<MacroGeometry, zvapi::zvDrMacro, zvapi::IMacroObject, zvapi::IDrawingContainer,
                    zvapi::ISymbols2DContainer, zvapi::IPropertyKeeper> {
 public:
  MacroObject();
  const char* KindName() const override { return "macro"; }
  void WriteShown(JsonObject& out) const override;
  std::vector<geo::Curve> ShownCurves() const override { return {}; }
  std::vector<geo::Pt> ShownPoints() const override { return {{shown.x, shown.y}}; }

  zvapi::IUserParametersPtr GetUserParameters() override {
    return zvapi::IUserParametersPtr(parameters.get());
  }
  bool GetPlacement(double& x, double& y, double& angle, bool& mirror) override;
  bool SetPlacement(double x, double y, double angle, bool mirror) override;
  std::wstring GetName() override { return edit.name; }
  // A name is no geometry: it is shown at once, without an update.
  void SetName(const std::wstring& name) override { edit.name = shown.name = name; }
  bool ReplaceContents(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) override;
  zvapi::IDrawingObjectPtr HitTest(double x, double y, double aperture) override;
  ZV_HOST_CONTAINER_OVERRIDES;

  void SetLibraryObject(bool on) override { libraryFlags[0] = on; }
  void SetLibraryEdit(bool on) override { libraryFlags[1] = on; }
  // The value is kept by the drawing's property manager; the flag is not used.
  bool SetPropertyValue(const zvapi::IPropertyPtr& property, const zvapi::PropertyValue& value,
                        bool flag) override;

  Placement ShownPlacement() const { return {shown.x, shown.y, shown.angle, 1, shown.mirror}; }
  zvapi::SmartPtr<UserParameters> parameters;
  // The two library-object flags, unset until the library sets them.
  std::optional<bool> libraryFlags[2];
};

class LayerObject : public Object<zvapi::ILayer> {
 public:
  LayerObject(ViewObject& view, int number) : number(number), m_view(view) {}
  int GetNumber() override { return number; }
  std::wstring GetName() override { return name; }
  void SetName(const std::wstring& n) override { name = n; }
  bool GetVisible() override { return visible; }
  void SetVisible(bool v) override { visible = v; }
  bool MakeCurrent() override;
  bool Update() override { return true; }
  bool GetBackground() override { return background; }
  void SetBackground(bool on) override { background = on; }

  int number;
  std::wstring name;
  bool visible = true;
  bool background = false;

 private:
  ViewObject& m_view;
};

class LayersObject : public Object<zvapi::ILayers> {
 public:
  explicit LayersObject(ViewObject& view) : m_view(view) {}
  int GetCount() override;
  zvapi::ILayerPtr GetLayer(int number) override;
  zvapi::ILayerPtr GetLayerByName(const std::wstring& name) override;
  zvapi::ILayerPtr Add() override;

 private:
  ViewObject& m_view;
};

// A view; number 0 is the system view, which lies on the sheet unscaled.
// A view also answers as a drawing object of the kind zvView, for walks over a document's views;
// it has no geometry, style or layer of its own, and cannot be deleted.
class ViewObject
    : public Object<zvapi::IView, zvapi::IDrawingContainer, zvapi::ISymbols2DContainer,
                    zvapi::IDrawingObject, zvapi::IZelvraAPIObject, zvapi::IBreakViewParam> {
 public:
  ViewObject(Drawing& drawing, int number);
  zvapi::DrawingObjectTypeEnum GetDrawingObjectType() override { return zvapi::zvView; }
  int GetStyle() override { return 0; }
  void SetStyle(int) override {}
  int GetLayer() override { return 0; }
  void SetLayer(int) override {}
  zvapi::IViewPtr GetView() override { return nullptr; }
  bool IsCurve() override { return false; }
  bool IsGeometry() override { return false; }
  bool CanHaveEquidistant() override { return false; }
  zvapi::ICurve2DPtr GetCurve2D() override { return nullptr; }
  bool Delete() override { return false; }
  void Mark(bool) override {}
  std::vector<zvapi::IParametricConstraintPtr> GetParametricConstraints() override { return {}; }
  int GetNumber() override { return number; }
  std::wstring GetName() override { return name; }
  void SetName(const std::wstring& n) override { name = n; }
  double GetX() override { return placement.x; }
  double GetY() override { return placement.y; }
  double GetScale() override { return placement.scale; }
  double GetAngle() override { return placement.angle; }
  void SetX(double x) override { placement.x = x; }
  void SetY(double y) override { placement.y = y; }
  void SetScale(double s) override;
  void SetAngle(double a) override { placement.angle = a; }
  bool IsCurrent() override;
  bool MakeCurrent() override;
  bool GetVisible() override { return visible; }
  void SetVisible(bool v) override { visible = v; }
  int GetCurrentLayer() override { return currentLayer; }
  void SetCurrentLayer(int n) override;
  zvapi::ILayersPtr GetLayers() override { return zvapi::ILayersPtr(m_layersObject.get()); }
  void SheetToView(double& x, double& y) override;
  void ViewToSheet(double& x, double& y) override;
  // Journalled with the view's state then.
  bool Update() override;
  bool GetBreaksVisible() override { return breaksVisible; }
  void SetBreaksVisible(bool v) override { breaksVisible = v; }
  int GetBreaksCount() override { return breaksCount; }
  int GetViewSettings() override { return settings; }
  void SetViewSettings(int s) override { settings = s; }
  zvapi::IDrawingObjectPtr FindObject(double x, double y, double aperture,
                                      zvapi::IZelvraAPIObjectPtr& extra) override;
  ZV_HOST_CONTAINER_OVERRIDES;

  LayerObject* FindLayer(int n);
  LayerObject& AddLayer(int n);

  Drawing& drawing;
  int number;
  std::wstring name;
  Placement placement;
  bool visible = true;
  int currentLayer = 0;
  bool breaksVisible = false;
  int breaksCount = 0;
  // The display setting the host keeps for the view.
  int settings = 0;
  std::vector<zvapi::SmartPtr<LayerObject>> layers;

 private:
  zvapi::SmartPtr<LayersObject> m_layersObject;
};

class ViewsObject : public Object<zvapi::IViews> {
 public:
  explicit ViewsObject(Drawing& drawing) : m_drawing(drawing) {}
  int GetCount() override;
  zvapi::IViewPtr GetView(int index) override;
  zvapi::IViewPtr GetViewByNumber(int number) override;
  zvapi::IViewPtr GetViewByName(const std::wstring& name) override;
  zvapi::IViewPtr GetActiveView() override;
  zvapi::IViewPtr Add() override;
  zvapi::IViewPtr Add(zvapi::LtViewType type) override;

 private:
  Drawing& m_drawing;
};

class ViewsAndLayersManager : public Object<zvapi::IViewsAndLayersManager> {
 public:
  explicit ViewsAndLayersManager(Drawing& drawing) : m_drawing(drawing) {}
  zvapi::IViewsPtr GetViews() override;

 private:
  Drawing& m_drawing;
};

class GroupObject : public Object<zvapi::IDrawingGroup, zvapi::IZelvraAPIObject> {
 public:
  GroupObject(Drawing& drawing, int number, bool temporary, std::wstring name)
      : drawing(drawing), number(number), temporary(temporary), name(std::move(name)) {}
  bool IsTemporary() override { return temporary; }
  bool OpenForDrawing() override;
  bool CloseForDrawing() override;
  bool AddObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) override;
  std::vector<zvapi::IZelvraAPIObjectPtr> GetObjects(const std::vector<int>& types) override;
  bool Store() override;
  bool ReleaseObjects(bool deleteObjects) override;
  bool Remove() override;
  zvapi::IDrawingGroupPtr CopyToDocument(const zvapi::IZelvraDocumentPtr& document) override;
  // A temporary group that only its drawing holds any more lets go of the objects that were
  // added to it: they stay ordinary objects of the drawing.
  long Release() override;

  Drawing& drawing;
  int number;
  bool temporary;
  std::wstring name;
  bool removed = false;
  // Objects given to it by AddObjects rather than made in it.
  std::vector<int> added;
  // Objects it held when stored: ordinary objects now, still listed by the group until it lets
  // them go.
  std::vector<int> stored;
  std::vector<int> members;
};

class GroupsObject : public Object<zvapi::IDrawingGroups> {
 public:
  explicit GroupsObject(Drawing& drawing) : m_drawing(drawing) {}
  zvapi::IDrawingGroupPtr NewGroup(bool temporary, const std::wstring& name) override;

 private:
  Drawing& m_drawing;
};

class Drawing {
 public:
  // reference: the document's number in journal entries.
  Drawing(Journal& journal, int reference);
  ~Drawing();
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  // Makes a new object of kind T at a place (in the group open for drawing, if any).
  template <class T>
  zvapi::SmartPtr<T> Create(Place place) {
    zvapi::SmartPtr<T> object(new T);
    Adopt(*object, object->Identity(), place);
    return object;
  }

  // How often a layer was asked for by its number through a view's layers.
  int layerLookups = 0;

  // Objects in the order they were made, the deleted ones left out.
  std::vector<DrawingItem*> Items() const;
  // Counts the changes of which objects there are and where they lie (made, deleted, moved into
  // or out of a macro object or to another view), for lists kept between such changes.
  uint64_t Generation() const { return m_generation; }
  DrawingItem* Find(int id) const;
  DrawingItem* FindByIdentity(zvapi::IAPIObject* object) const;
  // The objects a macro object holds directly, in the order made.
  std::vector<DrawingItem*> Children(int macro) const;
  // The same list in place, valid until an object enters or leaves the macro object.
  const std::vector<DrawingItem*>& ChildrenOf(int macro) const;
  // Puts an object into a macro object's frame where it lies on the sheet (host/drawing_transform.cpp).
  void TakeInto(DrawingItem& item, const MacroObject& macro);
  int IdOf(zvapi::IAPIObject* object) const;
  // Objects at a place, of the given types ({zvAllObj} or empty gives all), as API objects.
  std::vector<zvapi::IZelvraAPIObjectPtr> ObjectsAt(Place place,
                                                    const std::vector<int>& types) const;
  zvapi::IZelvraAPIObjectPtr ApiObject(DrawingItem& item) const;
  bool Delete(DrawingItem& item);
  bool DeleteObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects);
  // Takes over an object's pending changes; false for a deleted object.
  bool Apply(DrawingItem& item);
  void NoteMark(DrawingItem& item, bool on);

  // Views: the system view 0 exists from the start and is the current one.
  ViewObject& AddView();
  ViewObject* FindView(int number) const;
  const std::vector<zvapi::SmartPtr<ViewObject>>& Views() const { return m_views; }
  ViewObject& CurrentView() const;
  void SetCurrentView(int number);
  // The placement of an object's frame on the sheet (its view, then its macro objects).
  Placement FrameOf(const DrawingItem& item) const;
  // The topmost object (the last made) of any view (or of view onlyView, when not negative) at a
  // point of the sheet: one whose curves pass within the distance, or which covers the point (a
  // text by its box, a macro object by its objects). Objects of temporary groups and of macro
  // objects are not found.
  DrawingItem* ObjectAt(geo::Pt sheet, double distance, int onlyView = -1) const;
  // Whether an object's curves pass within the distance of a point of the sheet, it covers the
  // point, or (a macro object) one of its objects does.
  bool Hits(const DrawingItem& item, geo::Pt sheet, double distance, int depth) const;
  // Sheet box of a list of objects; empty when none of them has an extent or a point.
  geo::Box BoxOf(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) const;
  geo::Box SheetBox(const DrawingItem& item) const;

  // Groups.
  GroupObject& NewGroup(bool temporary, const std::wstring& name);
  GroupObject* FindGroup(int number) const;
  GroupObject* OpenGroup() const { return FindGroup(m_openGroup); }
  void SetOpenGroup(int number) { m_openGroup = number; }
  void RemoveGroup(GroupObject& group);
  // Whether the object, or the macro object that holds it, belongs to a temporary group.
  bool IsTemporary(const DrawingItem& item) const;
  // Moves an object into a macro object (0: out of every one) at the same coordinates; the
  // objects it holds go with it.
  void MoveInto(DrawingItem& item, int macro);

  // Undo recording.
  bool undoRecording = true;
  // The faults armed for the document's host calls; null for a drawing of its own.
  Faults* faults = nullptr;

  // Moves, turns or mirrors objects of the drawing, each in its own view's coordinates (a
  // similarity s of the view; an object inside a macro object takes s seen from its macro's
  // frame). Answers the ids of the objects moved, in the order given, each once.
  std::vector<int> Transform(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                             const geo::Similarity& s);

  zvapi::SmartPtr<ViewsAndLayersManager> viewsAndLayers;
  zvapi::SmartPtr<ViewsObject> views;
  zvapi::SmartPtr<GroupsObject> groups;
  zvapi::SmartPtr<StoragesManager> storages;
  zvapi::SmartPtr<PropertyDefinitions> properties;

  Journal& journal;
  int reference;

 private:
  void Adopt(DrawingItem& item, zvapi::IAPIObject* identity, Place place);
  struct Entry {
    zvapi::IAPIObjectPtr keep;
    DrawingItem* item;
  };
  // The objects by id (the order made); deleted objects leave every index.
  std::map<int, Entry> m_items;
  // The objects by id and by identity, and the ids each macro object holds, so that a lookup
  // costs nothing like the size of the drawing.
  std::unordered_map<int, DrawingItem*> m_byId;
  // An index of the boxes of the objects outside macros (a macro object's spans what it holds),
  // for finding an object at a point without touching each object: a grid per view, kept up to
  // date object by object. Ids grow in the order of m_items, so the highest id near a point is
  // the topmost object there.
  struct PickBox {
    geo::Box box;
    bool unbounded = false;
    int view = 0;
    DrawingItem* item = nullptr;
    // In m_pickAlways rather than in cells of its view's grid.
    bool always = false;
    int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
  };
  // Each cell lists the ids of the boxes meeting it, ascending.
  struct PickGrid {
    double left = 0, bottom = 0, cell = 1;
    int columns = 1, rows = 1;
    std::vector<std::vector<int>> cells;
  };
  void RebuildPickIndex() const;
  // The box an object takes in the index, in its view's frame: a macro object's is that of the
  // objects it holds.
  geo::Box PickExtent(const DrawingItem& item, bool& unbounded) const;
  void AddContentsBox(const DrawingItem& macro, const Placement& frame, geo::Box& box,
                      bool& unbounded, int depth) const;
  void UpdatePickIndex() const;
  // Whether the object's box entered or left the index.
  bool PickInsert(int id, DrawingItem& item) const;
  bool PickRemove(int id) const;
  mutable std::unordered_map<int, PickBox> m_pickBoxes;
  mutable std::map<int, PickGrid> m_pickGrids;
  // Unbounded boxes, those spanning many cells and those of views without a grid, ascending.
  mutable std::vector<int> m_pickAlways;
  // The ids of the objects made, applied, moved or deleted since the last lookup.
  mutable std::vector<int> m_pickDirty;
  mutable bool m_pickBuilt = false;
  mutable size_t m_pickChanges = 0;

 public:
  void ShapeChanged(DrawingItem& item);
  void NoteEdit(DrawingItem& item) {
    if (item.editedSlot != size_t(-1)) return;
    item.editedSlot = m_edited.size();
    m_edited.push_back(&item);
  }
  // The segments and arcs with changes written and not applied; the objects without any leave
  // the list.
  std::vector<DrawingItem*> PendingEnds();
  // How many objects the drawing counts as written to and not yet applied (for tests).
  size_t EditedCount() const { return m_edited.size(); }

 private:
  std::unordered_map<const void*, DrawingItem*> m_byIdentity;
  // The objects each macro object holds directly, ascending by id.
  // Each with its kind, so that a listing of some kinds touches only the objects it answers.
  struct ChildList {
    std::vector<DrawingItem*> items;
    std::vector<zvapi::DrawingObjectTypeEnum> kinds;
  };
  std::unordered_map<int, ChildList> m_children;
  // The objects outside macro objects, per view, in the order made, so that listing a view's
  // objects touches only them, one after the other. An object that leaves a view leaves a hole;
  // the next listing closes the holes (and sorts, after an older object came in).
  struct ViewList {
    std::vector<DrawingItem*> items;
    size_t holes = 0;
    int lastId = 0;
    bool sorted = true;
  };
  mutable std::unordered_map<int, ViewList> m_topLevel;
  void Unlist(DrawingItem& item);
  const std::vector<DrawingItem*>* Listed(int view) const;
  // Objects made or written to since they last had no pending changes: a superset of those
  // that have some, in no order. Each knows its slot, so that a setter finds it listed at once
  // and an update takes it out at once.
  std::vector<DrawingItem*> m_edited;
  void Unedit(DrawingItem& item);
  // A macro object's first update takes the objects made after it in its group.
  void TakeGroupObjects(MacroObject& macro);
  void SetPlace(DrawingItem& item, Place place);
  void RemoveChild(int macro, int id);
  std::vector<zvapi::SmartPtr<ViewObject>> m_views;
  std::vector<zvapi::SmartPtr<GroupObject>> m_groups;
  int m_currentView = 0;
  int m_openGroup = 0;
  int m_nextId = 1;
  int m_nextGroup = 1;
  uint64_t m_generation = 0;
};

template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
zvapi::IViewPtr ItemOf<G, T, K...>::GetView() {
  ViewObject* view = drawing ? drawing->FindView(place.view) : nullptr;
  return zvapi::IViewPtr(view);
}

template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
zvapi::ICurve2DPtr ItemOf<G, T, K...>::GetCurve2D() {
  std::optional<geo::Curve> curve = EditCurve();
  return curve ? MakeCurveObject(*curve, ParamOffset()) : nullptr;
}

template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
bool ItemOf<G, T, K...>::Update() {
  return drawing && drawing->Apply(*this);
}

template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
bool ItemOf<G, T, K...>::Delete() {
  return drawing && drawing->Delete(*this);
}

template <class G, zvapi::DrawingObjectTypeEnum T, class... K>
void ItemOf<G, T, K...>::Mark(bool on) {
  if (drawing) drawing->NoteMark(*this, on);
}

inline bool SamePlace(Place a, Place b) { return a.view == b.view && a.macro == b.macro; }

// Whether a list of types asks for every object ({zvAllObj} or empty).
inline bool AllTypes(const std::vector<int>& types) {
  return types.empty() || std::find(types.begin(), types.end(), int(zvapi::zvAllObj)) != types.end();
}

inline bool TypeWanted(zvapi::DrawingObjectTypeEnum kind, const std::vector<int>& types) {
  return AllTypes(types) || std::find(types.begin(), types.end(), int(kind)) != types.end();
}

// A typed collection of a container, read only: its objects of kind Concrete at the place that
// it keeps (every one unless Keeps says otherwise), in the order made.
template <class Collection, class Item, class Concrete>
class CollectionReader : public Object<Collection> {
 public:
  CollectionReader(Drawing& drawing, Place place) : m_drawing(drawing), m_place(place) {}
  int GetCount() override { return int(Members().size()); }
  zvapi::SmartPtr<Item> GetItem(int index) override {
    const std::vector<Concrete*>& members = Members();
    if (index < 0 || size_t(index) >= members.size()) return nullptr;
    return zvapi::SmartPtr<Item>(members[size_t(index)]);
  }

 protected:
  // Whether a member of the kind at the place belongs to the collection; asked once per change.
  virtual bool Keeps(const Concrete&) const { return true; }
  // Kept until the drawing's objects change, so that a walk by index over the collection does
  // not go over the whole drawing at every step.
  const std::vector<Concrete*>& Members() const {
    if (m_known && m_generation == m_drawing.Generation()) return m_members;
    m_members.clear();
    for (DrawingItem* item : m_drawing.Items())
      if (SamePlace(item->place, m_place))
        if (auto* concrete = dynamic_cast<Concrete*>(item); concrete && Keeps(*concrete))
          m_members.push_back(concrete);
    m_generation = m_drawing.Generation();
    m_known = true;
    return m_members;
  }
  Drawing& m_drawing;
  Place m_place;

 private:
  mutable std::vector<Concrete*> m_members;
  mutable uint64_t m_generation = 0;
  mutable bool m_known = false;
};

// A typed collection of a container that also makes new objects there.
template <class Collection, class Item, class Concrete>
class CollectionObject : public CollectionReader<Collection, Item, Concrete> {
 public:
  using CollectionReader<Collection, Item, Concrete>::CollectionReader;
  zvapi::SmartPtr<Item> Add() override {
    if (this->m_place.macro && !this->m_drawing.Find(this->m_place.macro)) return nullptr;
    return zvapi::SmartPtr<Item>(this->m_drawing.template Create<Concrete>(this->m_place).get());
  }
};

// Null for a container whose drawing is gone.
template <class Collection, class Item, class Concrete>
zvapi::SmartPtr<Collection> MakeCollection(Drawing* drawing, Place place) {
  if (!drawing) return nullptr;
  return zvapi::SmartPtr<Collection>(
      new CollectionObject<Collection, Item, Concrete>(*drawing, place));
}

// A number of a dump line: plain decimals where they read back exactly, else full precision.
Raw DumpNumber(double v);

// The window frame of a document: the cursor step.
class DocumentFrame : public Object<zvapi::IDocumentFrame> {
 public:
  bool GetCursorStepMode() override { return stepMode; }
  double GetCursorStep() override { return step; }
  int GetCommandState(int command) override {
    const auto it = commandStates.find(command);
    return it == commandStates.end() ? 0 : it->second;
  }
  // Journalled; the stand-in starts no process of its own.
  bool StartHostProcess(int type, bool flag) override;
  bool stepMode = false;
  double step = 5;
  // The states of host commands set by the driver; 0 for the others.
  std::map<int, int> commandStates;
  // The document's number.
  int doc = 0;
};

// The host's display name of an object type (drawing object types, then model object types).
std::wstring ObjectTypeName(int typeCode);

}  // namespace host
