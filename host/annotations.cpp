/*
 * Builds, fills and reports a drawing's tables and annotations. One list of kinds, looked up by
 * type code, decides which slots an annotation accepts and how it is written as JSON; creation
 * picks the matching class by the same code. An annotation is created first, then given texts,
 * lines or cells and its points. Those edits stay pending until a commit copies the points into
 * the shown geometry and the markups into shownMarkups, which the JSON is largely written from.
 * Collections per container wrap the same objects, and the last part works out what a line
 * dimension measures, displays and draws.
 */
#include "host/annotations.h"

#include "host/journal.h"
#include "host/table_template.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {

namespace {

// The list is built on the first call and not changed afterwards, so pointers into it stay valid
// for the rest of the program. Codes must stay unique, because the lookup stops at the first
// match.
const std::vector<AnnotationKind>& Kinds() {
  using K = AnnotationKind;
  static const std::vector<AnnotationKind> kinds = [] {
    std::vector<AnnotationKind> k;
    // Of the dimension slots, 47 holds a formatted text and 41 to 46 hold single lines;
    // SetAnnotationSlot relies on that split.
    for (int code : {9, 10, 13, 14, 15, 38, 39, 40, 43})
      k.push_back({code, K::dimension, {47, 41, 42, 43, 44, 45, 46}, true, 4});
    // Tables and tolerance frames list no slots: their texts live in the cells of a TableModel, so
    // SetAnnotationSlot refuses them.
    k.push_back({25, K::table, {}, false, 2});
    k.push_back({24, K::tolerance, {}, false, 2});
    k.push_back({20, K::leader, {11, 12, 13, 14, 15}, false, 4});
    k.push_back({21, K::leader, {13, 14}, false, 4});
    k.push_back({22, K::leader, {5, 6, 7}, false, 4});
    k.push_back({23, K::leader, {5, 6, 7}, false, 4});
    k.push_back({46, K::leader, {13}, false, 4});
    k.push_back({62, K::leader, {49}, false, 4});
    k.push_back({16, K::sign, {7, 8, 9, 10}, false, 2});
    k.push_back({17, K::sign, {53}, false, 2});
    k.push_back({18, K::sign, {57, 58}, false, 2});
    k.push_back({19, K::sign, {53, 54}, false, 2});
    k.push_back({73, K::sign, {53, 54}, false, 2});
    k.push_back({47, K::sign, {57, 58, 67}, false, 2});
    k.push_back({61, K::sign, {57, 58, 67}, false, 2});
    k.push_back({50, K::sign, {43, 44}, false, 2});
    k.push_back({51, K::sign, {63}, false, 2});
    // Apart from the dimensions, these are the only kinds that take a plain string, which
    // MarkObject offers through GetString and SetString.
    for (int code : {52, 53, 54, 10190})
      k.push_back({code, K::sign, {45, 46, 47, 48, 49}, true, 2});
    for (int code : {56, 58, 59}) k.push_back({code, K::sign, {49}, false, 2});
    k.push_back({60, K::sign, {54, 55}, false, 2});
    return k;
  }();
  return kinds;
}

// Null for a code that is not listed, so callers must test the result before using it.
const AnnotationKind* KindOf(int code) {
  for (const AnnotationKind& k : Kinds())
    if (k.code == code) return &k;
  return nullptr;
}

std::string MarkupJson(const std::wstring& markup) { return QuoteJson(Utf8(markup)); }

// Writes the cells as an array of row arrays. A cell without a markup becomes an empty string, so
// the columns stay aligned: with 2 rows, 1 column and only "1,0" set to b, the result is
// [[""],["b"]].
std::string CellsJson(const std::map<std::string, std::wstring>& markups, int rows, int columns) {
  std::string out = "[";
  for (int r = 0; r < rows; ++r) {
    out += r ? ",[" : "[";
    for (int c = 0; c < columns; ++c) {
      // The key must be spelled exactly as CellMarkups spells it: row, comma, column, no spaces.
      const auto it = markups.find(std::to_string(r) + "," + std::to_string(c));
      out += (c ? "," : "") + MarkupJson(it == markups.end() ? L"" : it->second);
    }
    out += "]";
  }
  return out + "]";
}

// The ruling of a table whose top-left corner is the first point. Both loops include the far edge,
// so 2 rows and 3 columns give 3 horizontal and 4 vertical segments. Without a point there is
// nothing to place and the result is empty.
std::vector<geo::Curve> Grid(const std::vector<double>& p, const TableModel& table) {
  std::vector<geo::Curve> out;
  if (p.size() < 2) return out;
  const double x = p[0], y = p[1];
  const double width = table.Width(), height = table.Height();
  for (int r = 0; r <= table.Rows(); ++r) {
    // The corner's y already runs downwards as a negative offset, hence the plus here; Height() is
    // positive, hence the minus for the vertical lines below.
    const double dy = table.CellCorner(r, 0).y;
    out.push_back(geo::Segment{{x, y + dy}, {x + width, y + dy}});
  }
  for (int c = 0; c <= table.Columns(); ++c) {
    const double dx = table.CellCorner(0, c).x;
    out.push_back(geo::Segment{{x + dx, y}, {x + dx, y - height}});
  }
  return out;
}

}  // namespace

