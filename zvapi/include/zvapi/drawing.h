// Drawing objects of 2D documents: views and layers, containers with typed collections, the
// objects themselves, groups, the choose manager and the document frame.
#pragma once

#include <string>
#include <vector>

#include "zvapi/core.h"

namespace zvapi {

// Its values are the host's type codes; the host may report codes it does not name here.
enum DrawingObjectTypeEnum : int {
  zvDrUnknown = -1,
  zvAllObj = 0,
  zvDrLineSeg = 1,
  zvDrCircle = 2,
  zvDrArc = 3,
  zvDrText = 4,
  zvDrPoint = 5,
  zvDrHatch = 7,
  zvDrBezier = 8,
  zvDrLDimension = 9,
  zvDrADimension = 10,
  zvDrDDimension = 13,
  zvDrRDimension = 14,
  zvDrRBreakDimension = 15,
  zvDrRough = 16,
  zvDrBase = 17,
  zvDrWPointer = 18,
  zvDrCut = 19,
  zvDrLeader = 20,
  zvDrPosLeader = 21,
  zvDrBrandLeader = 22,
  zvDrMarkerLeader = 23,
  zvDrTolerance = 24,
  zvDrTable = 25,
  zvDrContour = 26,
  zvDrMacro = 27,
  zvDrLine = 28,
  zvLayer = 29,
  zvDrFragment = 30,
  zvDrPolyline = 31,
  zvDrEllipse = 32,
  zvDrNurbs = 33,
  zvDrEllipseArc = 34,
  zvDrRectangle = 35,
  zvDrRegularPolygon = 36,
  zvDrEquid = 37,
  zvDrLBreakDimension = 38,
  zvDrABreakDimension = 39,
  zvDrOrdinateDimension = 40,
  zvDrColorFill = 41,
  zvDrCentreMarker = 42,
  zvDrArcDimension = 43,
  zvDrRaster = 45,
  zvDrChangeLeader = 46,
  zvDrRemoteElement = 47,
  zvDrAxisLine = 48,
  zvDrUnitNumber = 50,
  zvDrBrace = 51,
  zvDrMarkOnLeader = 52,
  zvDrMarkOnLine = 53,
  zvDrMarkInsideForm = 54,
  zvDrStraightAxis = 56,
  zvDrCircleAxis = 58,
  zvDrArcAxis = 59,
  zvDrCutUnitMarking = 60,
  zvDrUnitMarking = 61,
  zvDrMultiTextLeader = 62,
  zvDrBuildingCutLine = 73,
  zvDrSpecialCurve = 78,
  zvDrNurbsByPoints = 80,
  zvDrConicCurve = 81,
  zvView = 123,
  SelectedObjectsType = 127,
};

enum zvCentreMarkerEnum {
  zvCMUnknown = -1,
  zvCMPlusPoint = 0,
  zvCMOneAxis = 1,
  zvCMTwoAxis = 2,
};

enum zvSemiAxisTypeEnum {
  zvAxisUnknown = -1,
  zvAxisXPlus = 0,
  zvAxisXMinus = 1,
  zvAxisYPlus = 2,
  zvAxisYMinus = 3,
};

enum zvRedrawModeEnum {
  zvRedrawFull = 0,
};

// Line styles of curves as the host numbers them.
enum zvCurveStyleEnum {
  zvCSNormal = 1,
  zvCSThin = 2,
  zvCSAxial = 3,
  zvCSDashed = 4,
  zvCSThinDashed = 5,
};

// Boolean operations on closed contours; a difference takes the second from the first.
enum zvBooleanType {
  zvBooleanUnknown = 0,
  zvIntersect = 1,
  zvDifference = 2,
  zvUnion = 3,
};

// The side of an equidistant: left is toward the base curve's normal (its tangent turned by 90).
enum zvEquidistantTypeEnum {
  zvEquidistantUnknown = -1,
  zvEquidistantLeft = 0,
  zvEquidistantRight = 1,
  zvEquidistantBoth = 2,
};

// How far a decomposition breaks an object down.
enum zvDecomposeObjectLevelEnum {
  zvDOLSegmentsArcsTextsPoints = 0,
  zvDOLSegmentsTextsPoints = 1,
  zvDOLSegmentsArcsTexts = 2,
  zvDOLSegmentsArcsPoints = 4,
  zvDOLSegmentsArcsTextsArrowsBases = 5,
  zvDOLProjectionCurves = 6,
  zvDOLCompositeObjects = 7,
};

// The coordinate system of the parameters of the parts a decomposition gives.
enum zvDrawingObjectParamTypeEnum {
  zvAllParam = -1,
  zvSheetAllParam = -2,
  zvViewAllParam = -7,
  zvLocalCSAllParam = -12,
};

struct IView;
using IViewPtr = SmartPtr<IView>;
struct ICurve2D;
using ICurve2DPtr = SmartPtr<ICurve2D>;
struct ILineDimensions;
using ILineDimensionsPtr = SmartPtr<ILineDimensions>;
struct IDrawingTables;
using IDrawingTablesPtr = SmartPtr<IDrawingTables>;
struct IRadialDimensions;
using IRadialDimensionsPtr = SmartPtr<IRadialDimensions>;
struct IDiametralDimensions;
using IDiametralDimensionsPtr = SmartPtr<IDiametralDimensions>;
struct IAngleDimensions;
using IAngleDimensionsPtr = SmartPtr<IAngleDimensions>;
struct IBreakLineDimensions;
using IBreakLineDimensionsPtr = SmartPtr<IBreakLineDimensions>;
struct IHeightDimensions;
using IHeightDimensionsPtr = SmartPtr<IHeightDimensions>;
struct IArcDimensions;
using IArcDimensionsPtr = SmartPtr<IArcDimensions>;
struct IBreakRadialDimensions;
using IBreakRadialDimensionsPtr = SmartPtr<IBreakRadialDimensions>;
struct IParametricConstraint;
using IParametricConstraintPtr = SmartPtr<IParametricConstraint>;

// What every object of a drawing offers. Geometry setters of the kinds below take effect in the
// drawing when Update is called; until then getters answer the values set.
struct IDrawingObject : IAPIObject {
  ZV_INTERFACE_ID(L"984D6056-34F1-49F1-AFE5-4EC0822E8FB8");
  virtual DrawingObjectTypeEnum GetDrawingObjectType() = 0;
  virtual int GetStyle() = 0;
  virtual void SetStyle(int style) = 0;
  virtual int GetLayer() = 0;
  virtual void SetLayer(int layer) = 0;
  // The view the object lies in; null for an object outside every view.
  virtual IViewPtr GetView() = 0;
  virtual bool IsCurve() = 0;
  virtual bool IsGeometry() = 0;
  // Whether an equidistant can be built on the object.
  virtual bool CanHaveEquidistant() = 0;
  // The object's mathematical curve, in its view's coordinates; null for non-curves.
  virtual ICurve2DPtr GetCurve2D() = 0;
  virtual bool Update() = 0;
  virtual bool Delete() = 0;
  // The selectors' marking of an object whose highlight goes or whose list item is not selected.
  virtual void Mark(bool on) = 0;
  // The parametric constraints the object takes part in; empty for none.
  virtual std::vector<IParametricConstraintPtr> GetParametricConstraints() = 0;
};
using IDrawingObjectPtr = SmartPtr<IDrawingObject>;

// Infinite line through a point at an angle (degrees).
struct ILine : IAPIObject {
  ZV_INTERFACE_ID(L"B080FDD5-8BC2-4F99-A34C-E17336058F3E");
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual double GetAngle() = 0;
  virtual void SetX(double x) = 0;
  virtual void SetY(double y) = 0;
  virtual void SetAngle(double angle) = 0;
};
using ILinePtr = SmartPtr<ILine>;

struct ILineSegment : IAPIObject {
  ZV_INTERFACE_ID(L"14976BA6-BCA8-4741-BC04-113DD638654A");
  virtual double GetX1() = 0;
  virtual double GetY1() = 0;
  virtual double GetX2() = 0;
  virtual double GetY2() = 0;
  virtual void SetX1(double v) = 0;
  virtual void SetY1(double v) = 0;
  virtual void SetX2(double v) = 0;
  virtual void SetY2(double v) = 0;
  // Direction from the first end to the second, degrees in [0, 360).
  virtual double GetAngle() = 0;
};
using ILineSegmentPtr = SmartPtr<ILineSegment>;

struct ICircle : IAPIObject {
  ZV_INTERFACE_ID(L"211650F9-591E-4322-8941-784AD23D2421");
  virtual double GetXc() = 0;
  virtual double GetYc() = 0;
  virtual double GetRadius() = 0;
  virtual void SetXc(double v) = 0;
  virtual void SetYc(double v) = 0;
  virtual void SetRadius(double v) = 0;
};
using ICirclePtr = SmartPtr<ICircle>;

// Arc of a circle from the start angle to the end angle; Direction false runs counter-clockwise,
// true clockwise. Setting an end point sets the angle of its direction from the centre.
struct IArc : IAPIObject {
  ZV_INTERFACE_ID(L"C16773C7-A7C4-487B-B422-178FD1820BA2");
  virtual double GetXc() = 0;
  virtual double GetYc() = 0;
  virtual double GetRadius() = 0;
  virtual double GetAngle1() = 0;
  virtual double GetAngle2() = 0;
  virtual bool GetDirection() = 0;
  virtual double GetX1() = 0;
  virtual double GetY1() = 0;
  virtual double GetX2() = 0;
  virtual double GetY2() = 0;
  virtual void SetXc(double v) = 0;
  virtual void SetYc(double v) = 0;
  virtual void SetRadius(double v) = 0;
  virtual void SetAngle1(double v) = 0;
  virtual void SetAngle2(double v) = 0;
  virtual void SetDirection(bool clockwise) = 0;
  virtual void SetX1(double v) = 0;
  virtual void SetY1(double v) = 0;
  virtual void SetX2(double v) = 0;
  virtual void SetY2(double v) = 0;
};
using IArcPtr = SmartPtr<IArc>;

// Point symbols, a point object's style.
enum zvAnnotationSymbolEnum {
  zvXPoint = 3,
};

// A point object; its style (IDrawingObject) is the host's point symbol.
struct IPoint : IAPIObject {
  ZV_INTERFACE_ID(L"19243F4D-CF94-4F7C-9A51-08C56AFA04BD");
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual void SetX(double v) = 0;
  virtual void SetY(double v) = 0;
};
using IPointPtr = SmartPtr<IPoint>;

struct IAxisLine : IAPIObject {
  ZV_INTERFACE_ID(L"F31C730A-665B-49DB-93DD-EF63F4162C9C");
  virtual double GetX1() = 0;
  virtual double GetY1() = 0;
  virtual double GetX2() = 0;
  virtual double GetY2() = 0;
  virtual void SetX1(double v) = 0;
  virtual void SetY1(double v) = 0;
  virtual void SetX2(double v) = 0;
  virtual void SetY2(double v) = 0;
};
using IAxisLinePtr = SmartPtr<IAxisLine>;

struct ICentreMarker : IAPIObject {
  ZV_INTERFACE_ID(L"325416F3-5EC9-43D3-9B69-BAECB3CCA788");
  virtual double GetXc() = 0;
  virtual double GetYc() = 0;
  virtual zvCentreMarkerEnum GetSignType() = 0;
  virtual double GetSemiAxisLength(zvSemiAxisTypeEnum axis) = 0;
  virtual void SetXc(double v) = 0;
  virtual void SetYc(double v) = 0;
  virtual void SetSignType(zvCentreMarkerEnum type) = 0;
  virtual void SetSemiAxisLength(zvSemiAxisTypeEnum axis, double length) = 0;
};
using ICentreMarkerPtr = SmartPtr<ICentreMarker>;

// A centre marker seen as the designation of a circle: its centre and the circle's radius (its
// semi-axis along +x).
struct ICircleAxis : IAPIObject {
  ZV_INTERFACE_ID(L"B5D80E2F-7A63-4C19-8F4E-2D9A61C7B083");
  virtual double GetXc() = 0;
  virtual double GetYc() = 0;
  virtual double GetRadius() = 0;
};
using ICircleAxisPtr = SmartPtr<ICircleAxis>;

// An ellipse: centre, semi-axis A along the angle (degrees), semi-axis B across it. Its curve's
// parameter is the eccentric angle.
struct IEllipse : IAPIObject {
  ZV_INTERFACE_ID(L"92BCFC39-BA1F-4714-BC2E-325909ADBB6D");
  virtual double GetXc() = 0;
  virtual double GetYc() = 0;
  virtual double GetA() = 0;
  virtual double GetB() = 0;
  virtual double GetAngle() = 0;
  virtual void SetXc(double v) = 0;
  virtual void SetYc(double v) = 0;
  virtual void SetA(double v) = 0;
  virtual void SetB(double v) = 0;
  virtual void SetAngle(double v) = 0;
};
using IEllipsePtr = SmartPtr<IEllipse>;

// Part of an ellipse: centre, semi-axis A along the angle and B across it, from the eccentric
// angle T1 counter-clockwise to T2 (degrees, T1 < T2 <= T1 + 360); closed when T2 - T1 = 360. Its
// curve's parameter is the eccentric angle itself, from T1 to T2.
struct IEllipseArc : IAPIObject {
  ZV_INTERFACE_ID(L"8D3A5E17-C94B-4F2E-A6D0-17B2E9C4F853");
  virtual double GetXc() = 0;
  virtual double GetYc() = 0;
  virtual double GetA() = 0;
  virtual double GetB() = 0;
  virtual double GetAngle() = 0;
  virtual double GetT1() = 0;
  virtual double GetT2() = 0;
  virtual void SetXc(double v) = 0;
  virtual void SetYc(double v) = 0;
  virtual void SetA(double v) = 0;
  virtual void SetB(double v) = 0;
  virtual void SetAngle(double v) = 0;
  virtual void SetT1(double v) = 0;
  virtual void SetT2(double v) = 0;
};
using IEllipseArcPtr = SmartPtr<IEllipseArc>;

// A chain of segments through its points, back to the first one when closed. Its curve's
// parameter is the distance from the first point along the chain.
struct IPolyline : IAPIObject {
  ZV_INTERFACE_ID(L"2F6B8C31-7A4E-4D59-B1C8-93E0D5A7F246");
  virtual int GetPointCount() = 0;
  virtual double GetPointX(int index) = 0;
  virtual double GetPointY(int index) = 0;
  virtual void AddPoint(double x, double y) = 0;
  virtual void ClearPoints() = 0;
  virtual bool GetClosed() = 0;
  virtual void SetClosed(bool closed) = 0;
};
using IPolylinePtr = SmartPtr<IPolyline>;

// A rectangle from its corner (X, Y): the width along the angle, the height across it; its
// outline runs counter-clockwise from the corner.
struct IRectangle : IAPIObject {
  ZV_INTERFACE_ID(L"E4C65491-6546-497C-9CAE-4544399F0850");
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual double GetWidth() = 0;
  virtual double GetHeight() = 0;
  virtual double GetAngle() = 0;
  virtual void SetX(double v) = 0;
  virtual void SetY(double v) = 0;
  virtual void SetWidth(double v) = 0;
  virtual void SetHeight(double v) = 0;
  virtual void SetAngle(double v) = 0;
};
using IRectanglePtr = SmartPtr<IRectangle>;

// A regular polygon of 3 to 10,000 sides: inscribed, its vertices lie on the circle of the
// radius (the first at the angle); else its sides touch it (the first side's middle at the angle).
struct IRegularPolygon : IAPIObject {
  ZV_INTERFACE_ID(L"5AA106FD-4831-4C91-AB32-81D69E21B5EE");
  virtual double GetXc() = 0;
  virtual double GetYc() = 0;
  virtual double GetRadius() = 0;
  virtual int GetCount() = 0;
  virtual double GetAngle() = 0;
  virtual bool GetInscribed() = 0;
  virtual void SetXc(double v) = 0;
  virtual void SetYc(double v) = 0;
  virtual void SetRadius(double v) = 0;
  virtual void SetCount(int count) = 0;
  virtual void SetAngle(double v) = 0;
  virtual void SetInscribed(bool inscribed) = 0;
};
using IRegularPolygonPtr = SmartPtr<IRegularPolygon>;

// A rational B-spline of degree 1 to 9. Poles as x, y, x, y, ...; one weight per pole (empty:
// all 1); the knots (empty: uniform; clamped, poles + degree + 1 values; closed, poles + 1).
// Closed: periodic, the curve closes on itself smoothly.
struct INurbs : IAPIObject {
  ZV_INTERFACE_ID(L"E28884BC-FD74-4A76-918F-E5E24E5EB7D8");
  virtual int GetDegree() = 0;
  virtual std::vector<double> GetPoles() = 0;
  virtual std::vector<double> GetWeights() = 0;
  virtual std::vector<double> GetKnots() = 0;
  virtual bool GetClosed() = 0;
  virtual void SetDegree(int degree) = 0;
  virtual void SetPoles(const std::vector<double>& xy) = 0;
  virtual void SetWeights(const std::vector<double>& weights) = 0;
  virtual void SetKnots(const std::vector<double>& knots) = 0;
  virtual void SetClosed(bool closed) = 0;
};
using INurbsPtr = SmartPtr<INurbs>;

// A contour: parts joined end to start (segments, arcs, elliptic arcs, NURBS), closed when the
// end meets the start. Its curve's parameter is the length from the start. Update refuses parts
// that do not join, parts of no length and numbers that are not finite.
struct IDrawingContour : IAPIObject {
  ZV_INTERFACE_ID(L"F4BFD43C-23FD-45CC-8A66-9185E5066291");
  virtual int GetCount() = 0;
  // zvDrLineSeg, zvDrArc, zvDrEllipseArc or zvDrNurbs; zvDrUnknown out of range.
  virtual DrawingObjectTypeEnum GetPartType(int index) = 0;
  virtual ICurve2DPtr GetPartCurve(int index) = 0;
  virtual bool AddLineSeg(double x1, double y1, double x2, double y2) = 0;
  virtual bool AddArc(double xc, double yc, double radius, double angle1, double angle2,
                      bool clockwise) = 0;
  virtual bool AddEllipseArc(double xc, double yc, double a, double b, double angle, double t1,
                             double t2, bool clockwise) = 0;
  // Appends a curve the host handed out: a segment, arc, elliptic arc or NURBS as one part, a
  // contour's curve as its parts; false for others.
  virtual bool AddCurve(const ICurve2DPtr& curve) = 0;
  virtual void Clear() = 0;
};
using IDrawingContourPtr = SmartPtr<IDrawingContour>;

// An equidistant of a base curve. Left distance for side 0, right for 1, both for 2. Sharp
// corners: outer corners extended to meet, else rounded by arcs of the distance; end caps: open
// ends closed round, else left open. Its curves are computed at update.
struct IEquidistant : IAPIObject {
  ZV_INTERFACE_ID(L"205BC93D-F15C-4FD5-8473-4E513EAE35CD");
  virtual IDrawingObjectPtr GetBaseObject() = 0;
  virtual void SetBaseObject(const IDrawingObjectPtr& base) = 0;
  virtual zvEquidistantTypeEnum GetSide() = 0;
  virtual void SetSide(zvEquidistantTypeEnum side) = 0;
  virtual double GetLeftDistance() = 0;
  virtual void SetLeftDistance(double distance) = 0;
  virtual double GetRightDistance() = 0;
  virtual void SetRightDistance(double distance) = 0;
  virtual bool GetSharpCorners() = 0;
  virtual void SetSharpCorners(bool sharp) = 0;
  virtual bool GetEndCaps() = 0;
  virtual void SetEndCaps(bool caps) = 0;
  // The curves made at the last update, left side first.
  virtual std::vector<ICurve2DPtr> GetResultCurves() = 0;
};
using IEquidistantPtr = SmartPtr<IEquidistant>;

// The objects that bound a hatch or a fill. They stay objects of the drawing of their own.
struct IBoundariesObject : IAPIObject {
  ZV_INTERFACE_ID(L"7966D8DC-283E-425D-AA86-47CFA608B2A2");
  virtual std::vector<IDrawingObjectPtr> GetBoundaryObjects() = 0;
  // Adds boundaries to those given since they were last emptied; wholeList true for a list of
  // its own, false for the objects of one parametric constraint.
  virtual bool SetBoundaryObjects(const std::vector<IDrawingObjectPtr>& objects,
                                  bool wholeList) = 0;
  virtual bool ClearBoundaries() = 0;
};
using IBoundariesObjectPtr = SmartPtr<IBoundariesObject>;

// A parametric constraint: the drawing objects it binds, in order.
struct IParametricConstraint : IAPIObject {
  ZV_INTERFACE_ID(L"EE37E2AE-A0C0-4F99-B4BD-73002A772987");
  virtual std::vector<IDrawingObjectPtr> GetObjects() = 0;
};

// The settings of a hatch: its style, the angle and step of its lines, their width and colour,
// and its type flag (set: the hatch may serve as a sample).
struct IHatchParam : IAPIObject {
  ZV_INTERFACE_ID(L"8283B749-5B36-4271-91DD-EE5189701461");
  virtual int GetHatchStyle() = 0;
  virtual void SetHatchStyle(int style) = 0;
  virtual double GetAngle() = 0;
  virtual void SetAngle(double angle) = 0;
  virtual double GetStep() = 0;
  virtual void SetStep(double step) = 0;
  virtual double GetWidth() = 0;
  virtual void SetWidth(double width) = 0;
  virtual uint32_t GetColor() = 0;
  virtual void SetColor(uint32_t color) = 0;
  virtual bool GetType() = 0;
  virtual void SetType(bool type) = 0;
};
using IHatchParamPtr = SmartPtr<IHatchParam>;

// A hatch on the even-odd region of its boundaries' closed loops; its point lies in the region.
// It answers IHatchParam and IBoundariesObject; Update is false without a region.
struct IHatch : IAPIObject {
  ZV_INTERFACE_ID(L"36154E58-8EE5-4C03-8D92-438446393749");
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual void SetX(double v) = 0;
  virtual void SetY(double v) = 0;
};
using IHatchPtr = SmartPtr<IHatch>;

// A colour fill on the even-odd region of its boundaries, like a hatch; the two settings are
// its opacity and its brightness in percent (100 unless set). It answers IBoundariesObject.
struct IColouring : IAPIObject {
  ZV_INTERFACE_ID(L"83AE6088-E609-444D-B859-4BBFECE02924");
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual void SetX(double v) = 0;
  virtual void SetY(double v) = 0;
  virtual uint32_t GetColor() = 0;
  virtual void SetColor(uint32_t color) = 0;
  virtual int GetOpacity() = 0;
  virtual void SetOpacity(int percent) = 0;
  virtual int GetBrightness() = 0;
  virtual void SetBrightness(int percent) = 0;
};
using IColouringPtr = SmartPtr<IColouring>;

// A typed collection of a container: its objects in host order and a call that adds a new one.
#define ZV_DRAWING_COLLECTION(Name, Item, iid) \
  struct Name : IAPIObject {                   \
    ZV_INTERFACE_ID(iid);                      \
    virtual int GetCount() = 0;                \
    virtual Item##Ptr GetItem(int index) = 0;  \
    virtual Item##Ptr Add() = 0;               \
  };                                           \
  using Name##Ptr = SmartPtr<Name>

ZV_DRAWING_COLLECTION(ILines, ILine, L"D766DF3E-DE8A-452F-B31C-8AF81A85D0F1");
ZV_DRAWING_COLLECTION(ILineSegments, ILineSegment, L"678BE6F9-81E8-4B66-8A69-3B3750556B36");
ZV_DRAWING_COLLECTION(ICircles, ICircle, L"F2838E6A-44F9-41F0-B980-92CD8C63A61A");
ZV_DRAWING_COLLECTION(IArcs, IArc, L"26E9A03B-9AB8-449A-AF33-F7B0AFA98814");
ZV_DRAWING_COLLECTION(IPoints, IPoint, L"CA43EA89-7E8C-44F0-AFEB-57803F46D6D2");
ZV_DRAWING_COLLECTION(IAxisLines, IAxisLine, L"99B084CF-8823-49FF-A0D4-80B5A258930F");
ZV_DRAWING_COLLECTION(ICentreMarkers, ICentreMarker, L"A3B17B1E-922D-4761-8DD9-395CC92E9E1E");

ZV_DRAWING_COLLECTION(IEllipses, IEllipse, L"F6320A08-834C-420E-9F95-E974566D9D20");
ZV_DRAWING_COLLECTION(IRectangles, IRectangle, L"52EB0FF1-B80B-4EAC-9D93-710FED749B8D");
ZV_DRAWING_COLLECTION(IRegularPolygons, IRegularPolygon, L"1A07D036-F652-4B50-A8F9-1C1B86DE8ACC");
ZV_DRAWING_COLLECTION(IEquidistants, IEquidistant, L"92A36BFE-322C-4481-8752-1245A3A5659B");
ZV_DRAWING_COLLECTION(IHatches, IHatch, L"F5DF51C9-5121-4AAD-9C35-2868BB03B519");
ZV_DRAWING_COLLECTION(IColourings, IColouring, L"E8F2394B-C50B-4700-9A7A-8286D053A327");
ZV_DRAWING_COLLECTION(IPolylines, IPolyline, L"91C4F7A2-3B6D-4E08-8F15-C2A9D0E6B37F");
ZV_DRAWING_COLLECTION(IEllipseArcs, IEllipseArc, L"5E0B93D8-1F7C-4A62-9D4E-B8C3A1F0E527");

struct IDrawingTexts;
using IDrawingTextsPtr = SmartPtr<IDrawingTexts>;

struct ILineDimensions;
using ILineDimensionsPtr = SmartPtr<ILineDimensions>;

struct IDrawingGroup;
using IDrawingGroupPtr = SmartPtr<IDrawingGroup>;

struct IZelvraDocument;
using IZelvraDocumentPtr = SmartPtr<IZelvraDocument>;

// The NURBS of a container; MakeFromObject makes one exactly like the curve of an object.
struct INurbses : IAPIObject {
  ZV_INTERFACE_ID(L"D8D90E7C-F132-48F4-940D-37D16A0E89DE");
  virtual int GetCount() = 0;
  virtual INurbsPtr GetItem(int index) = 0;
  virtual INurbsPtr Add() = 0;
  virtual INurbsPtr MakeFromObject(const IDrawingObjectPtr& source) = 0;
};
using INurbsesPtr = SmartPtr<INurbses>;

// The contours of a container, with the boolean operations and the boundary around a point.
struct IDrawingContours : IAPIObject {
  ZV_INTERFACE_ID(L"6AB133D4-14BF-44B5-85EE-94EDFF090097");
  virtual int GetCount() = 0;
  virtual IDrawingContourPtr GetItem(int index) = 0;
  virtual IDrawingContourPtr Add() = 0;
  // The contours of c1 op c2 (a difference: c1 - c2), made in the container: each outer loop
  // counter-clockwise followed by its holes clockwise. Nothing left, or operands that are not
  // closed or cross themselves: an empty list and false.
  virtual bool Boolean(std::vector<IDrawingContourPtr>& result, const IDrawingObjectPtr& c1,
                       const IDrawingObjectPtr& c2, zvBooleanType type) = 0;
  // The region around a point bounded by the given curves (none: the visible curves of the
  // container), as contours in a new temporary group, the outer loop first; with asHatch a hatch
  // on them last. Null when the point lies on a curve or in no bounded region.
  virtual IDrawingGroupPtr Boundary(double x, double y,
                                    const std::vector<IDrawingObjectPtr>& objects,
                                    bool asHatch) = 0;
};
using IDrawingContoursPtr = SmartPtr<IDrawingContours>;

struct IMacroObjects;
using IMacroObjectsPtr = SmartPtr<IMacroObjects>;
struct IInsertionObjects;
using IInsertionObjectsPtr = SmartPtr<IInsertionObjects>;

// A view, a group or a macro object seen as the place new objects go.
struct IDrawingContainer : IAPIObject {
  ZV_INTERFACE_ID(L"8F8906A3-B0F2-4B8D-B9C9-3ADBCDC93363");
  virtual ILinesPtr GetLines() = 0;
  virtual ILineSegmentsPtr GetLineSegments() = 0;
  virtual ICirclesPtr GetCircles() = 0;
  virtual IArcsPtr GetArcs() = 0;
  virtual IPointsPtr GetPoints() = 0;
  virtual IMacroObjectsPtr GetMacroObjects() = 0;
  virtual IEllipsesPtr GetEllipses() = 0;
  virtual IRectanglesPtr GetRectangles() = 0;
  virtual IRegularPolygonsPtr GetRegularPolygons() = 0;
  virtual INurbsesPtr GetNurbses() = 0;
  virtual IDrawingContoursPtr GetDrawingContours() = 0;
  virtual IEquidistantsPtr GetEquidistants() = 0;
  virtual IHatchesPtr GetHatches() = 0;
  virtual IColouringsPtr GetColourings() = 0;
  virtual IPolylinesPtr GetPolylines() = 0;
  virtual IEllipseArcsPtr GetEllipseArcs() = 0;
  virtual IDrawingTextsPtr GetDrawingTexts() = 0;
  // The container's objects of the given types in host order; {zvAllObj} gives all of them.
  virtual std::vector<IZelvraAPIObjectPtr> GetObjects(const std::vector<int>& types) = 0;
  virtual IInsertionObjectsPtr GetInsertionObjects() = 0;
};
using IDrawingContainerPtr = SmartPtr<IDrawingContainer>;

// The designations of a container.
struct ISymbols2DContainer : IAPIObject {
  ZV_INTERFACE_ID(L"2A529FAF-0FA3-4CAB-AA59-A755D7909BA3");
  virtual IAxisLinesPtr GetAxisLines() = 0;
  virtual ICentreMarkersPtr GetCentreMarkers() = 0;
  virtual ILineDimensionsPtr GetLineDimensions() = 0;
  virtual IDrawingTablesPtr GetDrawingTables() = 0;
  virtual IRadialDimensionsPtr GetRadialDimensions() = 0;
  virtual IDiametralDimensionsPtr GetDiametralDimensions() = 0;
  virtual IAngleDimensionsPtr GetAngleDimensions() = 0;
  virtual IBreakLineDimensionsPtr GetBreakLineDimensions() = 0;
  virtual IHeightDimensionsPtr GetHeightDimensions() = 0;
  virtual IArcDimensionsPtr GetArcDimensions() = 0;
  virtual IBreakRadialDimensionsPtr GetBreakRadialDimensions() = 0;
};
using ISymbols2DContainerPtr = SmartPtr<ISymbols2DContainer>;

struct ILayer : IAPIObject {
  ZV_INTERFACE_ID(L"39C133BC-4241-4CC9-B555-94922F75EB41");
  virtual int GetNumber() = 0;
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  virtual bool GetVisible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool MakeCurrent() = 0;
  virtual bool Update() = 0;
  // A background layer is shown faint and its objects still count as shown.
  virtual bool GetBackground() = 0;
  virtual void SetBackground(bool on) = 0;
};
using ILayerPtr = SmartPtr<ILayer>;

struct ILayers : IAPIObject {
  ZV_INTERFACE_ID(L"952F278B-E67D-46FE-8B2B-97E9853B4741");
  virtual int GetCount() = 0;
  virtual ILayerPtr GetLayer(int number) = 0;
  virtual ILayerPtr GetLayerByName(const std::wstring& name) = 0;
  // A new layer with the next free number.
  virtual ILayerPtr Add() = 0;
};
using ILayersPtr = SmartPtr<ILayers>;

// The breaks of a view (the parts of it left out where it is broken): whether they are shown,
// and how many it has. A view answers it.
struct IBreakViewParam : IAPIObject {
  ZV_INTERFACE_ID(L"8E4A2D17-C6B3-4F90-A1D5-3B7C9E06F2A8");
  virtual bool GetBreaksVisible() = 0;
  virtual void SetBreaksVisible(bool visible) = 0;
  virtual int GetBreaksCount() = 0;
};
using IBreakViewParamPtr = SmartPtr<IBreakViewParam>;

// A view of a drawing: its own coordinates, placed on the sheet at an origin, scale and angle
// (sheet = origin + rotate(angle) * scale * view). The view answers IDrawingContainer and
// ISymbols2DContainer for the objects in it.
struct IView : IAPIObject {
  ZV_INTERFACE_ID(L"C7A40247-7477-41D4-A05A-D0F0244933FB");
  virtual int GetNumber() = 0;
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual double GetScale() = 0;
  virtual double GetAngle() = 0;
  virtual void SetX(double x) = 0;
  virtual void SetY(double y) = 0;
  virtual void SetScale(double scale) = 0;
  virtual void SetAngle(double angle) = 0;
  virtual bool IsCurrent() = 0;
  virtual bool MakeCurrent() = 0;
  virtual bool GetVisible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual int GetCurrentLayer() = 0;
  virtual void SetCurrentLayer(int number) = 0;
  virtual ILayersPtr GetLayers() = 0;
  // Point conversions in place.
  virtual void SheetToView(double& x, double& y) = 0;
  virtual void ViewToSheet(double& x, double& y) = 0;
  virtual bool Update() = 0;
  // A setting of the view's display that the host keeps for it.
  virtual int GetViewSettings() = 0;
  virtual void SetViewSettings(int settings) = 0;
  // The topmost object of this view at a point of its coordinates, as the document's FindObject
  // finds one; null for none. extra is not set.
  virtual IDrawingObjectPtr FindObject(double x, double y, double aperture,
                                       IZelvraAPIObjectPtr& extra) = 0;
};

enum LtViewType {
  vt_Normal = 1,
};

struct IViews : IAPIObject {
  ZV_INTERFACE_ID(L"FD05DFC3-3916-4499-B98C-67393C09439B");
  virtual int GetCount() = 0;
  virtual IViewPtr GetView(int index) = 0;
  virtual IViewPtr GetViewByNumber(int number) = 0;
  virtual IViewPtr GetViewByName(const std::wstring& name) = 0;
  virtual IViewPtr GetActiveView() = 0;
  // A new view with the next free number, at the sheet's origin, scale 1, angle 0.
  virtual IViewPtr Add() = 0;
  // The same for a kind of view; null for a kind the host does not have.
  virtual IViewPtr Add(LtViewType type) = 0;
};
using IViewsPtr = SmartPtr<IViews>;

struct IViewsAndLayersManager : IAPIObject {
  ZV_INTERFACE_ID(L"6F2FA3E4-4F67-4753-AB6C-4903813D4C74");
  virtual IViewsPtr GetViews() = 0;
};
using IViewsAndLayersManagerPtr = SmartPtr<IViewsAndLayersManager>;

// A drawing group. Objects made while the group is open for drawing go into it; a temporary group
// shows its objects only until it is removed, unless it was stored.
struct IDrawingGroup : IAPIObject {
  ZV_INTERFACE_ID(L"211F0ADF-B27D-4EAD-B3FA-41801FB72B9A");
  virtual bool IsTemporary() = 0;
  virtual bool OpenForDrawing() = 0;
  virtual bool CloseForDrawing() = 0;
  virtual bool AddObjects(const std::vector<IZelvraAPIObjectPtr>& objects) = 0;
  virtual std::vector<IZelvraAPIObjectPtr> GetObjects(const std::vector<int>& types) = 0;
  // Its objects become ordinary objects of the drawing.
  virtual bool Store() = 0;
  // Forgets the objects; with deleteObjects the ones not stored are deleted from the drawing.
  virtual bool ReleaseObjects(bool deleteObjects) = 0;
  // Takes the group out of the document, with the objects it still holds.
  virtual bool Remove() = 0;
  // A new group of the same kind in the current view of the document, holding copies of the
  // group's objects; null when nothing was copied.
  virtual SmartPtr<IDrawingGroup> CopyToDocument(const IZelvraDocumentPtr& document) = 0;
};

struct IDrawingGroups : IAPIObject {
  ZV_INTERFACE_ID(L"44376471-F10E-485E-B543-690F15ABA376");
  virtual IDrawingGroupPtr NewGroup(bool temporary, const std::wstring& name) = 0;
};
using IDrawingGroupsPtr = SmartPtr<IDrawingGroups>;

// Highlighting of objects in a document, apart from its selection.
struct IChooseManager : IAPIObject {
  ZV_INTERFACE_ID(L"FEF7038C-A858-40A0-B2B2-5C86C55470D4");
  virtual bool Choose(const std::vector<IZelvraAPIObjectPtr>& objects) = 0;
  virtual bool Unchoose(const std::vector<IZelvraAPIObjectPtr>& objects) = 0;
  virtual bool UnchooseAll() = 0;
};
using IChooseManagerPtr = SmartPtr<IChooseManager>;

// The window frame of a document.
struct IDocumentFrame : IAPIObject {
  ZV_INTERFACE_ID(L"720C2F95-7CD5-4EBC-BC1D-32839F1F50E4");
  // Whether the cursor moves by steps, and the step length.
  virtual bool GetCursorStepMode() = 0;
  virtual double GetCursorStep() = 0;
  // The state of a host command in this window (zvHostCommandEnum); 0 for off.
  virtual int GetCommandState(int command) = 0;
  // Starts a process of the host in this window (zvHostProcessEnum); the flag's meaning is the
  // host's.
  virtual bool StartHostProcess(int type, bool flag) = 0;
};
using IDocumentFramePtr = SmartPtr<IDocumentFrame>;

// Host commands whose state a document window keeps.
enum zvHostCommandEnum {
  // Parametric constraints are made between objects as they are edited.
  zvCMParametryzeEnable = 35714,
};

// Processes of the host a document window starts.
enum zvHostProcessEnum {
  // Editing of the selected object.
  prEditSelectedObject = 35736,
};

// The settings of a parametrization of objects, six by position (1 to 6); their meaning is the
// host's.
struct IParametrizationParam : IAPIObject {
  ZV_INTERFACE_ID(L"4A8D2F61-93C7-4E05-B1A4-6E2C8D0F7B39");
  virtual void SetSetting(int position, double value) = 0;
  virtual double GetSetting(int position) = 0;
};
using IParametrizationParamPtr = SmartPtr<IParametrizationParam>;

// The settings of a copy of objects, six by position (1 to 6): the shift along x and y, the
// base point x and y, the scale and the angle (degrees) about the base point.
struct ICopyObjectParam : IAPIObject {
  ZV_INTERFACE_ID(L"6B0E3C52-1D7A-4F96-8E21-A5C94D07B3F8");
  virtual void SetSetting(int position, double value) = 0;
  virtual double GetSetting(int position) = 0;
};
using ICopyObjectParamPtr = SmartPtr<ICopyObjectParam>;

// A named variable of an inserted fragment; a value set takes effect at the insertion's update.
struct IVariable : IAPIObject {
  ZV_INTERFACE_ID(L"6B1F4E2A-8C37-4D95-A0E6-2F9B7C3D5A18");
  virtual std::wstring GetName() = 0;
  virtual double GetValue() = 0;
  virtual void SetValue(double value) = 0;
};
using IVariablePtr = SmartPtr<IVariable>;

// What an insertion inserts.
enum zvInsertionTypeEnum {
  zvTBodyFragment = 0,
};

// The definition of an insertion: its type, its name and its source (for a fragment, the
// fragment library file followed by the fragment's name).
struct IInsertionDefinition : IAPIObject {
  ZV_INTERFACE_ID(L"D2A7C5E9-4B18-4F63-9E0D-81C6B3F5A247");
  virtual zvInsertionTypeEnum GetInsertionType() = 0;
  virtual std::wstring GetName() = 0;
  virtual std::wstring GetSource() = 0;
};
using IInsertionDefinitionPtr = SmartPtr<IInsertionDefinition>;

// The insertion definitions of a 2D document; the document answers it.
struct IInsertionsManager : IAPIObject {
  ZV_INTERFACE_ID(L"3E9C1B74-A6D2-4085-B7F3-5C20E8D94A61");
  // Null for a type the host does not insert or an empty source.
  virtual IInsertionDefinitionPtr NewInsertionDefinition(zvInsertionTypeEnum type,
                                                         const std::wstring& name,
                                                         const std::wstring& source) = 0;
};
using IInsertionsManagerPtr = SmartPtr<IInsertionsManager>;

// An insertion of a fragment into a drawing (a drawing object of type zvDrFragment), placed by
// its origin and angle in its view.
struct IInsertionFragment : IAPIObject {
  ZV_INTERFACE_ID(L"C85BBE9E-67D6-4CE3-924B-83499A577C67");
  virtual IInsertionDefinitionPtr GetDefinition() = 0;
  virtual bool GetPlacement(double& x, double& y, double& angle) = 0;
  // redraw: the insertion is drawn anew at its new place.
  virtual bool SetPlacement(double x, double y, double angle, bool redraw) = 0;
  virtual std::vector<IVariablePtr> GetVariables() = 0;
  virtual bool Update() = 0;
};
using IInsertionFragmentPtr = SmartPtr<IInsertionFragment>;

// The insertions of a container.
struct IInsertionObjects : IAPIObject {
  ZV_INTERFACE_ID(L"9A4D6F13-E2C8-47B5-8D19-6F0B3A7E2C54");
  virtual int GetCount() = 0;
  virtual IInsertionFragmentPtr GetItem(int index) = 0;
  // A new insertion of the definition at the container's origin with the fragment's own values;
  // null when its source names no fragment the host can read.
  virtual IZelvraAPIObjectPtr Add(const IInsertionDefinitionPtr& definition) = 0;
};
using IInsertionObjectsPtr = SmartPtr<IInsertionObjects>;

}  // namespace zvapi
