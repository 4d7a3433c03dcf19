// Tables and annotations of the stand-in host: tables, tolerance frames, leaders, marks,
// designations and dimensions. Each is a drawing object of its type code with points, texts at
// numbered slots (the slot of the accessor that answers them), single lines at slots (dimensions)
// and a plain string; its interfaces answer those texts. Changes of the texts and the string wait
// for Update like the points.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/drawing.h"
#include "host/texts.h"
#include "zvapi/annotations.h"

namespace host {

// A formatted text of its own, and a single line of its own (a tolerance cell, a dimension's line).
zvapi::SmartPtr<FreeText> MakeText(const TextValue& value);
zvapi::SmartPtr<TextLineObject> MakeTextLine(const LineValue& value);
LineValue LineValueOf(const TextLineObject& line);

class TableCellObject : public Object<zvapi::ITableCell> {
 public:
  zvapi::IAPIObjectPtr GetText() override { return text; }
  zvapi::IAPIObjectPtr text;
};

// The size of a table's cells on the sheet.
constexpr double kCellWidth = 20, kCellHeight = 8;

// A grid of cells, each holding a formatted text or, in a tolerance frame, a single line.
class TableModel {
 public:
  void Resize(int rows, int columns, bool lineCells);
  int Rows() const { return m_rows; }
  int Columns() const { return m_columns; }
  zvapi::ITableCellPtr Cell(int row, int column) const;
  // The markup of each cell, rows outer.
  std::vector<std::vector<std::wstring>> Markups() const;
  // Sets a cell's text from markup items; false outside the grid or, for line cells, for more
  // than one line.
  bool SetCell(int row, int column, const TextValue& items);
  // The sizes of the columns and rows (kCellWidth and kCellHeight unless given); the offset of a
  // cell's top-left corner from the table's.
  void SetSizes(std::vector<double> widths, std::vector<double> heights);
  geo::Pt CellCorner(int row, int column) const;
  double Width() const;
  double Height() const;

 private:
  int m_rows = 0, m_columns = 0;
  std::vector<double> m_widths, m_heights;
  bool m_lineCells = false;
  std::vector<zvapi::SmartPtr<TableCellObject>> m_cells;
};

// A table of its own (inserted in a text document's line).
class TableObject : public Object<zvapi::ITable> {
 public:
  int GetRowsCount() override { return table.Rows(); }
  int GetColumnsCount() override { return table.Columns(); }
  zvapi::ITableCellPtr GetCell(int row, int column) override { return table.Cell(row, column); }
  TableModel table;
};

// What a dimension shows and how it is drawn; a line dimension also its orientation.
struct DimensionSettings {
  double value = 0;
  bool automatic = true;
  int orientation = zvapi::zvLinDParallel;
  int textPlacement = 0;
  bool extension1 = true, extension2 = true;
  int arrow = zvapi::zvDimArrowAuto;
  bool operator==(const DimensionSettings&) const = default;
};

struct AnnotationGeometry {
  std::vector<double> points;
  std::wstring string;
  DimensionSettings dimension;
  bool operator==(const AnnotationGeometry&) const = default;
};

// Moves the points, pair by pair.
void TransformGeometry(AnnotationGeometry& g, const geo::Similarity& s);

// What every annotation holds: its type code, texts and lines by slot, the shown markups.
class AnnotationBase {
 public:
  virtual ~AnnotationBase() = default;
  zvapi::ITextPtr TextAt(int slot) const;
  zvapi::ITextLinePtr LineAt(int slot) const;
  // Every text's and line's markup, by slot; a cell's by "R,C".
  virtual std::map<std::string, std::wstring> Markups() const;
  // drawingOf: the drawing the annotation lies in, for the objects it refers to.
  void WriteAnnotation(JsonObject& out, const AnnotationGeometry& shown,
                       const Drawing* drawingOf = nullptr) const;
  virtual void SetGeometry(const std::vector<double>& points, const std::wstring& string) = 0;
  virtual const std::vector<double>& ShownCoordinates() const = 0;
  virtual const AnnotationGeometry& ShownAnnotation() const = 0;
  // The curve a dimension's measured point is bound to; 0 for none.
  int AssociationOf(int point) const { return point >= 0 && point < 2 ? association[point] : 0; }
  // The offset of a cell's top-left corner from the anchor, for tables.
  virtual geo::Pt CellCorner(int row, int column) const {
    return {column * kCellWidth, -row * kCellHeight};
  }