// A listed code of another family also gives null: 25 asked for as a leader is not found.
const AnnotationKind* FindAnnotationKind(AnnotationKind::Family family, int code) {
  const AnnotationKind* kind = KindOf(code);
  return kind && kind->family == family ? kind : nullptr;
}

// Codes outside the list get the general name "annotation" instead of failing; the default branch
// of the switch stands for the signs.
const char* AnnotationKindName(int code) {
  const AnnotationKind* kind = KindOf(code);
  if (!kind) return "annotation";
  switch (kind->family) {
    case AnnotationKind::dimension: return "dimension";
    case AnnotationKind::table: return "table";
    case AnnotationKind::tolerance: return "tolerance";
    case AnnotationKind::leader: return "leader";
    default: return "sign";
  }
}

// ---- texts of annotations --------------------------------------------------------------------

zvapi::SmartPtr<FreeText> MakeText(const TextValue& value) {
  zvapi::SmartPtr<FreeText> text(new FreeText);
  text->Assign(value);
  return text;
}

zvapi::SmartPtr<TextLineObject> MakeTextLine(const LineValue& value) {
  zvapi::SmartPtr<TextLineObject> line(new TextLineObject(value.style, FontValues{}));
  for (const ItemValue& item : value.items) line->Append(item);
  return line;
}

// The reverse of MakeTextLine: reads the style and the current item values back into a plain
// value, from which markup can be made.
LineValue LineValueOf(const TextLineObject& line) {
  LineValue value;
  value.style = line.style;
  for (const auto& item : line.Items()) value.items.push_back(item->Value());
  return value;
}

// ---- tables ----------------------------------------------------------------------------------

void TableModel::Resize(int rows, int columns, bool lineCells) {
  // Negative counts become zero, so the cell count below and the index arithmetic elsewhere never
  // see a negative size. The old cells and their texts are dropped, while sizes set earlier are
  // kept.
  m_rows = std::max(rows, 0);
  m_columns = std::max(columns, 0);
  m_lineCells = lineCells;
  m_cells.clear();
  // Cells are stored row by row; Cell, SetCell and Markups all index them as row * m_columns +
  // column.
  for (int i = 0; i < m_rows * m_columns; ++i) {
    zvapi::SmartPtr<TableCellObject> cell(new TableCellObject);
    // Each cell gets an empty text at once, because Markups dereferences it without a null test.
    // TextValue(1) is one empty line.
    if (lineCells)
      cell->text = zvapi::IAPIObjectPtr(MakeTextLine(LineValue{}).get());
    else
      cell->text = zvapi::IAPIObjectPtr(MakeText(TextValue(1)).get());
    m_cells.push_back(cell);
  }
}

// The lists may be shorter than the grid; CellCorner uses the default size for whatever is
// missing.
void TableModel::SetSizes(std::vector<double> widths, std::vector<double> heights) {
  m_widths = std::move(widths);
  m_heights = std::move(heights);
}

