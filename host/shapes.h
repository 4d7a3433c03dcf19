// Drawing objects of the shapes family: ellipses, rectangles, regular polygons, NURBS, contours,
// equidistants, hatches and colour fills, their collections, and the region a hatch or a fill
// covers. Geometry comes from host/geometry.*; what needs a kernel from host/geometry_kernel.h.
#pragma once

#include <string>
#include <vector>

#include "host/drawing.h"

namespace host {

struct EllipseGeometry {
  double xc = 0, yc = 0, a = 0, b = 0, angle = 0;
  bool operator==(const EllipseGeometry&) const = default;
};
struct RectangleGeometry {
  double x = 0, y = 0, width = 0, height = 0, angle = 0;
  bool operator==(const RectangleGeometry&) const = default;
};
struct PolygonGeometry {
  double xc = 0, yc = 0, radius = 0;
  int count = 6;
  double angle = 0;
  bool inscribed = true;
  bool operator==(const PolygonGeometry&) const = default;
};
struct ContourGeometry {
  geo::Chain chain;
  bool operator==(const ContourGeometry&) const = default;
};
struct NurbsGeometry {
  geo::Nurbs nurbs;
  bool operator==(const NurbsGeometry&) const = default;
};
struct EquidistantGeometry {
  int base = 0;  // the base object's id
  zvapi::zvEquidistantTypeEnum side = zvapi::zvEquidistantLeft;
  double left = 0, right = 0;
  bool sharp = false, caps = false;
  bool operator==(const EquidistantGeometry&) const = default;
};
struct HatchGeometry {
  double x = 0, y = 0;
  int hstyle = 0;
  double angle = 45, step = 3, width = 0;
  uint32_t color = 0;
  bool type = true;
  std::vector<int> boundaries;  // ids of the bounding objects, in the order given
  bool operator==(const HatchGeometry&) const = default;
};
struct FillGeometry {
  double x = 0, y = 0;
  uint32_t color = 0xFFFFFF;
  int opacity = 100, brightness = 100;
  std::vector<int> boundaries;
  bool operator==(const FillGeometry&) const = default;
};

// The geometry of each shape kind moved by a similarity of its frame (host/drawing_transform.cpp).
// An equidistant follows its base object and keeps its settings; a hatch or fill moves its seed
// point and angle, its region moving with it.
void TransformGeometry(EllipseGeometry& g, const geo::Similarity& s);
void TransformGeometry(RectangleGeometry& g, const geo::Similarity& s);
void TransformGeometry(PolygonGeometry& g, const geo::Similarity& s);
void TransformGeometry(ContourGeometry& g, const geo::Similarity& s);
void TransformGeometry(NurbsGeometry& g, const geo::Similarity& s);
void TransformGeometry(EquidistantGeometry& g, const geo::Similarity& s);
void TransformGeometry(HatchGeometry& g, const geo::Similarity& s);
void TransformGeometry(FillGeometry& g, const geo::Similarity& s);

// A closed curve kind whose outline is one curve of the geometry module.
template <class Geometry, zvapi::DrawingObjectTypeEnum Type, class Kind>
class OutlineItem : public ItemOf<Geometry, Type, Kind> {
 public:
  std::vector<geo::Curve> ShownCurves() const override;
  geo::Fault Accept() override;
  // Whether the shown outline meets itself, found when it was taken over.
  bool selfCrossing = false;

 protected:
  std::optional<geo::Curve> EditCurve() const override;
  // The curve of a geometry; nullopt when the numbers give none.
  virtual std::optional<geo::Curve> CurveOfGeometry(const Geometry& g) const = 0;
};

class EllipseObject : public OutlineItem<EllipseGeometry, zvapi::zvDrEllipse, zvapi::IEllipse> {
 public:
  const char* KindName() const override { return "ellipse"; }
  void WriteShown(JsonObject& out) const override;
  double GetXc() override { return edit.xc; }
  double GetYc() override { return edit.yc; }
  double GetA() override { return edit.a; }
  double GetB() override { return edit.b; }
  double GetAngle() override { return edit.angle; }
  void SetXc(double v) override { edit.xc = v; }
  void SetYc(double v) override { edit.yc = v; }
  void SetA(double v) override { edit.a = v; }
  void SetB(double v) override { edit.b = v; }
  void SetAngle(double v) override { edit.angle = v; }