  int code = 0;
  int apiType = 0;
  std::map<int, zvapi::SmartPtr<FreeText>> texts;
  std::map<int, zvapi::SmartPtr<TextLineObject>> lines;
  std::map<std::string, std::wstring> shownMarkups;
  // A dimension's: the ids of the curves its two measured points are bound to; 0 for none.
  int association[2] = {0, 0};
};

// Kinds are the annotation's own interfaces.
template <class... Kinds>
class AnnotationItem : public ItemOf<AnnotationGeometry, zvapi::zvDrUnknown, Kinds...>,
                       public AnnotationBase {
  using Base = ItemOf<AnnotationGeometry, zvapi::zvDrUnknown, Kinds...>;

 public:
  zvapi::DrawingObjectTypeEnum Kind() const override {
    return static_cast<zvapi::DrawingObjectTypeEnum>(code);
  }
  zvapi::DrawingObjectTypeEnum GetDrawingObjectType() override { return Kind(); }
  const char* KindName() const override;
  bool IsGeometry() override {
    return code == zvapi::zvDrStraightAxis || code == zvapi::zvDrCircleAxis ||
           code == zvapi::zvDrArcAxis;
  }
  bool HasPending() const override { return Base::HasPending() || Markups() != shownMarkups; }
  void CommitGeometry() override {
    Base::CommitGeometry();
    shownMarkups = Markups();
  }
  void WriteShown(JsonObject& out) const override {
    WriteAnnotation(out, this->shown, this->drawing);
  }
  const std::vector<double>& ShownCoordinates() const override { return this->shown.points; }
  const AnnotationGeometry& ShownAnnotation() const override { return this->shown; }
  void SetGeometry(const std::vector<double>& points, const std::wstring& string) override {
    this->edit.points = points;
    this->edit.string = string;
  }
  std::vector<geo::Curve> ShownCurves() const override;
  std::vector<geo::Pt> ShownPoints() const override;
};

const char* AnnotationKindName(int code);

template <class... K>
const char* AnnotationItem<K...>::KindName() const {
  return AnnotationKindName(code);
}

// A leader or dimension line between its two points; a sign is its anchor.
template <class... K>
std::vector<geo::Curve> AnnotationItem<K...>::ShownCurves() const {
  const std::vector<double>& p = this->shown.points;
  if (p.size() >= 4) return {geo::Segment{{p[0], p[1]}, {p[2], p[3]}}};
  return {};
}

template <class... K>
std::vector<geo::Pt> AnnotationItem<K...>::ShownPoints() const {
  const std::vector<double>& p = this->shown.points;
  if (p.size() >= 2) return {{p[0], p[1]}};
  return {};
}

class DrawingTableObject : public AnnotationItem<zvapi::ITable, zvapi::IDrawingTable> {
 public:
  int GetRowsCount() override { return table.Rows(); }
  int GetColumnsCount() override { return table.Columns(); }
  zvapi::ITableCellPtr GetCell(int row, int column) override { return table.Cell(row, column); }
  double GetX() override { return edit.points.size() > 1 ? edit.points[0] : 0; }
  double GetY() override { return edit.points.size() > 1 ? edit.points[1] : 0; }
  std::map<std::string, std::wstring> Markups() const override;
  std::vector<geo::Curve> ShownCurves() const override;
  geo::Pt CellCorner(int row, int column) const override { return table.CellCorner(row, column); }
  TableModel table;
};

// The tables of a container; a new one is laid out by a template file.
zvapi::IDrawingTablesPtr DrawingTablesAt(Drawing* drawing, Place place);

class ToleranceObject : public AnnotationItem<zvapi::IToleranceParam> {
 public:
  ToleranceObject();
  zvapi::ITablePtr GetTable() override { return zvapi::ITablePtr(table.get()); }
  std::map<std::string, std::wstring> Markups() const override;
  std::vector<geo::Curve> ShownCurves() const override;
  geo::Pt CellCorner(int row, int column) const override {
    return table->table.CellCorner(row, column);
  }
  zvapi::SmartPtr<TableObject> table;
};

class LeaderObject : public AnnotationItem<zvapi::ILeader> {
 public:
  zvapi::ITextPtr GetTextOnShelf() override { return TextAt(11); }
  zvapi::ITextPtr GetTextUnderShelf() override { return TextAt(12); }
  zvapi::ITextPtr GetTextAfterShelf() override { return TextAt(13); }
  zvapi::ITextPtr GetTextBeforeShelf() override { return TextAt(14); }
  zvapi::ITextPtr GetTextOnBranch() override { return TextAt(15); }
};

class PositionLeaderObject : public AnnotationItem<zvapi::IPositionLeader> {
 public:
  zvapi::ITextPtr GetTextOnShelf() override { return TextAt(13); }
  zvapi::ITextPtr GetTextUnderShelf() override { return TextAt(14); }
};

class BrandLeaderObject : public AnnotationItem<zvapi::IBrandLeader> {
 public:
  zvapi::ITextPtr GetBrandText() override { return TextAt(5); }
  zvapi::ITextPtr GetTextUnder() override { return TextAt(6); }
  zvapi::ITextPtr GetTextOver() override { return TextAt(7); }
};

class MarkLeaderObject : public AnnotationItem<zvapi::IMarkLeader> {
 public:
  zvapi::ITextPtr GetMarkText() override { return TextAt(5); }
  zvapi::ITextPtr GetTextUnder() override { return TextAt(6); }
  zvapi::ITextPtr GetTextOver() override { return TextAt(7); }
};

class ChangeLeaderObject : public AnnotationItem<zvapi::IChangeLeader> {
 public:
  zvapi::ITextPtr GetText() override { return TextAt(13); }
};

class MultiTextLeaderObject : public AnnotationItem<zvapi::IMultiTextLeader> {
 public:
  zvapi::ITextPtr GetText() override { return TextAt(49); }
};

class MarkObject : public AnnotationItem<zvapi::IMark> {
 public:
  zvapi::ITextPtr GetTextOver() override { return TextAt(45); }
  zvapi::ITextPtr GetTextUnder() override { return TextAt(46); }
  zvapi::ITextPtr GetTextBefore() override { return TextAt(47); }
  zvapi::ITextPtr GetTextAfter() override { return TextAt(48); }
  zvapi::ITextPtr GetTextInside() override { return TextAt(49); }
  std::wstring GetString() override { return edit.string; }
  void SetString(const std::wstring& text) override { edit.string = text; }
};

// A roughness sign; without parameters it does not answer IRoughParams.
class RoughObject : public AnnotationItem<zvapi::IRough, zvapi::IRoughParams> {
 public:
  void* QueryInterface(zvapi::IAPIObjectIID iid) override {
    if (!hasParams && zvapi::SameIID(iid, zvapi::IRoughParams::IID)) return nullptr;
    return AnnotationItem::QueryInterface(iid);
  }
  double GetX() override { return edit.points.size() > 1 ? edit.points[0] : 0; }
  double GetY() override { return edit.points.size() > 1 ? edit.points[1] : 0; }
  zvapi::ITextPtr GetRoughnessText() override { return TextAt(7); }
  zvapi::ITextPtr GetMethodText() override { return TextAt(8); }
  zvapi::ITextPtr GetBaseLengthText() override { return TextAt(9); }
  zvapi::ITextPtr GetDirectionText() override { return TextAt(10); }
  bool hasParams = true;
};

class BaseObject : public AnnotationItem<zvapi::IBase> {
 public:
  zvapi::ITextPtr GetText() override { return TextAt(53); }
};

class ViewPointerObject : public AnnotationItem<zvapi::IViewPointer> {
 public:
  zvapi::ITextPtr GetText() override { return TextAt(57); }
  zvapi::ITextPtr GetSecondText() override { return TextAt(58); }
};

class CutLineObject : public AnnotationItem<zvapi::ICutLine> {
 public:
  zvapi::ITextPtr GetText() override { return TextAt(53); }
  zvapi::ITextPtr GetSecondText() override { return TextAt(54); }
};

// A remote element or unit marking: unit-marking texts 57, 58 (unless it has none), its own 67.
class RemoteElementObject : public AnnotationItem<zvapi::IRemoteElement, zvapi::IUnitMarking> {
 public:
  void* QueryInterface(zvapi::IAPIObjectIID iid) override {
    if (!hasUnit && zvapi::SameIID(iid, zvapi::IUnitMarking::IID)) return nullptr;
    return AnnotationItem::QueryInterface(iid);
  }
  int GetAPIObjectType() override { return apiType; }
  zvapi::ITextPtr GetText() override { return TextAt(67); }
  zvapi::ITextPtr GetUnitText() override { return TextAt(57); }
  zvapi::ITextPtr GetSheetText() override { return TextAt(58); }
  bool hasUnit = true;
};

class CutUnitMarkingObject : public AnnotationItem<zvapi::ICutUnitMarking> {
 public:
  zvapi::ITextPtr GetText() override { return TextAt(54); }
  zvapi::ITextPtr GetSecondText() override { return TextAt(55); }
};

class UnitNumberObject : public AnnotationItem<zvapi::IUnitNumber> {
 public:
  zvapi::ITextPtr GetText() override { return TextAt(43); }
  zvapi::ITextPtr GetSecondText() override { return TextAt(44); }
};

class BraceObject : public AnnotationItem<zvapi::IBrace> {
 public:
  zvapi::ITextPtr GetText() override { return TextAt(63); }
};

class BuildingAxisObject : public AnnotationItem<zvapi::IBuildingAxis> {
 public:
  zvapi::ITextPtr GetText() override { return TextAt(49); }
};

// Every dimension also answers IDimension2D (its two measured points and the curves they are
// bound to) and, unless made without texts, IDimensionText.
template <class... Kinds>
class DimensionItem : public AnnotationItem<zvapi::IDimensionText, zvapi::IDimensionParams,
                                            zvapi::IDimension2D, Kinds...> {
 protected:
  DimensionSettings& Edit() { return this->edit.dimension; }

 public:
  void* QueryInterface(zvapi::IAPIObjectIID iid) override {
    if (!hasText && zvapi::SameIID(iid, zvapi::IDimensionText::IID)) return nullptr;
    using Base = AnnotationItem<zvapi::IDimensionText, zvapi::IDimensionParams,
                                zvapi::IDimension2D, Kinds...>;
    return Base::QueryInterface(iid);
  }
  int GetPointCount() override { return this->edit.points.size() >= 4 ? 2 : 0; }
  bool GetPoint(int index, double& x, double& y) override {
    if (index < 0 || index >= GetPointCount()) return false;
    x = this->edit.points[size_t(2 * index)];
    y = this->edit.points[size_t(2 * index + 1)];
    return true;
  }
  zvapi::IZelvraAPIObjectPtr GetAssociation(int index) override {
    if (index < 0 || index > 1 || !this->drawing) return nullptr;
    DrawingItem* curve = this->drawing->Find(this->association[index]);
    return curve ? this->drawing->ApiObject(*curve) : nullptr;
  }
  bool hasText = true;

  std::wstring GetString() override { return this->edit.string; }
  zvapi::ITextLinePtr GetPrefix() override { return this->LineAt(41); }
  zvapi::ITextLinePtr GetNominal() override { return this->LineAt(42); }
  zvapi::ITextLinePtr GetTolerance() override { return this->LineAt(43); }
  zvapi::ITextLinePtr GetUpperDeviation() override { return this->LineAt(44); }
  zvapi::ITextLinePtr GetLowerDeviation() override { return this->LineAt(45); }
  zvapi::ITextLinePtr GetSuffix() override { return this->LineAt(46); }
  zvapi::ITextPtr GetUnderText() override { return this->TextAt(47); }
  double GetNominalValue() override { return Edit().value; }
  void SetNominalValue(double value) override { Edit().value = value; }
  bool GetAutoNominalValue() override { return Edit().automatic; }
  void SetAutoNominalValue(bool automatic) override { Edit().automatic = automatic; }

  int GetTextPlacement() override { return Edit().textPlacement; }
  void SetTextPlacement(int placement) override { Edit().textPlacement = placement; }
  bool GetExtensionLine1() override { return Edit().extension1; }
  void SetExtensionLine1(bool shown) override { Edit().extension1 = shown; }
  bool GetExtensionLine2() override { return Edit().extension2; }
  void SetExtensionLine2(bool shown) override { Edit().extension2 = shown; }
  zvapi::zvDimensionArrowPosEnum GetArrowPos() override {
    return static_cast<zvapi::zvDimensionArrowPosEnum>(Edit().arrow);
  }
  void SetArrowPos(zvapi::zvDimensionArrowPosEnum position) override {
    Edit().arrow = static_cast<int>(position);
  }
};

class DimensionObject : public DimensionItem<> {};

// Its points are (x1, y1), (x2, y2) and the point (x3, y3) its dimension line passes through.
class LineDimensionObject : public DimensionItem<zvapi::ILineDimension> {
 public:
  LineDimensionObject();
  zvapi::zvLineDimensionOrientationEnum GetOrientation() override {
    return static_cast<zvapi::zvLineDimensionOrientationEnum>(Edit().orientation);
  }
  void SetOrientation(zvapi::zvLineDimensionOrientationEnum orientation) override {
    Edit().orientation = static_cast<int>(orientation);
  }
  double GetX1() override { return Coordinate(0); }
  double GetY1() override { return Coordinate(1); }
  double GetX2() override { return Coordinate(2); }
  double GetY2() override { return Coordinate(3); }
  double GetX3() override { return Coordinate(4); }
  double GetY3() override { return Coordinate(5); }
  void SetX1(double v) override { SetCoordinate(0, v); }
  void SetY1(double v) override { SetCoordinate(1, v); }
  void SetX2(double v) override { SetCoordinate(2, v); }
  void SetY2(double v) override { SetCoordinate(3, v); }
  void SetX3(double v) override { SetCoordinate(4, v); }
  void SetY3(double v) override { SetCoordinate(5, v); }
  std::vector<geo::Curve> ShownCurves() const override;