// Adds up the columns to the left and the rows above. With widths {30} and no heights, row 1,
// column 2 lies at x = 30 + 20 = 50 and y = -8. An index equal to the row or column count is valid
// and gives the far edge.
geo::Pt TableModel::CellCorner(int row, int column) const {
  geo::Pt at{0, 0};
  for (int c = 0; c < column; ++c)
    at.x += size_t(c) < m_widths.size() ? m_widths[size_t(c)] : kCellWidth;
  for (int r = 0; r < row; ++r)
    at.y -= size_t(r) < m_heights.size() ? m_heights[size_t(r)] : kCellHeight;
  return at;
}

double TableModel::Width() const { return CellCorner(0, m_columns).x; }
double TableModel::Height() const { return -CellCorner(m_rows, 0).y; }

// Null outside the grid. Otherwise the caller gets the live cell, so a change made through it
// shows up in the next Markups().
zvapi::ITableCellPtr TableModel::Cell(int row, int column) const {
  if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return nullptr;
  return zvapi::ITableCellPtr(m_cells[static_cast<size_t>(row * m_columns + column)].get());
}

// Puts a new text object into the cell rather than editing the old one, so a text fetched from the
// cell earlier no longer belongs to it.
bool TableModel::SetCell(int row, int column, const TextValue& items) {
  if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return false;
  TableCellObject& cell = *m_cells[static_cast<size_t>(row * m_columns + column)];
  if (m_lineCells) {
    // A line cell takes exactly one line; an empty value is refused as well as a longer one.
    if (items.size() != 1) return false;
    cell.text = zvapi::IAPIObjectPtr(MakeTextLine(items.front()).get());
  } else {
    cell.text = zvapi::IAPIObjectPtr(MakeText(items).get());
  }
  return true;
}

std::vector<std::vector<std::wstring>> TableModel::Markups() const {
  std::vector<std::vector<std::wstring>> out(static_cast<size_t>(m_rows));
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      const zvapi::IAPIObjectPtr& text = m_cells[static_cast<size_t>(r * m_columns + c)]->text;
      std::wstring markup;
      // QueryInterface returns an untyped pointer, so it must first be cast to the very interface
      // that was asked for; only then can the dynamic cast find the host's own class. A null
      // answer falls through to the single-line test, and a text that is neither leaves the markup
      // empty.
      if (auto* t = dynamic_cast<FreeText*>(
              static_cast<zvapi::IText*>(text->QueryInterface(zvapi::IText::IID))))
        markup = ToMarkup(t->Value());
      else if (auto* l = dynamic_cast<TextLineObject*>(
                   static_cast<zvapi::ITextLine*>(text->QueryInterface(zvapi::ITextLine::IID))))
        markup = ToMarkup({LineValueOf(*l)});
      out[static_cast<size_t>(r)].push_back(markup);
    }
  }
  return out;
}

namespace {
// Flattens the grid to "R,C" keys, the form in which shownMarkups keeps cells; row 1, column 2
// becomes "1,2".
std::map<std::string, std::wstring> CellMarkups(const TableModel& table) {
  std::map<std::string, std::wstring> out;
  const auto markups = table.Markups();
  for (size_t r = 0; r < markups.size(); ++r)
    for (size_t c = 0; c < markups[r].size(); ++c)
      out[std::to_string(r) + "," + std::to_string(c)] = markups[r][c];
  return out;
}
}  // namespace

std::map<std::string, std::wstring> DrawingTableObject::Markups() const {
  return CellMarkups(table);
}
std::vector<geo::Curve> DrawingTableObject::ShownCurves() const {
  return Grid(shown.points, table);
}

// The inner table exists from the start because GetTable, Markups and the drawing methods use it
// without a null test. It has no rows until it is resized.
ToleranceObject::ToleranceObject() : table(new TableObject) {}
std::map<std::string, std::wstring> ToleranceObject::Markups() const {
  return CellMarkups(table->table);
}
std::vector<geo::Curve> ToleranceObject::ShownCurves() const {
  return Grid(shown.points, table->table);
}

// ---- every annotation ------------------------------------------------------------------------

