// The picture of a drawing. Every element carries its whole look as presentation attributes, so
// that renderers without style sheets (ImageMagick's own) draw what a browser draws; stroke widths
// are drawing units fitted to the picture's 800-pixel width. The sheet's y grows upwards, the
// picture's downwards: every y is written negated, and texts are placed by one matrix each.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <sstream>

#include "host/annotations.h"
#include "host/driver/dump.h"
#include "host/fonts.h"
#include "host/insertions.h"
#include "host/shapes.h"
#include "host/texts.h"

namespace host {

namespace {

constexpr double kPictureWidth = 800;
// Capital heights on the sheet: the notes of annotations and dimension values, the captions.
constexpr double kNoteHeight = 2.5, kNoteStep = 5;
constexpr double kCaptionHeight = 3, kCaptionStep = 6;
// A dimension's arrowhead on the sheet, and the gap between its line and its text.
constexpr double kArrowLength = 3, kArrowHalfWidth = 0.5, kDimensionGap = 1;
// What is left around a text in a table cell.
constexpr double kCellPadding = 1;
// Objects of a background layer are drawn faint; those of a temporary group lighter.
constexpr double kBackgroundOpacity = 0.3, kTemporaryOpacity = 0.4;

std::string Num(double v) {
  // A picture holds no inf or NaN: a value that overflowed is drawn at 0 rather than break it.
  if (!std::isfinite(v) || std::abs(v) < 5e-10) v = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// A point of the sheet in the picture's coordinates.
std::string At(geo::Pt p) { return Num(p.x) + ' ' + Num(-p.y); }

std::string Escape(const std::wstring& text) {
  std::string out;
  for (char c : Utf8(text)) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// How a line is drawn, in pixels of the picture.
struct Look {
  const char* stroke = "black";
  double width = 1.6;
  std::vector<double> dash;
};

const char* StyleClass(int style) {
  switch (style) {
    case zvapi::zvCSNormal: return "normal";
    case zvapi::zvCSThin: return "thin";
    case zvapi::zvCSAxial: return "axial";
    case zvapi::zvCSDashed: return "dashed";
    case zvapi::zvCSThinDashed: return "thindashed";
    default: return "other";
  }
}

Look StyleLook(int style) {
  switch (style) {
    case zvapi::zvCSNormal: return {};
    case zvapi::zvCSThin: return {"black", 0.7, {}};
    case zvapi::zvCSAxial: return {"#c00000", 0.7, {12, 3, 2, 3}};
    case zvapi::zvCSDashed: return {"black", 1, {6, 3}};
    case zvapi::zvCSThinDashed: return {"black", 0.7, {4, 3}};
    default: return {"#0060c0", 1, {}};
  }
}

const Look kThin{"black", 0.7, {}};

// The look of an object's own curves: axes and centre markers are axial lines whatever their
// style; points and macro objects have colours of their own.
Look ItemLook(const DrawingItem& item) {
  if (item.Kind() == zvapi::zvDrAxisLine || item.Kind() == zvapi::zvDrCentreMarker)
    return StyleLook(zvapi::zvCSAxial);
  Look look = StyleLook(item.shownStyle);
  if (item.Kind() == zvapi::zvDrPoint) look.stroke = "#006000";
  if (item.Kind() == zvapi::zvDrMacro) look = {"#808080", 0.7, {}};
  return look;
}

// One line of text on the sheet: its frame (origin on the baseline's start), its runs and the
// sheet box of their ink.
struct PlacedLine {
  Placement at;
  LineValue line;
  double baseline = 0, start = 0;
  const char* cls = "annotation";
  int id = 0;
  // Whether its runs are told apart as an annotation's items (special items, hyperlinks) or as a
  // drawing text's.
  bool annotationItems = true;
};

FontStyle StyleOf(const FontValues& font) {
  return {font.height, font.widthFactor, font.bold, font.italic};
}

double Advance(const LineValue& line) {
  double pen = 0;
  for (const ItemValue& item : line.items) pen += MeasureRun(item.text, StyleOf(item.font)).advance;
  return pen;
}

// The sheet box of a placed line's ink.
geo::Box InkBox(const PlacedLine& placed) {
  geo::Box box;
  double pen = placed.start;
  for (const ItemValue& item : placed.line.items) {
    const RunMetrics run = MeasureRun(item.text, StyleOf(item.font));
    if (run.inked) {
      for (const geo::Pt corner : {geo::Pt{pen + run.left, placed.baseline + run.bottom},
                                   geo::Pt{pen + run.right, placed.baseline + run.bottom},
                                   geo::Pt{pen + run.right, placed.baseline + run.top},
                                   geo::Pt{pen + run.left, placed.baseline + run.top}})
        box.Add(geo::Apply(placed.at, corner));
    }
    pen += run.advance;
  }
  return box;
}

// A text line of the given font at a sheet point, turned by an angle and aligned there.
PlacedLine LineAt(LineValue line, geo::Pt at, double angle, zvapi::zvAllocationEnum allocation,
                  int id, const char* cls = "annotation") {
  PlacedLine placed{{at.x, at.y, angle, 1, false}, std::move(line)};
  const double advance = Advance(placed.line);
  placed.start = allocation == zvapi::zvAlCentre  ? -advance / 2
                 : allocation == zvapi::zvAlRight ? -advance
                                                  : 0;
  placed.cls = cls;
  placed.id = id;
  return placed;
}

LineValue InFont(const LineValue& line, double height) {
  LineValue out = line;
  for (ItemValue& item : out.items) item.font.height = height;
  return out;
}

std::optional<TextValue> NoteText(const std::wstring& markup, double height = kNoteHeight) {
  FontValues font;
  font.height = height;
  return ParseMarkup(markup, font);
}

// A dimension as the host shows it, on the sheet.
struct DimensionShape {
  std::vector<geo::Segment> lines;
  std::vector<std::array<geo::Pt, 3>> arrows;
};

// Readable upright: a direction turned into (-90, 90].
double Upright(double degrees) {
  double a = geo::NormalizeAngle(degrees);
  if (a > 90 && a <= 270) a -= 180;
  if (a > 270) a -= 360;
  return a;
}

// The extension lines, the dimension line with its arrowheads (inside, or outside with the line
// carried past them), and its shown text over the line's middle or at the point given for it.
DimensionShape DimensionPicture(const AnnotationBase& dimension, const Placement& frame, int id,
                                std::vector<PlacedLine>& texts) {
  DimensionShape shape;
  const AnnotationGeometry& g = dimension.ShownAnnotation();
  const std::vector<double>& p = g.points;
  if (p.size() < 4) return shape;
  const geo::Pt a{p[0], p[1]}, b{p[2], p[3]};
  geo::Pt a2 = a, b2 = b;
  const bool withEnds = dimension.code == zvapi::zvDrLDimension && DimensionLineEnds(g, a2, b2);
  const geo::Pt sa = geo::Apply(frame, a), sb = geo::Apply(frame, b);
  const geo::Pt e1 = geo::Apply(frame, a2), e2 = geo::Apply(frame, b2);
  if (withEnds && g.dimension.extension1 && !geo::Coincide(sa, e1)) shape.lines.push_back({sa, e1});
  if (withEnds && g.dimension.extension2 && !geo::Coincide(sb, e2)) shape.lines.push_back({sb, e2});
  const double length = geo::Distance(e1, e2);
  const geo::Pt dir =
      length > 0 ? geo::Pt{(e2.x - e1.x) / length, (e2.y - e1.y) / length} : geo::Pt{1, 0};
  const bool outside = g.dimension.arrow == zvapi::zvDimArrowOutside ||
                       (g.dimension.arrow == zvapi::zvDimArrowAuto && length < 3 * kArrowLength);
  if (outside) {
    const double reach = 2 * kArrowLength;
    shape.lines.push_back({{e1.x - dir.x * reach, e1.y - dir.y * reach},
                           {e2.x + dir.x * reach, e2.y + dir.y * reach}});
  } else {
    shape.lines.push_back({e1, e2});
  }
  // Each arrowhead's tip on an extension line, pointing away from the other end (inside) or
  // towards it (outside).
  for (const auto& [tip, away] : {std::pair{e1, -1.0}, std::pair{e2, 1.0}}) {
    const double s = outside ? away : -away;
    const geo::Pt base{tip.x + s * dir.x * kArrowLength, tip.y + s * dir.y * kArrowLength};
    shape.arrows.push_back(
        {tip, geo::Pt{base.x - dir.y * kArrowHalfWidth, base.y + dir.x * kArrowHalfWidth},
         geo::Pt{base.x + dir.y * kArrowHalfWidth, base.y - dir.x * kArrowHalfWidth}});
  }
  geo::Pt middle{(e1.x + e2.x) / 2, (e1.y + e2.y) / 2};
  if (g.dimension.textPlacement == 1 && p.size() >= 6 && length > 0) {
    // The given point, moved onto the dimension line.
    const geo::Pt c = geo::Apply(frame, {p[4], p[5]});
    const double t = (c.x - e1.x) * dir.x + (c.y - e1.y) * dir.y;
    middle = {e1.x + dir.x * t, e1.y + dir.y * t};
  }
  const double angle = Upright(geo::DirectionAngle(e1, e2));
  const double rad = angle * std::numbers::pi / 180;
  const geo::Pt over{middle.x - std::sin(rad) * kDimensionGap,
                     middle.y + std::cos(rad) * kDimensionGap};
  const std::wstring shown = ShownDimensionText(dimension, g);
  FontValues font;
  font.height = kNoteHeight;
  if (const TextValue text = FromPlain(shown, font); !text.empty())
    texts.push_back(LineAt(text.front(), over, angle, zvapi::zvAlCentre, id));
  return shape;
}

// The texts of a table's cells, each in its cell: vertically centred, from the cell's left with a
// little space, drawn smaller where it would not fit.
void CellTexts(const AnnotationBase& table, const Placement& frame, int id,
               std::vector<PlacedLine>& texts) {
  const std::vector<double>& p = table.ShownCoordinates();
  if (p.size() < 2) return;
  const geo::Pt corner{p[0], p[1]};
  for (const auto& [key, markup] : table.shownMarkups) {
    const size_t comma = key.find(',');
    if (comma == std::string::npos) continue;
    const int row = std::stoi(key.substr(0, comma)), column = std::stoi(key.substr(comma + 1));
    const std::optional<TextValue> text = NoteText(markup);
    if (!text || PlainText(*text).empty()) continue;
    const geo::Pt topLeft = table.CellCorner(row, column);
    const geo::Pt bottomRight = table.CellCorner(row + 1, column + 1);
    const double width = (bottomRight.x - topLeft.x) * frame.scale;
    const double height = (topLeft.y - bottomRight.y) * frame.scale;
    double widest = 0;
    for (const LineValue& line : *text) widest = std::max(widest, Advance(line));
    const auto block = [&](double h) { return h + LineHeight(h) * double(text->size() - 1); };
    double h = kNoteHeight;
    if (widest > 0 && widest > width - 2 * kCellPadding)
      h *= std::max(width - 2 * kCellPadding, 0.0) / widest;
    if (block(h) > height - kCellPadding) h *= std::max(height - kCellPadding, 0.0) / block(h);
    if (!(h > 0)) continue;
    // The cell's frame on the sheet: its top-left corner, the table's turn.
    const Placement cell =
        geo::Compose(frame, Placement{corner.x + topLeft.x, corner.y + topLeft.y, 0, 1, false});
    double baseline = -(height - block(h)) / 2 - h;
    for (const LineValue& line : *text) {
      PlacedLine placed = LineAt(InFont(line, h), {0, 0}, 0, zvapi::zvAlLeft, id);
      placed.at = {cell.x, cell.y, cell.angle, 1, cell.mirror};
      placed.start = kCellPadding;
      placed.baseline = baseline;
      texts.push_back(std::move(placed));
      baseline -= LineHeight(h);
    }
  }
}

// The texts of any other annotation in lines below its anchor, slot by slot.
void NoteTexts(const AnnotationBase& annotation, const Placement& frame, int id,
               std::vector<PlacedLine>& texts, bool dimension) {
  const std::vector<double>& p = annotation.ShownCoordinates();
  const geo::Pt anchor = geo::Apply(frame, p.size() >= 2 ? geo::Pt{p[0], p[1]} : geo::Pt{0, 0});
  int row = 0;
  for (const auto& [key, markup] : annotation.shownMarkups) {
    // A dimension's lines are its shown text.
    if (dimension && key >= "41" && key <= "46" && key.size() == 2) continue;
    const std::optional<TextValue> text = NoteText(markup);
    if (!text) continue;
    for (const LineValue& line : *text) {
      PlacedLine placed = LineAt(line, anchor, frame.angle, zvapi::zvAlLeft, id);
      placed.baseline = -++row * kNoteStep;
      texts.push_back(std::move(placed));
    }
  }
}

// What an object shows beside its curves: its texts and, for a dimension, its own shape.
struct Extras {
  std::vector<PlacedLine> texts;
  std::optional<DimensionShape> dimension;
};

Extras ExtrasOf(DrawingItem& item, const Placement& frame) {
  Extras out;
  const AnnotationBase* annotation = AsAnnotation(item);
  if (!annotation) return out;
  const bool isDimension = FindAnnotationKind(AnnotationKind::dimension, annotation->code);
  if (isDimension) out.dimension = DimensionPicture(*annotation, frame, item.id, out.texts);
  if (FindAnnotationKind(AnnotationKind::table, annotation->code) ||
      FindAnnotationKind(AnnotationKind::tolerance, annotation->code))
    CellTexts(*annotation, frame, item.id, out.texts);
  else
    NoteTexts(*annotation, frame, item.id, out.texts, isDimension);
  return out;
}

// The lines of a drawing text in its frame on the sheet.
std::vector<PlacedLine> DrawingTextLines(const DrawingTextObject& text, const Placement& frame) {
  const TextGeometry& shown = text.shown;
  const Placement at = geo::Compose(frame, Placement{shown.x, shown.y, shown.angle, 1, false});
  std::vector<PlacedLine> out;
  double baseline = 0, lastHeight = FontValues{}.height;
  for (size_t l = 0; l < shown.text.size(); ++l) {
    const LineValue& line = shown.text[l];
    double lineHeight = 0;
    for (const ItemValue& item : line.items) lineHeight = std::max(lineHeight, item.font.height);
    if (lineHeight <= 0) lineHeight = lastHeight;
    if (l) baseline -= LineHeight(lineHeight);
    lastHeight = lineHeight;
    PlacedLine placed = LineAt(line, {0, 0}, 0, shown.allocation, text.id, "text");
    placed.at = at;
    placed.baseline = baseline;
    placed.annotationItems = false;
    out.push_back(std::move(placed));
  }
  return out;
}

class SvgWriter {
 public:
  SvgWriter(const geo::Box& frame) : m_frame(frame) {
    m_unit = (frame.right - frame.left) / kPictureWidth;
    m_mark = std::max(std::hypot(frame.right - frame.left, frame.top - frame.bottom) / 150, 1e-3);
  }

  // The stroke of a look, with an opacity below 1 when faint.
  std::string Stroke(const Look& look, double opacity) const {
    std::string out = std::string(" fill=\"none\" stroke=\"") + look.stroke + "\" stroke-width=\"" +
                      Num(look.width * m_unit) + "\"";
    if (!look.dash.empty()) {
      out += " stroke-dasharray=\"";
      for (size_t i = 0; i < look.dash.size(); ++i)
        out += (i ? " " : "") + Num(look.dash[i] * m_unit);
      out += "\"";
    }
    return out + Opacity(opacity);
  }
  static std::string Opacity(double opacity) {
    return opacity < 1 ? " opacity=\"" + Num(opacity) + "\"" : "";
  }

  void Curve(const geo::Curve& curve, const std::string& cls, int id, const std::string& look) {
    std::ostringstream d;
    if (auto* line = std::get_if<geo::Line>(&curve)) {
      // An infinite line across the picture.
      const double reach =
          2 * (std::hypot(m_frame.right - m_frame.left, m_frame.top - m_frame.bottom) +
               geo::Distance(line->p, {(m_frame.left + m_frame.right) / 2,
                                       (m_frame.bottom + m_frame.top) / 2}));
      d << "M " << At(geo::PointAt(curve, -reach)) << " L " << At(geo::PointAt(curve, reach));
    } else if (const std::optional<geo::Circle> circle = WholeCircle(curve)) {
      m_out << "<circle class=\"" << cls << "\" data-id=\"" << id << "\"" << look << " cx=\""
            << Num(circle->c.x) << "\" cy=\"" << Num(-circle->c.y) << "\" r=\"" << Num(circle->r)
            << "\"/>\n";
      return;
    } else {
      d << PathData(curve);
    }
    Path(cls, id, d.str(), look);
  }
  void Path(const std::string& cls, int id, const std::string& d, const std::string& look) {
    m_out << "<path class=\"" << cls << "\" data-id=\"" << id << "\"" << look << " d=\"" << d
          << "\"/>\n";
  }

  static std::optional<geo::Circle> WholeCircle(const geo::Curve& curve) {
    if (auto* circle = std::get_if<geo::Circle>(&curve)) return *circle;
    if (auto* arc = std::get_if<geo::Arc>(&curve); arc && geo::Sweep(*arc) >= 360)
      return geo::Circle{arc->c, arc->r};
    return std::nullopt;
  }

  // Path data of a bounded curve: segments as they are, arcs as cubic Bezier pieces of at most
  // 22.5 degrees (a renderer may draw an SVG arc as a few chords), other curves as fine
  // polylines; a closed curve is closed.
  static std::string PathData(const geo::Curve& curve) {
    std::ostringstream d;
    d << "M " << At(geo::PointAt(curve, geo::ParamMin(curve)));
    AppendPath(curve, d);
    if (geo::IsClosed(curve)) d << " Z";
    return d.str();
  }

  // A region's loops filled in a colour (0xBBGGRR), holes left by the even-odd rule.
  void Filled(const std::vector<geo::Curve>& loops, uint32_t color, const std::string& cls, int id,
              double opacity) {
    char fill[8];
    std::snprintf(fill, sizeof fill, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    std::string d;
    for (const geo::Curve& loop : loops) {
      std::string piece = PathData(loop);
      if (piece.size() < 2 || piece.compare(piece.size() - 2, 2, " Z") != 0) piece += " Z";
      d += (d.empty() ? "" : " ") + piece;
    }
    Path(cls, id, d,
         std::string(" fill=\"") + fill + "\" fill-rule=\"evenodd\" stroke=\"none\"" +
             Opacity(opacity));
  }

  void Cross(geo::Pt p, const std::string& cls, int id, const std::string& look) {
    const double d = m_mark;
    Curve(geo::Segment{{p.x - d, p.y}, {p.x + d, p.y}}, cls, id, look);
    Curve(geo::Segment{{p.x, p.y - d}, {p.x, p.y + d}}, cls, id, look);
  }
  void Square(geo::Pt p, const std::string& cls, int id, const std::string& look) {
    const double d = m_mark;
    m_out << "<rect class=\"" << cls << "\" data-id=\"" << id << "\"" << look << " x=\""
          << Num(p.x - d) << "\" y=\"" << Num(-(p.y + d)) << "\" width=\"" << Num(2 * d)
          << "\" height=\"" << Num(2 * d) << "\"/>\n";
  }
  // A closed polygon filled in a colour.
  void Polygon(const std::vector<geo::Pt>& corners, const std::string& cls, int id,
               const std::string& fill, double opacity) {
    std::string d;
    for (size_t i = 0; i < corners.size(); ++i) d += (i ? " L " : "M ") + At(corners[i]);
    Path(cls, id, d + " Z", " fill=\"" + fill + "\" stroke=\"none\"" + Opacity(opacity));
  }

  // A text line from its own frame, y downwards, to the picture, one text element a run at its
  // measured start: ImageMagick's renderer misplaces a span after another under a turn. The turn
  // is written as two reflections: that renderer turns every turning matrix the other way, and
  // renderers agree on reflections.
  void Text(const PlacedLine& placed, double opacity) {
    const Placement& at = placed.at;
    const double rad = at.angle * std::numbers::pi / 180, sign = at.mirror ? -1 : 1;
    const double c = std::cos(rad) * at.scale, s = std::sin(rad) * at.scale;
    const std::string transform = "matrix(" + Num(c) + ' ' + Num(-s) + ' ' + Num(-s) + ' ' +
                                  Num(-c) + ' ' + Num(at.x) + ' ' + Num(-at.y) + ") scale(" +
                                  Num(sign) + " -1)";
    double pen = placed.start;
    for (const ItemValue& item : placed.line.items) {
      const std::string kind = RunClass(item, placed.annotationItems);
      m_out << "<text class=\"" << placed.cls << (kind.empty() ? "" : " " + kind) << "\" data-id=\""
            << placed.id << "\" transform=\"" << transform << "\" x=\"" << Num(pen) << "\" y=\""
            << Num(-placed.baseline) << "\"" << Font(item, placed.annotationItems)
            << " xml:space=\"preserve\"" << Opacity(opacity) << ">" << Escape(item.text)
            << "</text>\n";
      pen += MeasureRun(item.text, StyleOf(item.font)).advance;
    }
  }

  std::string Body() const { return m_out.str(); }

 private:
  // The font and colour of a run, and what kind of item it is.
  static std::string Font(const ItemValue& item, bool annotationItems) {
    // DejaVu's em is its capital height over 0.729.
    std::string out =
        " font-family=\"DejaVu Sans\" font-size=\"" + Num(item.font.height / 0.729) + "\"";
    if (item.font.bold) out += " font-weight=\"bold\"";
    if (item.font.italic) out += " font-style=\"oblique\"";
    const int kind = item.kind;
    const bool hyperlink = annotationItems && (kind == 25 || kind == 8192);
    const bool special =
        annotationItems && ((kind >= 1 && kind <= 9) || (kind >= 16 && kind <= 21));
    if (item.font.underline || hyperlink) out += " text-decoration=\"underline\"";
    if (item.font.widthFactor != 1)
      out += " textLength=\"" + Num(MeasureRun(item.text, StyleOf(item.font)).advance) +
             "\" lengthAdjust=\"spacingAndGlyphs\"";
    return out + " fill=\"" +
           (hyperlink ? "#0000ff"
            : special ? "#0060c0"
                      : "black") +
           "\" stroke=\"none\"";
  }
  // The class that tells a run's kind of item apart; empty for a plain one.
  static std::string RunClass(const ItemValue& item, bool annotationItems) {
    const int kind = item.kind;
    if (!annotationItems) return kind != zvapi::zvTItString ? "item" + std::to_string(kind) : "";
    if (kind == 25 || kind == 8192) return "hyperlink";
    if ((kind >= 1 && kind <= 9) || (kind >= 16 && kind <= 21)) return "special";
    return "";
  }

  static void AppendPath(const geo::Curve& curve, std::ostringstream& d) {
    if (auto* seg = std::get_if<geo::Segment>(&curve)) {
      d << " L " << At(seg->b);
    } else if (auto* chain = std::get_if<geo::Chain>(&curve)) {
      for (const geo::Piece& piece : chain->parts) AppendPath(geo::CurveOf(piece), d);
    } else if (auto* arc = std::get_if<geo::Arc>(&curve)) {
      AppendArc(*arc, d);
    } else if (auto* circle = std::get_if<geo::Circle>(&curve)) {
      AppendArc(geo::Arc{circle->c, circle->r, 0, 0, false}, d);
    } else {
      const double lo = geo::ParamMin(curve), hi = geo::ParamMax(curve);
      const int steps = 96;
      for (int i = 1; i <= steps; ++i)
        d << " L " << At(geo::PointAt(curve, lo + (hi - lo) * i / steps));
    }
  }
  static void AppendArc(const geo::Arc& arc, std::ostringstream& d) {
    const double sweep = geo::Sweep(arc);
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / 22.5 - 1e-9)));
    const double step = (arc.clockwise ? -sweep : sweep) / pieces * std::numbers::pi / 180;
    // The control points' distance along the tangents, for a piece of the step's turn.
    const double k = 4.0 / 3 * std::tan(step / 4) * arc.r;
    double t = arc.a1 * std::numbers::pi / 180;
    for (int i = 0; i < pieces; ++i) {
      const double u = t + step;
      const geo::Pt p0{arc.c.x + arc.r * std::cos(t), arc.c.y + arc.r * std::sin(t)};
      const geo::Pt p3{arc.c.x + arc.r * std::cos(u), arc.c.y + arc.r * std::sin(u)};
      d << " C " << At({p0.x - k * std::sin(t), p0.y + k * std::cos(t)}) << ' '
        << At({p3.x + k * std::sin(u), p3.y - k * std::cos(u)}) << ' ' << At(p3);
      t = u;
    }
  }

  geo::Box m_frame;
  double m_unit = 1, m_mark = 1;
  std::ostringstream m_out;
};

// 0 for an object the host does not show (its view or its layer hidden, or those of a macro
// object that holds it), the faint opacity on a background layer, else 1.
double Visibility(const Drawing& drawing, const DrawingItem& item) {
  double opacity = 1;
  for (const DrawingItem* at = &item; at;) {
    ViewObject* view = drawing.FindView(at->place.view);
    if (view && !view->visible) return 0;
    if (LayerObject* layer = view ? view->FindLayer(at->shownLayer) : nullptr) {
      if (!layer->visible) return 0;
      if (layer->background) opacity = kBackgroundOpacity;
    }
    at = at->place.macro ? drawing.Find(at->place.macro) : nullptr;
  }
  return opacity;
}

// The captions as text lines under the box, which grows to hold them.
std::vector<PlacedLine> Captions(geo::Box& box, const std::vector<std::wstring>& captions) {
  std::vector<PlacedLine> out;
  double y = box.bottom;
  for (const std::wstring& caption : captions) {
    y -= kCaptionStep;
    FontValues font;
    font.height = kCaptionHeight;
    for (const LineValue& line : FromPlain(caption, font)) {
      PlacedLine placed = LineAt(line, {box.left, y}, 0, zvapi::zvAlLeft, 0, "caption");
      box.Add(InkBox(placed));
      out.push_back(std::move(placed));
    }
  }
  if (!captions.empty()) box.bottom = std::min(box.bottom, y - kCaptionStep / 2);
  return out;
}

std::string Wrap(geo::Box box, const std::string& body, const std::vector<PlacedLine>& captions) {
  const double width = box.right - box.left, height = box.top - box.bottom;
  SvgWriter texts(box);
  for (const PlacedLine& caption : captions) texts.Text(caption, 1);
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << Num(box.left) << ' '
      << Num(-box.top) << ' ' << Num(width) << ' ' << Num(height) << "\" width=\""
      << Num(kPictureWidth) << "\" height=\"" << Num(kPictureWidth * height / width) << "\">\n"
      << "<rect x=\"" << Num(box.left) << "\" y=\"" << Num(-box.top) << "\" width=\"" << Num(width)
      << "\" height=\"" << Num(height) << "\" fill=\"white\" stroke=\"none\"/>\n"
      << body << texts.Body() << "</svg>\n";
  return svg.str();
}

}  // namespace

std::string CaptionsSvg(const std::vector<std::wstring>& captions) {
  geo::Box box{0, 0, 100, 0, false};
  const std::vector<PlacedLine> lines = Captions(box, captions);
  return Wrap(box, "", lines);
}

std::string DrawingSvg(const Drawing& drawing, const std::vector<std::wstring>& captions) {
  struct Shown {
    DrawingItem* item;
    Placement frame;
    double opacity;
    Extras extras;
  };
  std::vector<Shown> shown;
  geo::Box box;
  for (DrawingItem* item : drawing.Items()) {
    double opacity = Visibility(drawing, *item);
    if (opacity == 0) continue;
    if (drawing.IsTemporary(*item)) opacity *= kTemporaryOpacity;
    const Placement frame = drawing.FrameOf(*item);
    Extras extras = ExtrasOf(*item, frame);
    box.Add(drawing.SheetBox(*item));
    for (const PlacedLine& text : extras.texts) box.Add(InkBox(text));
    if (extras.dimension)
      for (const geo::Segment& line : extras.dimension->lines) box.Add(geo::BoundingBox(line));
    shown.push_back({item, frame, opacity, std::move(extras)});
  }
  if (box.empty) box = {0, 0, 100, 100, false};
  const double margin = std::max(std::max(box.right - box.left, box.top - box.bottom) * 0.05, 1.0);
  box.left -= margin;
  box.bottom -= margin;
  box.right += margin;
  box.top += margin;
  const std::vector<PlacedLine> captionLines = Captions(box, captions);

  SvgWriter body(box);
  for (const Shown& s : shown) {
    DrawingItem* item = s.item;
    const Placement& frame = s.frame;
    const int id = item->id;
    const std::string kind = std::string(item->KindName()) + ' ';
    const std::string temporary = drawing.IsTemporary(*item) ? " temporary" : "";
    const std::string cls =
        kind +
        (item->Kind() == zvapi::zvDrAxisLine || item->Kind() == zvapi::zvDrCentreMarker
             ? "axial"
             : StyleClass(item->shownStyle)) +
        temporary;
    const std::string look = body.Stroke(ItemLook(*item), s.opacity);
    // A fill is its region in its colour, a hatch its lines; their boundaries draw themselves.
    if (auto* fill = dynamic_cast<const FillObject*>(item)) {
      std::vector<geo::Curve> loops;
      for (const geo::Curve& loop : fill->shownLoops) loops.push_back(geo::Apply(frame, loop));
      body.Filled(loops, fill->shown.color, cls, id, s.opacity);
      continue;
    }
    if (auto* hatch = dynamic_cast<const HatchObject*>(item)) {
      for (const geo::Segment& line : hatch->HatchLines())
        body.Curve(geo::Apply(frame, geo::Curve(line)), cls, id, look);
      continue;
    }
    // An insertion draws its fragment's curves each in its own line style.
    if (auto* insertion = dynamic_cast<const InsertionObject*>(item)) {
      for (const StyledCurve& c : insertion->ShownDrawing())
        body.Curve(geo::Apply(frame, c.curve), kind + StyleClass(c.style) + temporary, id,
                   body.Stroke(StyleLook(c.style), s.opacity));
      continue;
    }
    if (auto* text = dynamic_cast<const DrawingTextObject*>(item)) {
      const geo::Box local = text->LocalBox();
      if (!text->shown.transparent && !local.empty) {
        const Placement at = geo::Compose(
            frame, Placement{text->shown.x, text->shown.y, text->shown.angle, 1, false});
        body.Polygon(
            {geo::Apply(at, {local.left, local.bottom}),
             geo::Apply(at, {local.right, local.bottom}), geo::Apply(at, {local.right, local.top}),
             geo::Apply(at, {local.left, local.top})},
            "textback", id, "white", s.opacity);
      }
      for (const PlacedLine& line : DrawingTextLines(*text, frame)) body.Text(line, s.opacity);
      continue;
    }
    if (const std::optional<DimensionShape>& dimension = s.extras.dimension) {
      const std::string thin = body.Stroke(kThin, s.opacity);
      for (const geo::Segment& line : dimension->lines) body.Curve(line, cls, id, thin);
      for (const auto& arrow : dimension->arrows)
        body.Polygon({arrow.begin(), arrow.end()}, kind + "arrow", id, "black", s.opacity);
    } else {
      for (const geo::Curve& curve : item->ShownCurves())
        body.Curve(geo::Apply(frame, curve), cls, id, look);
      for (geo::Pt p : item->ShownPoints()) {
        if (item->Kind() == zvapi::zvDrMacro)
          body.Square(geo::Apply(frame, p), cls, id, look);
        else
          body.Cross(geo::Apply(frame, p), cls, id, look);
      }
    }
    for (const PlacedLine& text : s.extras.texts) body.Text(text, s.opacity);
  }
  return Wrap(box, body.Body(), captionLines);
}

}  // namespace host