 protected:
  std::optional<geo::Curve> CurveOfGeometry(const EllipseGeometry& g) const override;
};

class RectangleObject
    : public OutlineItem<RectangleGeometry, zvapi::zvDrRectangle, zvapi::IRectangle> {
 public:
  const char* KindName() const override { return "rectangle"; }
  void WriteShown(JsonObject& out) const override;
  double GetX() override { return edit.x; }
  double GetY() override { return edit.y; }
  double GetWidth() override { return edit.width; }
  double GetHeight() override { return edit.height; }
  double GetAngle() override { return edit.angle; }
  void SetX(double v) override { edit.x = v; }
  void SetY(double v) override { edit.y = v; }
  void SetWidth(double v) override { edit.width = v; }
  void SetHeight(double v) override { edit.height = v; }
  void SetAngle(double v) override { edit.angle = v; }

 protected:
  std::optional<geo::Curve> CurveOfGeometry(const RectangleGeometry& g) const override;
};

class RegularPolygonObject
    : public OutlineItem<PolygonGeometry, zvapi::zvDrRegularPolygon, zvapi::IRegularPolygon> {
 public:
  static constexpr int kMinCount = 3, kMaxCount = 10000;
  const char* KindName() const override { return "polygon"; }
  void WriteShown(JsonObject& out) const override;
  double GetXc() override { return edit.xc; }
  double GetYc() override { return edit.yc; }
  double GetRadius() override { return edit.radius; }
  int GetCount() override { return edit.count; }
  double GetAngle() override { return edit.angle; }
  bool GetInscribed() override { return edit.inscribed; }
  void SetXc(double v) override { edit.xc = v; }
  void SetYc(double v) override { edit.yc = v; }
  void SetRadius(double v) override { edit.radius = v; }
  void SetCount(int count) override { edit.count = count; }
  void SetAngle(double v) override { edit.angle = v; }
  void SetInscribed(bool inscribed) override { edit.inscribed = inscribed; }

 protected:
  std::optional<geo::Curve> CurveOfGeometry(const PolygonGeometry& g) const override;
};

class NurbsObject : public OutlineItem<NurbsGeometry, zvapi::zvDrNurbs, zvapi::INurbs> {
 public:
  const char* KindName() const override { return "nurbs"; }
  void WriteShown(JsonObject& out) const override;
  int GetDegree() override { return edit.nurbs.degree; }
  std::vector<double> GetPoles() override;
  std::vector<double> GetWeights() override { return edit.nurbs.weights; }
  std::vector<double> GetKnots() override { return edit.nurbs.knots; }
  bool GetClosed() override { return edit.nurbs.periodic; }
  void SetDegree(int degree) override { edit.nurbs.degree = degree; }
  void SetPoles(const std::vector<double>& xy) override;
  void SetWeights(const std::vector<double>& w) override { edit.nurbs.weights = w; }
  void SetKnots(const std::vector<double>& k) override { edit.nurbs.knots = k; }
  void SetClosed(bool closed) override { edit.nurbs.periodic = closed; }