void TransformGeometry(AnnotationGeometry& g, const geo::Similarity& s) {
  // A trailing value without a partner is left alone: of five values, two pairs move and the fifth
  // stays. The string and the dimension settings, including a nominal value set by hand, are not
  // touched.
  for (size_t i = 0; i + 1 < g.points.size(); i += 2) {
    const geo::Pt p = geo::Apply(s, {g.points[i], g.points[i + 1]});
    g.points[i] = p.x;
    g.points[i + 1] = p.y;
  }
}

// Null when the slot was never filled. Otherwise the live text is returned, and edits to it count
// as pending until the next commit.
zvapi::ITextPtr AnnotationBase::TextAt(int slot) const {
  const auto it = texts.find(slot);
  return it == texts.end() ? nullptr : zvapi::ITextPtr(it->second.get());
}

zvapi::ITextLinePtr AnnotationBase::LineAt(int slot) const {
  const auto it = lines.find(slot);
  return it == lines.end() ? nullptr : zvapi::ITextLinePtr(it->second.get());
}

// Texts and lines share one set of keys, so a slot should be filled in one map only; if both had
// it, the line would win. HasPending compares this result with shownMarkups to detect edited
// texts.
std::map<std::string, std::wstring> AnnotationBase::Markups() const {
  std::map<std::string, std::wstring> out;
  for (const auto& [slot, text] : texts) out[std::to_string(slot)] = ToMarkup(text->Value());
  for (const auto& [slot, line] : lines) out[std::to_string(slot)] = ToMarkup({LineValueOf(*line)});
  return out;
}

void AnnotationBase::WriteAnnotation(JsonObject& out, const AnnotationGeometry& shown,
                                     const Drawing* drawingOf) const {
  out.Set("code", code);
  const std::vector<double>& p = shown.points;
  // Exactly one point is written as x and y, two or more as numbered points. With no complete
  // point, no coordinates are written.
  if (p.size() == 2) {
    out.Set("x", p[0]).Set("y", p[1]);
  } else if (p.size() >= 4) {
    out.Set("x1", p[0]).Set("y1", p[1]).Set("x2", p[2]).Set("y2", p[3]);
  }
  const AnnotationKind* kind = KindOf(code);
  if (kind &&
      (kind->family == AnnotationKind::table || kind->family == AnnotationKind::tolerance)) {
    // The grid size is recovered from the keys as the largest index plus one: "0,0" and "1,2" give
    // 2 rows and 3 columns. No keys give an empty array.
    int rows = 0, columns = 0;
    for (const auto& [key, markup] : shownMarkups) {
      const size_t comma = key.find(',');
      rows = std::max(rows, std::stoi(key.substr(0, comma)) + 1);
      columns = std::max(columns, std::stoi(key.substr(comma + 1)) + 1);
    }
    out.Set("cells", Raw{CellsJson(shownMarkups, rows, columns)});
    // Must leave here: the code below reads each key as a slot number, and std::stoi would turn
    // both "1,0" and "1,1" into 1.
    return;
  }
  // The map orders its keys as strings, which puts "10" before "7". Sorting by number writes the
  // slots of a roughness sign as 7, 8, 9, 10.
  std::vector<std::pair<int, std::wstring>> bySlot;
  for (const auto& [key, markup] : shownMarkups) bySlot.emplace_back(std::stoi(key), markup);
  std::sort(bySlot.begin(), bySlot.end());
  std::string json = "{";
  for (size_t i = 0; i < bySlot.size(); ++i)
    json += (i ? "," : "") + QuoteJson(std::to_string(bySlot[i].first)) + ":" +
            MarkupJson(bySlot[i].second);
  out.Set("texts", Raw{json + "}"});
  if (kind && kind->string) out.Set("string", shown.string);
  // A line dimension also reports its third point, its orientation and its displayed text. The
  // params array is text placement, then the two extension line flags as 0 or 1, so default
  // settings give [0,1,1].
  if (code == zvapi::zvDrLDimension) {
    if (p.size() >= 6) out.Set("x3", p[4]).Set("y3", p[5]);
    const DimensionSettings& d = shown.dimension;
    out.Set("orientation", d.orientation)
        .Set("value", d.value)
        .Set("automatic", d.automatic)
        .Set("params", Raw{"[" + std::to_string(d.textPlacement) + "," +
                           std::to_string(int(d.extension1)) + "," +
                           std::to_string(int(d.extension2)) + "]"})
        .Set("arrow", d.arrow)
        .Set("shown", ShownDimensionText(*this, shown));
  }
  if (kind && kind->family == AnnotationKind::dimension) {
    // Every other dimension: its value and settings; every dimension: the curves its two
    // measured points are bound to.
    const DimensionSettings& d = shown.dimension;
    // The line dimension has already written these settings above.
    if (code != zvapi::zvDrLDimension)
      out.Set("value", d.value)
          .Set("automatic", d.automatic)
          .Set("params", Raw{"[" + std::to_string(d.textPlacement) + "," +
                             std::to_string(int(d.extension1)) + "," +
                             std::to_string(int(d.extension2)) + "]"})
          .Set("arrow", d.arrow);
    // Gives the curve's id, or null when the point is unbound, the curve is no longer found or no
    // drawing was passed. A dimension bound at its first point only gives, say, [12,null].
    auto bound = [&](int i) {
      const DrawingItem* curve = drawingOf ? drawingOf->Find(AssociationOf(i)) : nullptr;
      return curve ? std::to_string(curve->id) : std::string("null");
    };
    out.Set("assoc", Raw{"[" + bound(0) + "," + bound(1) + "]"});
  }
  if (code == zvapi::zvDrRemoteElement || code == zvapi::zvDrUnitMarking) out.Set("api", apiType);
}

