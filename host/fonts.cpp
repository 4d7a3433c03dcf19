/*
 * Measures text runs and line distances from unscaled FreeType metrics, brought to the caller's
 * height by dividing that height by the regular face's capital height. MeasureRun and LineHeight
 * share one Faces object, built on first use, which holds the loaded faces and a cache of glyphs.
 * Without the regular face both fall back to fixed proportions of the height.
 */
#include "host/fonts.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace host {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Regular, bold, oblique, bold oblique.
constexpr std::array<const char*, 4> kFaceFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                   "DejaVuSans-Oblique.ttf",
                                                   "DejaVuSans-BoldOblique.ttf"};

// A glyph in font units.
struct Glyph {
  double advance = 0;
  bool inked = false;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class Faces {
 public:
  Faces() {
    if (FT_Init_FreeType(&m_library) != 0) {
      m_library = nullptr;
      return;
    }
    for (size_t i = 0; i < kFaceFiles.size(); ++i) {
      const std::string path = std::string(kFontDir) + kFaceFiles[i];
      if (FT_New_Face(m_library, path.c_str(), 0, &m_faces[i]) != 0) m_faces[i] = nullptr;
    }
  }
  ~Faces() {
    // Faces go before the library, because FT_Done_FreeType destroys the faces still open in it.
    for (FT_Face face : m_faces)
      if (face) FT_Done_Face(face);
    if (m_library) FT_Done_FreeType(m_library);
  }
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;

  FT_Face Face(const FontStyle& style) const {
    // The sum follows the order of kFaceFiles: bold italic gives 1 + 2 = 3. A styled face that did
    // not load is replaced by the regular one.
    const size_t index = (style.bold ? 1 : 0) + (style.italic ? 2 : 0);
    return m_faces[index] ? m_faces[index] : m_faces[0];
  }
  bool Available() const { return m_faces[0] != nullptr; }

  // Capital height of the regular face in font units.
  double CapHeight() const {
    FT_Face face = m_faces[0];
    if (!face) return 1;
    // The OS/2 table carries a capital height from version 2 on. Without a positive one the top of
    // H is measured, then 0.7 em is taken, since callers divide by the result.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version >= 2 && os2->sCapHeight > 0)
      return os2->sCapHeight;
    const Glyph h = GlyphOf(face, L'H');
    return h.yMax > 0 ? h.yMax : face->units_per_EM * 0.7;
  }
  double LineSpacing() const { return m_faces[0] ? m_faces[0]->height : 1.2; }

  Glyph GlyphOf(FT_Face face, wchar_t c) const {
    // The face is part of the key because the same character measures differently in bold. Failed
    // loads are cached too, as inkless glyphs without advance.
    const auto key = std::make_pair(face, static_cast<uint32_t>(c));
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) return found->second;
    Glyph glyph;
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    // Unscaled metrics stay in font units, so one cache entry serves every text height.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
      glyph.advance = face->glyph->metrics.horiAdvance;
      if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        glyph.inked = box.xMax > box.xMin && box.yMax > box.yMin;
        glyph.xMin = box.xMin;
        glyph.yMin = box.yMin;
        glyph.xMax = box.xMax;
        glyph.yMax = box.yMax;
      }
    }
    m_glyphs.emplace(key, glyph);
    return glyph;
  }

 private:
  FT_Library m_library = nullptr;
  std::array<FT_Face, 4> m_faces{};
  // Mutable because TheFaces hands out a const object whose lookups still fill the cache.
  mutable std::map<std::pair<FT_Face, uint32_t>, Glyph> m_glyphs;
};

const Faces& TheFaces() {
  static const Faces faces;
  return faces;
}

}  // namespace

bool FontsAvailable() { return TheFaces().Available(); }

double LineHeight(double height) {
  const Faces& faces = TheFaces();
  if (!faces.Available()) return height * 1.6;
  // With a line spacing of 2400 and a capital height of 1500 font units, height 5 gives 2400 * 5 /
  // 1500 = 8.
  return faces.LineSpacing() * height / faces.CapHeight();
}

RunMetrics MeasureRun(const std::wstring& text, const FontStyle& style) {
  RunMetrics run;
  const Faces& faces = TheFaces();
  if (!faces.Available()) {
    run.advance = 0.6 * style.height * style.widthFactor * static_cast<double>(text.size());
    return run;
  }
  FT_Face face = faces.Face(style);
  const double scale = style.height / faces.CapHeight();
  const double xScale = scale * style.widthFactor;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    // A surrogate pair that reached a wide string is one character.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    }
    const Glyph g = faces.GlyphOf(face, c);
    if (g.inked) {
      // The ink box is placed from the pen position before this glyph's advance is added. The
      // width factor stretches x only.
      const double l = run.advance + g.xMin * xScale, r = run.advance + g.xMax * xScale;
      const double b = g.yMin * scale, t = g.yMax * scale;
      // The first inked glyph sets the box outright; merging it with the initial zeros would pull
      // the box to the origin.
      if (!run.inked) {
        run.left = l, run.right = r, run.bottom = b, run.top = t;
        run.inked = true;
      } else {
        run.left = std::min(run.left, l);
        run.right = std::max(run.right, r);
        run.bottom = std::min(run.bottom, b);
        run.top = std::max(run.top, t);
      }
    }
    run.advance += g.advance * xScale;
  }
  return run;
}

}  // namespace host