 private:
  double Coordinate(size_t i) const { return i < edit.points.size() ? edit.points[i] : 0; }
  void SetCoordinate(size_t i, double v);
};

// The length a line dimension measures between its points, and the text it shows: its prefix,
// then its nominal value or that length.
double MeasuredLength(const AnnotationGeometry& g);
// Where a line dimension's extension lines from its points (x1, y1) and (x2, y2) meet its
// dimension line; false without the third point or, along the points, for coinciding points.
bool DimensionLineEnds(const AnnotationGeometry& g, geo::Pt& end1, geo::Pt& end2);
std::wstring ShownDimensionText(const AnnotationBase& dimension, const AnnotationGeometry& g);

// The dimensions of a container by family: linear, and each of the others.
zvapi::ILineDimensionsPtr LineDimensionsAt(Drawing* drawing, Place place);
zvapi::IRadialDimensionsPtr RadialDimensionsAt(Drawing* drawing, Place place);
zvapi::IDiametralDimensionsPtr DiametralDimensionsAt(Drawing* drawing, Place place);
zvapi::IAngleDimensionsPtr AngleDimensionsAt(Drawing* drawing, Place place);
zvapi::IBreakLineDimensionsPtr BreakLineDimensionsAt(Drawing* drawing, Place place);
zvapi::IHeightDimensionsPtr HeightDimensionsAt(Drawing* drawing, Place place);
zvapi::IArcDimensionsPtr ArcDimensionsAt(Drawing* drawing, Place place);
zvapi::IBreakRadialDimensionsPtr BreakRadialDimensionsAt(Drawing* drawing, Place place);

// What each type code is made of, for those who make annotations from outside.
struct AnnotationKind {
  int code;
  enum Family { dimension, table, tolerance, leader, sign } family;
  // Text slots; for dimensions also the line slots 41-46.
  std::vector<int> slots;
  // Whether it takes a plain string.
  bool string;
  int points;
};
const AnnotationKind* FindAnnotationKind(AnnotationKind::Family family, int code);
// Makes an annotation of a known kind at a place, its slots empty; null for another code.
DrawingItem* CreateAnnotation(Drawing& drawing, Place place, const AnnotationKind& kind);
// Sets a slot's text (a line slot takes one line); false for a slot the kind does not have.
bool SetAnnotationSlot(DrawingItem& item, int slot, const TextValue& items);
AnnotationBase* AsAnnotation(DrawingItem& item);

}  // namespace host