// AnnotationBase is a separate base beside the drawing item, so crossing over takes a dynamic
// cast; an item that is not an annotation gives null.
AnnotationBase* AsAnnotation(DrawingItem& item) { return dynamic_cast<AnnotationBase*>(&item); }

namespace {
// The code has to be set straight after creation, since one class can serve several codes and
// Kind() and KindName() answer from it.
template <class T>
T& Make(Drawing& drawing, Place place, int code) {
  T& object = *drawing.Create<T>(place);
  object.code = code;
  return object;
}
}  // namespace

// Picks the class by code; codes that differ only in meaning share one. A new kind that is not a
// dimension needs both an entry in Kinds() and a case here, or the result is null.
DrawingItem* CreateAnnotation(Drawing& drawing, Place place, const AnnotationKind& kind) {
  switch (kind.code) {
    case 25: return &Make<DrawingTableObject>(drawing, place, kind.code);
    case 24: return &Make<ToleranceObject>(drawing, place, kind.code);
    case 20: return &Make<LeaderObject>(drawing, place, kind.code);
    case 21: return &Make<PositionLeaderObject>(drawing, place, kind.code);
    case 22: return &Make<BrandLeaderObject>(drawing, place, kind.code);
    case 23: return &Make<MarkLeaderObject>(drawing, place, kind.code);
    case 46: return &Make<ChangeLeaderObject>(drawing, place, kind.code);
    case 62: return &Make<MultiTextLeaderObject>(drawing, place, kind.code);
    case 16: return &Make<RoughObject>(drawing, place, kind.code);
    case 17: return &Make<BaseObject>(drawing, place, kind.code);
    case 18: return &Make<ViewPointerObject>(drawing, place, kind.code);
    case 19:
    case 73: return &Make<CutLineObject>(drawing, place, kind.code);
    case 47:
    case 61: {
      RemoteElementObject& object = Make<RemoteElementObject>(drawing, place, kind.code);
      // Both codes share a class, so the API type has to be told apart here.
      object.apiType = kind.code == 47 ? zvapi::zvObjectRemoteElement : zvapi::zvObjectUnknown;
      return &object;
    }
    case 50: return &Make<UnitNumberObject>(drawing, place, kind.code);
    case 51: return &Make<BraceObject>(drawing, place, kind.code);
    case 52:
    case 53:
    case 54:
    case 10190: return &Make<MarkObject>(drawing, place, kind.code);
    case 56:
    case 58:
    case 59: return &Make<BuildingAxisObject>(drawing, place, kind.code);
    case 60: return &Make<CutUnitMarkingObject>(drawing, place, kind.code);
    default: break;
  }
  // Tested before the general dimension case, which would make a plain DimensionObject without
  // ILineDimension. Make is not needed, as the constructor sets the code itself.
  if (kind.code == zvapi::zvDrLDimension) return drawing.Create<LineDimensionObject>(place).get();
  if (kind.family == AnnotationKind::dimension)
    return &Make<DimensionObject>(drawing, place, kind.code);
  return nullptr;
}