 protected:
  std::optional<geo::Curve> CurveOfGeometry(const NurbsGeometry& g) const override;
};

class ContourObject
    : public OutlineItem<ContourGeometry, zvapi::zvDrContour, zvapi::IDrawingContour> {
 public:
  const char* KindName() const override { return "contour"; }
  void WriteShown(JsonObject& out) const override;
  int GetCount() override { return int(edit.chain.parts.size()); }
  zvapi::DrawingObjectTypeEnum GetPartType(int index) override;
  zvapi::ICurve2DPtr GetPartCurve(int index) override;
  bool AddLineSeg(double x1, double y1, double x2, double y2) override;
  bool AddArc(double xc, double yc, double radius, double angle1, double angle2,
              bool clockwise) override;
  bool AddEllipseArc(double xc, double yc, double a, double b, double angle, double t1, double t2,
                     bool clockwise) override;
  bool AddCurve(const zvapi::ICurve2DPtr& curve) override;
  void Clear() override { edit.chain.parts.clear(); }

 protected:
  std::optional<geo::Curve> CurveOfGeometry(const ContourGeometry& g) const override;
};

class EquidistantObject
    : public ItemOf<EquidistantGeometry, zvapi::zvDrEquid, zvapi::IEquidistant> {
 public:
  const char* KindName() const override { return "equidistant"; }
  void WriteShown(JsonObject& out) const override;
  std::vector<geo::Curve> ShownCurves() const override { return shownCurves; }
  geo::Fault Accept() override;
  void CommitGeometry() override;
  zvapi::IDrawingObjectPtr GetBaseObject() override;
  void SetBaseObject(const zvapi::IDrawingObjectPtr& base) override;
  zvapi::zvEquidistantTypeEnum GetSide() override { return edit.side; }
  void SetSide(zvapi::zvEquidistantTypeEnum side) override { edit.side = side; }
  double GetLeftDistance() override { return edit.left; }
  void SetLeftDistance(double d) override { edit.left = d; }
  double GetRightDistance() override { return edit.right; }
  void SetRightDistance(double d) override { edit.right = d; }
  bool GetSharpCorners() override { return edit.sharp; }
  void SetSharpCorners(bool sharp) override { edit.sharp = sharp; }
  bool GetEndCaps() override { return edit.caps; }
  void SetEndCaps(bool caps) override { edit.caps = caps; }
  std::vector<zvapi::ICurve2DPtr> GetResultCurves() override;

  std::vector<geo::Curve> shownCurves;
  void TransformBy(const geo::Similarity& s) override {
    for (geo::Curve& c : shownCurves) c = geo::Apply(s, c);
    for (geo::Curve& c : m_computed) c = geo::Apply(s, c);
  }

 protected:
  std::optional<geo::Curve> EditCurve() const override;

 private:
  std::vector<geo::Curve> m_computed;
};

// What a hatch and a fill share: boundary objects, the region found at update, constraints.
template <class Geometry, zvapi::DrawingObjectTypeEnum Type, class... Kinds>
class RegionItem : public ItemOf<Geometry, Type, zvapi::IBoundariesObject, Kinds...> {
 public:
  geo::Fault Accept() override;
  void CommitGeometry() override;
  void TransformBy(const geo::Similarity& s) override {
    ItemOf<Geometry, Type, zvapi::IBoundariesObject, Kinds...>::TransformBy(s);
    for (geo::Curve& c : shownLoops) c = geo::Apply(s, c);
    for (geo::Curve& c : m_loops) c = geo::Apply(s, c);
  }
  std::vector<geo::Curve> ShownCurves() const override { return shownLoops; }
  bool Covers(geo::Pt p) const override;
  std::vector<zvapi::IDrawingObjectPtr> GetBoundaryObjects() override;
  bool SetBoundaryObjects(const std::vector<zvapi::IDrawingObjectPtr>& objects,
                          bool wholeList) override;
  bool ClearBoundaries() override;
  std::vector<zvapi::IParametricConstraintPtr> GetParametricConstraints() override;

  // The region's loops and area as the drawing shows them.
  std::vector<geo::Curve> shownLoops;
  double shownArea = 0;
  // The parametric constraints the object takes part in: the ids each binds, in order.
  std::vector<std::vector<int>> constraints;

