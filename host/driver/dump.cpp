#include "host/driver/dump.h"

#include "host/annotations.h"
#include "host/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "host/fonts.h"
#include "host/insertions.h"
#include "host/texts.h"

namespace host {

std::vector<JsonObject> DumpDrawing(const Drawing& drawing) {
  std::vector<JsonObject> lines;
  for (DrawingItem* item : drawing.Items()) {
    JsonObject line;
    line.Set("id", item->id).Set("type", item->KindName()).Set("view", item->place.view);
    line.Set("layer", item->shownLayer).Set("style", item->shownStyle);
    item->WriteShown(line);
    if (const geo::Box box = drawing.SheetBox(*item); !box.empty) {
      line.Set("box", Raw{"[" + DumpNumber(box.left).json + "," + DumpNumber(box.bottom).json +
                          "," + DumpNumber(box.right).json + "," + DumpNumber(box.top).json + "]"});
    }
    if (item->Kind() == zvapi::zvDrMacro) {
      if (const std::string storage = drawing.storages->ToJson(item->id); !storage.empty())
        line.Set("storage", Raw{storage});
      if (const std::string values = drawing.properties->ValuesJson(item->id); !values.empty())
        line.Set("properties", Raw{values});
    }
    if (item->place.macro) line.Set("macro", item->place.macro);
    if (item->group) line.Set("group", item->group);
    if (drawing.IsTemporary(*item)) line.Set("temporary", true);
    if (item->HasPending()) line.Set("pending", true);
    if (!item->updates) line.Set("updated", false);
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

std::string Num(double v) {
  // A picture holds no inf or NaN: a value that overflowed is drawn at 0 rather than break it.
  if (!std::isfinite(v) || std::abs(v) < 5e-10) v = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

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

class SvgWriter {
 public:
  explicit SvgWriter(const geo::Box& frame) : m_frame(frame) {
    m_mark = std::max(std::hypot(frame.right - frame.left, frame.top - frame.bottom) / 150, 1e-3);
  }
  void Curve(const geo::Curve& curve, const std::string& cls, int id) {
    const std::string head =
        "<path class=\"" + cls + "\" data-id=\"" + std::to_string(id) + "\" d=\"";
    if (auto* line = std::get_if<geo::Line>(&curve)) {
      // An infinite line across the picture.
      const double reach =
          2 * (std::hypot(m_frame.right - m_frame.left, m_frame.top - m_frame.bottom) +
               geo::Distance(line->p, {(m_frame.left + m_frame.right) / 2,
                                       (m_frame.bottom + m_frame.top) / 2}));
      const geo::Pt a = geo::PointAt(curve, -reach), b = geo::PointAt(curve, reach);
      m_out << head << "M " << Num(a.x) << ' ' << Num(a.y) << " L " << Num(b.x) << ' ' << Num(b.y)
            << "\"/>\n";
    } else if (auto* circle = std::get_if<geo::Circle>(&curve)) {
      Circle(circle->c, circle->r, cls, id);
    } else if (auto* arc = std::get_if<geo::Arc>(&curve); arc && geo::Sweep(*arc) >= 360) {
      Circle(arc->c, arc->r, cls, id);
    } else {
      m_out << head << PathData(curve) << "\"/>\n";
    }
  }
  // A region's loops filled in a colour (0xBBGGRR), holes left by the even-odd rule.
  void Filled(const std::vector<geo::Curve>& loops, uint32_t color, const std::string& cls,
              int id) {
    char fill[8];
    std::snprintf(fill, sizeof fill, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    m_out << "<path class=\"" << cls << "\" data-id=\"" << id << "\" style=\"fill: " << fill
          << "; fill-rule: evenodd; stroke: none\" d=\"";
    for (const geo::Curve& loop : loops) m_out << PathData(loop) << " Z ";
    m_out << "\"/>\n";
  }
  // Path data of a bounded curve: lines and arcs as they are, other curves as fine polylines.
  static std::string PathData(const geo::Curve& curve) {
    std::ostringstream d;
    const geo::Pt start = geo::PointAt(curve, geo::ParamMin(curve));
    d << "M " << Num(start.x) << ' ' << Num(start.y);
    AppendPath(curve, d);
    return d.str();
  }
  static void AppendPath(const geo::Curve& curve, std::ostringstream& d) {
    if (auto* seg = std::get_if<geo::Segment>(&curve)) {
      d << " L " << Num(seg->b.x) << ' ' << Num(seg->b.y);
    } else if (auto* chain = std::get_if<geo::Chain>(&curve)) {
      for (const geo::Piece& piece : chain->parts) AppendPath(geo::CurveOf(piece), d);
    } else if (auto* arc = std::get_if<geo::Arc>(&curve)) {
      const double sweep = geo::Sweep(*arc);
      // A whole turn as two halves: one SVG arc cannot end where it starts.
      if (sweep >= 360) {
        const geo::Pt half = geo::PointAt(curve, 180);
        AppendArc(arc->r, false, arc->clockwise, half, d);
        AppendArc(arc->r, false, arc->clockwise, geo::ArcEnd(*arc), d);
      } else {
        AppendArc(arc->r, sweep > 180, arc->clockwise, geo::ArcEnd(*arc), d);
      }
    } else if (auto* circle = std::get_if<geo::Circle>(&curve)) {
      AppendPath(geo::Arc{circle->c, circle->r, 0, 0, false}, d);
    } else {
      const double lo = geo::ParamMin(curve), hi = geo::ParamMax(curve);
      const int steps = 96;
      for (int i = 1; i <= steps; ++i) {
        const geo::Pt p = geo::PointAt(curve, lo + (hi - lo) * i / steps);
        d << " L " << Num(p.x) << ' ' << Num(p.y);
      }
    }
  }
  static void AppendArc(double r, bool large, bool clockwise, geo::Pt to, std::ostringstream& d) {
    d << " A " << Num(r) << ' ' << Num(r) << " 0 " << (large ? 1 : 0) << ' ' << (clockwise ? 0 : 1)
      << ' ' << Num(to.x) << ' ' << Num(to.y);
  }
  void Circle(geo::Pt c, double r, const std::string& cls, int id) {
    m_out << "<circle class=\"" << cls << "\" data-id=\"" << id << "\" cx=\"" << Num(c.x)
          << "\" cy=\"" << Num(c.y) << "\" r=\"" << Num(r) << "\"/>\n";
  }
  void Cross(geo::Pt p, const std::string& cls, int id) {
    const double d = m_mark;
    Curve(geo::Segment{{p.x - d, p.y}, {p.x + d, p.y}}, cls, id);
    Curve(geo::Segment{{p.x, p.y - d}, {p.x, p.y + d}}, cls, id);
  }
  void Square(geo::Pt p, const std::string& cls, int id) {
    const double d = m_mark;
    m_out << "<rect class=\"" << cls << "\" data-id=\"" << id << "\" x=\"" << Num(p.x - d)
          << "\" y=\"" << Num(p.y - d) << "\" width=\"" << Num(2 * d) << "\" height=\""
          << Num(2 * d) << "\"/>\n";
  }
  void Append(const std::string& svg) { m_out << svg; }
  std::string Text() const { return m_out.str(); }
  void Raw(const std::string& svg) { m_out << svg; }

 private:
  geo::Box m_frame;
  double m_mark;
  std::ostringstream m_out;
};

}  // namespace

namespace {

std::string SvgEscape(const std::wstring& text) {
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

}  // namespace

// The SVG of a shown text, placed by the frame of its view and macro objects.
std::string TextSvg(const DrawingTextObject& text, const Placement& frame) {
  const TextGeometry& shown = text.shown;
  // The text's own frame on the sheet: its anchor and angle through the view and macro objects.
  const Placement at = geo::Compose(frame, Placement{shown.x, shown.y, shown.angle, 1, false});
  // The picture's group flips y; the text's own transform flips it back, so it is never mirrored.
  const double sign = at.mirror ? -1 : 1;
  std::ostringstream out;
  out << "<g class=\"text\" data-id=\"" << text.id << "\" transform=\"translate(" << Num(at.x)
      << ' ' << Num(at.y) << ") rotate(" << Num(at.angle) << ") scale(" << Num(at.scale * sign)
      << ' ' << Num(-at.scale) << ")\">\n";
  const geo::Box box = text.LocalBox();
  if (!shown.transparent && !box.empty)
    out << "<rect class=\"textback\" x=\"" << Num(box.left) << "\" y=\"" << Num(-box.top)
        << "\" width=\"" << Num(box.right - box.left) << "\" height=\"" << Num(box.top - box.bottom)
        << "\"/>\n";
  const char* anchor = shown.allocation == zvapi::zvAlCentre  ? "middle"
                       : shown.allocation == zvapi::zvAlRight ? "end"
                                                              : "start";
  double baseline = 0, lastHeight = FontValues{}.height;
  for (size_t l = 0; l < shown.text.size(); ++l) {
    const LineValue& line = shown.text[l];
    double lineHeight = 0;
    for (const ItemValue& item : line.items) lineHeight = std::max(lineHeight, item.font.height);
    if (lineHeight <= 0) lineHeight = lastHeight;
    if (l) baseline -= LineHeight(lineHeight);
    lastHeight = lineHeight;
    out << "<text x=\"0\" y=\"" << Num(-baseline) << "\" text-anchor=\"" << anchor << "\">";
    for (const ItemValue& item : line.items) {
      // DejaVu's em is its capital height over 0.729.
      const double em = item.font.height / 0.729;
      out << "<tspan font-family=\"DejaVu Sans\" font-size=\"" << Num(em) << "\"";
      if (item.font.bold) out << " font-weight=\"bold\"";
      if (item.font.italic) out << " font-style=\"oblique\"";
      if (item.font.underline) out << " text-decoration=\"underline\"";
      if (item.font.widthFactor != 1)
        out << " textLength=\""
            << Num(MeasureRun(item.text, {item.font.height, item.font.widthFactor, item.font.bold,
                                          item.font.italic})
                       .advance)
            << "\" lengthAdjust=\"spacingAndGlyphs\"";
      if (item.kind != zvapi::zvTItString)
        out << " class=\"item" << static_cast<int>(item.kind) << "\"";
      out << ">" << SvgEscape(item.text) << "</tspan>";
    }
    out << "</text>\n";
  }
  out << "</g>\n";
  return out.str();
}

namespace {
constexpr double kCaptionHeight = 4, kCaptionStep = 6;
constexpr double kNoteHeight = 3.5, kNoteStep = 5;

// One text line of items, special items and hyperlinks told apart by class; y grows downwards.
std::string TextLineSvg(const LineValue& line, geo::Pt at, int id) {
  // Turned upright again inside the picture's mirrored group.
  std::string out = "<text class=\"annotation\" data-id=\"" + std::to_string(id) +
                    "\" transform=\"scale(1,-1)\" x=\"" + Num(at.x) + "\" y=\"" + Num(-at.y) +
                    "\" font-size=\"" + Num(kNoteHeight) + "\">";
  for (const ItemValue& item : line.items) {
    const int kind = item.kind;
    const char* cls = kind == 25 || kind == 8192 ? "hyperlink"
                      : (kind >= 1 && kind <= 9) || (kind >= 16 && kind <= 21) ? "special"
                                                                                : "item";
    out += std::string("<tspan class=\"") + cls + "\">" + SvgEscape(item.text) + "</tspan>";
  }
  return out + "</text>\n";
}

// The shown texts of an annotation below its anchor, slot by slot; a table's in its cells.
std::string AnnotationTextsSvg(const AnnotationBase& annotation, const Placement& frame, int id) {
  const std::vector<double>& p = annotation.ShownCoordinates();
  const geo::Pt anchor = p.size() >= 2 ? geo::Pt{p[0], p[1]} : geo::Pt{0, 0};
  std::string out;
  int row = 0;
  for (const auto& [key, markup] : annotation.shownMarkups) {
    const std::optional<TextValue> text = ParseMarkup(markup);
    if (!text) continue;
    const size_t comma = key.find(',');
    geo::Pt at = anchor;
    if (comma != std::string::npos) {
      at.x += std::stoi(key.substr(comma + 1)) * kCellWidth + 1;
      at.y -= (std::stoi(key.substr(0, comma)) + 1) * kCellHeight - 2;
    }
    for (const LineValue& line : *text) {
      geo::Pt here = at;
      if (comma == std::string::npos) here.y -= ++row * kNoteStep;
      else at.y -= kNoteStep;
      out += TextLineSvg(line, geo::Apply(frame, here), id);
    }
  }
  return out;
}

// The captions as text lines under the box, which grows to hold them.
std::string Captions(geo::Box& box, const std::vector<std::wstring>& captions) {
  if (captions.empty()) return "";
  std::ostringstream out;
  const double left = box.left;
  double y = box.bottom;
  for (const std::wstring& caption : captions) {
    y -= kCaptionStep;
    out << "<text class=\"caption\" x=\"" << Num(left) << "\" y=\"" << Num(-y) << "\" font-size=\""
        << Num(kCaptionHeight) << "\">" << SvgEscape(caption) << "</text>\n";
    box.right = std::max(box.right, left + 0.6 * kCaptionHeight * double(caption.size()));
  }
  box.bottom = y - kCaptionStep / 2;
  return out.str();
}

std::string WrapSvg(geo::Box box, const std::string& body, const std::vector<std::wstring>& captions,
                    bool drawingTexts);
}  // namespace

std::string CaptionsSvg(const std::vector<std::wstring>& captions) {
  return WrapSvg({0, 0, 100, 0, false}, "", captions, false);
}

std::string DrawingSvg(const Drawing& drawing, const std::vector<std::wstring>& captions) {
  geo::Box box;
  for (DrawingItem* item : drawing.Items()) box.Add(drawing.SheetBox(*item));
  if (box.empty) box = {0, 0, 100, 100, false};
  const double margin = std::max(std::max(box.right - box.left, box.top - box.bottom) * 0.05, 1.0);
  box.left -= margin;
  box.bottom -= margin;
  box.right += margin;
  box.top += margin;

  SvgWriter body(box);
  bool anyText = false;
  for (DrawingItem* item : drawing.Items()) {
    const Placement frame = drawing.FrameOf(*item);
    std::string cls = std::string(item->KindName()) + ' ';
    if (item->Kind() == zvapi::zvDrAxisLine || item->Kind() == zvapi::zvDrCentreMarker)
      cls += "axial";
    else
      cls += StyleClass(item->shownStyle);
    if (drawing.IsTemporary(*item)) cls += " temporary";
    // A fill is its region in its colour, a hatch its lines; their boundaries draw themselves.
    if (auto* fill = dynamic_cast<const FillObject*>(item)) {
      std::vector<geo::Curve> loops;
      for (const geo::Curve& loop : fill->shownLoops) loops.push_back(geo::Apply(frame, loop));
      body.Filled(loops, fill->shown.color, cls, item->id);
      continue;
    }
    if (auto* hatch = dynamic_cast<const HatchObject*>(item)) {
      for (const geo::Segment& line : hatch->HatchLines())
        body.Curve(geo::Apply(frame, geo::Curve(line)), cls, item->id);
      continue;
    }
    // An insertion draws its fragment's curves each in its own line style.
    if (auto* insertion = dynamic_cast<const InsertionObject*>(item)) {
      const std::string kind = std::string(item->KindName()) + ' ';
      const std::string temporary = drawing.IsTemporary(*item) ? " temporary" : "";
      for (const StyledCurve& c : insertion->ShownDrawing())
        body.Curve(geo::Apply(frame, c.curve), kind + StyleClass(c.style) + temporary, item->id);
      continue;
    }
    if (auto* text = dynamic_cast<DrawingTextObject*>(item)) {
      body.Append(TextSvg(*text, frame));
      anyText = true;
      continue;
    }
    for (const geo::Curve& curve : item->ShownCurves())
      body.Curve(geo::Apply(frame, curve), cls, item->id);
    if (const AnnotationBase* annotation = AsAnnotation(*item))
      body.Raw(AnnotationTextsSvg(*annotation, frame, item->id));
    for (geo::Pt p : item->ShownPoints()) {
      if (item->Kind() == zvapi::zvDrMacro)
        body.Square(geo::Apply(frame, p), cls, item->id);
      else
        body.Cross(geo::Apply(frame, p), cls, item->id);
    }
  }

  return WrapSvg(box, body.Text(), captions, anyText);
}

namespace {
std::string WrapSvg(geo::Box box, const std::string& body, const std::vector<std::wstring>& captions,
                    bool drawingTexts) {
  const std::string captionText = Captions(box, captions);
  const bool ownTexts = body.find("class=\"annotation\"") != std::string::npos || !captionText.empty();
  const bool anyText = drawingTexts || ownTexts;
  std::ostringstream svg;
  const double width = box.right - box.left, height = box.top - box.bottom;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << Num(box.left) << ' '
      << Num(-box.top) << ' ' << Num(width) << ' ' << Num(height) << "\" width=\"800\" height=\""
      << Num(800 * height / width) << "\">\n"
      << "<style>\n"
      << "path, circle, rect { fill: none; stroke: black; stroke-width: 1.6px;"
         " vector-effect: non-scaling-stroke; }\n"
      << ".thin { stroke-width: 0.7px; }\n"
      << ".axial { stroke: #c00000; stroke-width: 0.7px; stroke-dasharray: 12 3 2 3; }\n"
      << ".dashed { stroke-width: 1px; stroke-dasharray: 6 3; }\n"
      << ".thindashed { stroke-width: 0.7px; stroke-dasharray: 4 3; }\n"
      << ".other { stroke: #0060c0; stroke-width: 1px; }\n"
      << ".point { stroke: #006000; }\n"
      << ".macro { stroke: #808080; stroke-width: 0.7px; }\n"
      << ".temporary { opacity: 0.4; }\n"
      << (anyText ? "text { fill: black; stroke: none; white-space: pre; }\n"
                    ".textback { fill: white; stroke: none; }\n"
                  : "")
      << (!ownTexts
              ? ""
              : ".caption, .annotation { font-family: 'DejaVu Sans'; fill: black; stroke: none; }\n"
                ".special { fill: #0060c0; }\n.hyperlink { fill: #0000ff; text-decoration: underline; }\n")
      << "</style>\n"
      << "<rect x=\"" << Num(box.left) << "\" y=\"" << Num(-box.top) << "\" width=\"" << Num(width)
      << "\" height=\"" << Num(height) << "\" style=\"fill: white; stroke: none\"/>\n"
      << "<g transform=\"scale(1,-1)\">\n"
      << body << "</g>\n" << captionText << "</svg>\n";
  return svg.str();
}
}  // namespace

}  // namespace host