namespace {

template <class T>
std::vector<zvapi::IZelvraAPIObjectPtr> AsObjects(const std::vector<T*>& dims) {
  std::vector<zvapi::IZelvraAPIObjectPtr> out;
  out.reserve(dims.size());
  for (T* d : dims) out.emplace_back(static_cast<zvapi::IZelvraAPIObject*>(d));
  return out;
}

class LineDimensionsObject
    : public CollectionObject<zvapi::ILineDimensions, zvapi::ILineDimension, LineDimensionObject> {
 public:
  using CollectionObject::CollectionObject;
  std::vector<zvapi::IZelvraAPIObjectPtr> GetObjects() override { return AsObjects(Members()); }
};

// A family of dimensions other than the linear one.
template <class I>
class DimensionFamilyObject : public CollectionReader<I, zvapi::IDimension2D, DimensionObject> {
 public:
  // The codes are copied into a vector because the array behind an initializer_list does not
  // outlive the call that passed it.
  DimensionFamilyObject(Drawing& drawing, Place place, std::initializer_list<int> codes)
      : CollectionReader<I, zvapi::IDimension2D, DimensionObject>(drawing, place), m_codes(codes) {}
  std::vector<zvapi::IZelvraAPIObjectPtr> GetObjects() override {
    return AsObjects(this->Members());
  }

 private:
  // These families share the class DimensionObject, so only the type code tells a radial dimension
  // from an angular one.
  bool Keeps(const DimensionObject& d) const override {
    return std::find(m_codes.begin(), m_codes.end(), d.code) != m_codes.end();
  }
  std::vector<int> m_codes;
};

template <class I>
zvapi::SmartPtr<I> FamilyAt(Drawing* drawing, Place place, std::initializer_list<int> codes) {
  return drawing ? zvapi::SmartPtr<I>(new DimensionFamilyObject<I>(*drawing, place, codes))
                 : nullptr;
}

class DrawingTablesObject
    : public CollectionReader<zvapi::IDrawingTables, zvapi::IDrawingTable, DrawingTableObject> {
 public:
  using CollectionReader::CollectionReader;
  zvapi::IDrawingTablePtr AddTable(const std::wstring& path) override {
    // A place inside a macro needs that macro to exist in the drawing.
    if (m_place.macro && !m_drawing.Find(m_place.macro)) return nullptr;
    TableTemplate layout;
    std::string error;
    // The template is read before anything is created, so a failure leaves no half-made table
    // behind, just a journal entry with the path and the error.
    if (!ReadTableTemplate(path, layout, error)) {
      m_drawing.journal.Add(
          JournalEntry("table-template").Set("path", path).Set("error", error));
      return nullptr;
    }
    // The dereference and the cast rely on the table code being listed in Kinds() and on
    // CreateAnnotation making a DrawingTableObject for it.
    auto* table = static_cast<DrawingTableObject*>(CreateAnnotation(
        m_drawing, m_place, *FindAnnotationKind(AnnotationKind::table, zvapi::zvDrTable)));
    // The grid must be sized before the cells are filled: SetCell refuses positions outside it,
    // and Resize would throw away texts set earlier.
    table->table.Resize(layout.rows, layout.columns, false);
    table->table.SetSizes(layout.widths, layout.heights);
    for (const TableTemplate::Cell& cell : layout.cells)
      table->table.SetCell(cell.row, cell.column, FromPlain(cell.text));
    // Puts the anchor at the origin in the edited geometry only; the table has no shown curves
    // until that geometry is committed.
    table->SetGeometry({0, 0}, L"");
    return zvapi::IDrawingTablePtr(table);
  }
};

}  // namespace