 protected:
  std::vector<geo::Curve> m_loops;
  double m_area = 0;
};

class HatchObject
    : public RegionItem<HatchGeometry, zvapi::zvDrHatch, zvapi::IHatch, zvapi::IHatchParam> {
 public:
  const char* KindName() const override { return "hatch"; }
  void WriteShown(JsonObject& out) const override;
  // Fault HatchUpdate refuses the next update of a hatch.
  bool Update() override;
  double GetX() override { return edit.x; }
  double GetY() override { return edit.y; }
  void SetX(double v) override { edit.x = v; }
  void SetY(double v) override { edit.y = v; }
  int GetHatchStyle() override { return edit.hstyle; }
  void SetHatchStyle(int s) override { edit.hstyle = s; }
  double GetAngle() override { return edit.angle; }
  void SetAngle(double a) override { edit.angle = a; }
  double GetStep() override { return edit.step; }
  void SetStep(double s) override { edit.step = s; }
  double GetWidth() override { return edit.width; }
  void SetWidth(double w) override { edit.width = w; }
  uint32_t GetColor() override { return edit.color; }
  void SetColor(uint32_t c) override { edit.color = c; }
  bool GetType() override { return edit.type; }
  void SetType(bool t) override { edit.type = t; }
  // The hatch lines clipped to the shown region.
  std::vector<geo::Segment> HatchLines() const;
};

class FillObject : public RegionItem<FillGeometry, zvapi::zvDrColorFill, zvapi::IColouring> {
 public:
  const char* KindName() const override { return "fill"; }
  void WriteShown(JsonObject& out) const override;
  // Fault FillUpdate refuses the next update of a fill.
  bool Update() override;
  double GetX() override { return edit.x; }
  double GetY() override { return edit.y; }
  void SetX(double v) override { edit.x = v; }
  void SetY(double v) override { edit.y = v; }
  uint32_t GetColor() override { return edit.color; }
  void SetColor(uint32_t c) override { edit.color = c; }
  int GetOpacity() override { return edit.opacity; }
  void SetOpacity(int p) override { edit.opacity = p; }
  int GetBrightness() override { return edit.brightness; }
  void SetBrightness(int p) override { edit.brightness = p; }
};

// The shape collections of a container (null when its drawing is gone).
zvapi::IEllipsesPtr EllipsesAt(Drawing* drawing, Place place);
zvapi::IRectanglesPtr RectanglesAt(Drawing* drawing, Place place);
zvapi::IRegularPolygonsPtr RegularPolygonsAt(Drawing* drawing, Place place);
zvapi::INurbsesPtr NurbsesAt(Drawing* drawing, Place place);
zvapi::IDrawingContoursPtr ContoursAt(Drawing* drawing, Place place);
zvapi::IEquidistantsPtr EquidistantsAt(Drawing* drawing, Place place);
zvapi::IHatchesPtr HatchesAt(Drawing* drawing, Place place);
zvapi::IColouringsPtr ColouringsAt(Drawing* drawing, Place place);

// The curve of an object as one chain (a circle as a whole arc); nullopt for an object without
// exactly one bounded curve.
std::optional<geo::Chain> ChainOfItem(const DrawingItem& item);

// A temporary group outside the drawing holding each part as a curve object of its own (with the
// style and layer given), in order: what a decomposition answers. The objects belong to no view
// and no drawing; dropping the group drops them and changes nothing.
zvapi::IDrawingGroupPtr LooseGroup(const std::vector<geo::Piece>& parts, int style, int layer);
// A group like LooseGroup's holding one contour of the whole chain.
zvapi::IDrawingGroupPtr LooseComposite(const geo::Chain& chain, int style, int layer);

// The closed loops the curves of some objects bound, loose pieces joined, each checked not to
// cross itself (an outline's own check, made when it was taken over, is reused).
geo::Fault RegionOf(const std::vector<const DrawingItem*>& items, std::vector<geo::Curve>& loops);

}  // namespace host