zvapi::ILineDimensionsPtr LineDimensionsAt(Drawing* drawing, Place place) {
  return drawing ? zvapi::ILineDimensionsPtr(new LineDimensionsObject(*drawing, place)) : nullptr;
}

zvapi::IRadialDimensionsPtr RadialDimensionsAt(Drawing* d, Place p) {
  return FamilyAt<zvapi::IRadialDimensions>(d, p, {zvapi::zvDrRDimension});
}
zvapi::IDiametralDimensionsPtr DiametralDimensionsAt(Drawing* d, Place p) {
  return FamilyAt<zvapi::IDiametralDimensions>(d, p, {zvapi::zvDrDDimension});
}
// Angle dimensions span two type codes, the ordinary one and the one with a break, so both appear
// in this collection.
zvapi::IAngleDimensionsPtr AngleDimensionsAt(Drawing* d, Place p) {
  return FamilyAt<zvapi::IAngleDimensions>(d, p, {zvapi::zvDrADimension, zvapi::zvDrABreakDimension});
}
zvapi::IBreakLineDimensionsPtr BreakLineDimensionsAt(Drawing* d, Place p) {
  return FamilyAt<zvapi::IBreakLineDimensions>(d, p, {zvapi::zvDrLBreakDimension});
}
zvapi::IHeightDimensionsPtr HeightDimensionsAt(Drawing* d, Place p) {
  return FamilyAt<zvapi::IHeightDimensions>(d, p, {zvapi::zvDrOrdinateDimension});
}
zvapi::IArcDimensionsPtr ArcDimensionsAt(Drawing* d, Place p) {
  return FamilyAt<zvapi::IArcDimensions>(d, p, {zvapi::zvDrArcDimension});
}
zvapi::IBreakRadialDimensionsPtr BreakRadialDimensionsAt(Drawing* d, Place p) {
  return FamilyAt<zvapi::IBreakRadialDimensions>(d, p, {zvapi::zvDrRBreakDimension});
}

zvapi::IDrawingTablesPtr DrawingTablesAt(Drawing* drawing, Place place) {
  return drawing ? zvapi::IDrawingTablesPtr(new DrawingTablesObject(*drawing, place)) : nullptr;
}

// Refuses items that are not annotations, unlisted codes and slots the kind does not have. The
// slot gets a new text object, and the change stays pending until a commit.
bool SetAnnotationSlot(DrawingItem& item, int slot, const TextValue& items) {
  AnnotationBase* annotation = AsAnnotation(item);
  const AnnotationKind* kind = annotation ? KindOf(annotation->code) : nullptr;
  if (!kind || std::find(kind->slots.begin(), kind->slots.end(), slot) == kind->slots.end())
    return false;
  // Slot 47 of a dimension may hold several lines; slots 41 to 46 need exactly one, so a two-line
  // prefix is refused.
  if (kind->family == AnnotationKind::dimension && slot != 47) {
    if (items.size() != 1) return false;
    annotation->lines[slot] = MakeTextLine(items.front());
  } else {
    annotation->texts[slot] = MakeText(items);
    annotation->texts[slot]->keepsACharacter = true;
  }
  return true;
}

// ---- line dimensions -------------------------------------------------------------------------

LineDimensionObject::LineDimensionObject() {
  code = zvapi::zvDrLDimension;
  // A new dimension has an empty prefix to write to.
  lines[41] = MakeTextLine(LineValue{});
  // Counts the empty prefix as already shown; otherwise a fresh dimension would report a pending
  // change before anyone edited it.
  shownMarkups = Markups();
}

// Coordinates may be set in any order: setting x3 to 7 on an empty dimension gives {0, 0, 0, 0, 7,
// 0}. The index must be below 6.
void LineDimensionObject::SetCoordinate(size_t i, double v) {
  if (edit.points.size() < 6) edit.points.resize(6, 0.0);
  edit.points[i] = v;
}

// For the points (0, 0) and (3, 4) this is 3 when horizontal, 4 when vertical and 5 along the
// points. Without two points it is 0.
double MeasuredLength(const AnnotationGeometry& g) {
  const std::vector<double>& p = g.points;
  if (p.size() < 4) return 0;
  switch (g.dimension.orientation) {
    case zvapi::zvLinDHorizontal: return std::fabs(p[2] - p[0]);
    case zvapi::zvLinDVertical: return std::fabs(p[3] - p[1]);
    default: return std::hypot(p[2] - p[0], p[3] - p[1]);
  }
}

std::wstring ShownDimensionText(const AnnotationBase& dimension, const AnnotationGeometry& g) {
  std::wstring prefix;
  if (const auto it = dimension.lines.find(41); it != dimension.lines.end() && it->second)
    prefix = PlainText({LineValueOf(*it->second)});
  const double value = g.dimension.automatic ? MeasuredLength(g) : g.dimension.value;
  // Two decimals, trailing zeros dropped, as a drawing shows a size.
  char buffer[64];
  // An infinite or undefined value is shown as 0 rather than as the text "inf" or "nan".
  std::snprintf(buffer, sizeof buffer, "%.2f", std::isfinite(value) ? value : 0.0);
  std::string number = buffer;
  // The decimal point stops the stripping, so zeros of the whole part survive: "12.50" becomes
  // "12.5", and "100.00" becomes "100." and then "100".
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  // A tiny negative value such as -0.001 prints as "-0.00" and would otherwise show as minus zero.
  if (number == "-0") number = "0";
  return prefix + std::wstring(number.begin(), number.end());
}

// Projects both measured points onto the dimension line through the third. For (0, 0), (10, 3) and
// (4, 8), a horizontal dimension ends at (0, 8) and (10, 8). On false the two ends are left unset.
bool DimensionLineEnds(const AnnotationGeometry& g, geo::Pt& end1, geo::Pt& end2) {
  const std::vector<double>& p = g.points;
  if (p.size() < 6) return false;
  const geo::Pt a{p[0], p[1]}, b{p[2], p[3]}, c{p[4], p[5]};
  switch (g.dimension.orientation) {
    case zvapi::zvLinDHorizontal:
      end1 = {a.x, c.y};
      end2 = {b.x, c.y};
      return true;
    case zvapi::zvLinDVertical:
      end1 = {c.x, a.y};
      end2 = {c.x, b.y};
      return true;
    default: {
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      // Coinciding points give no direction, and the next line would divide by zero.
      if (len == 0) return false;
      // The unit normal of the line between the points; d is the signed distance of the third
      // point along it. For (0, 0), (10, 0) and (4, 5) the normal is (0, 1) and d is 5, so the
      // ends are (0, 5) and (10, 5).
      const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
      const double d = (c.x - a.x) * nx + (c.y - a.y) * ny;
      end1 = {a.x + d * nx, a.y + d * ny};
      end2 = {b.x + d * nx, b.y + d * ny};
      return true;
    }
  }
}

// The extension lines from the two points to the dimension line, and the dimension line through
// the third point: horizontal, vertical or along the two points.
std::vector<geo::Curve> LineDimensionObject::ShownCurves() const {
  const std::vector<double>& p = shown.points;
  geo::Pt a2, b2;
  // Two cases end up here. Without a third point the plain line between the measured points is
  // drawn; with coinciding points, a line from them to the third point.
  if (!DimensionLineEnds(shown, a2, b2)) {
    if (p.size() < 6) return AnnotationItem::ShownCurves();
    return {geo::Segment{{p[0], p[1]}, {p[4], p[5]}}};
  }
  const geo::Pt a{p[0], p[1]}, b{p[2], p[3]};
  std::vector<geo::Curve> out;
  // An extension line is left out when it is switched off or when its point already lies on the
  // dimension line, which would give a segment of no length.
  if (shown.dimension.extension1 && !(a == a2)) out.push_back(geo::Segment{a, a2});
  if (shown.dimension.extension2 && !(b == b2)) out.push_back(geo::Segment{b, b2});
  out.push_back(geo::Segment{a2, b2});
  return out;
}

}  // namespace host
