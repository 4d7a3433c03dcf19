// The host's own file of a document: a header line naming the document's kind, then one line of
// its dump after another. Of a specification's file the host reads back its sheets with their
// stamps, its sheet box, and its descriptions with their styles and objects.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/specifications.h"
#include "host/texts.h"
#include "zvapi/enums.h"

namespace host {

inline constexpr int kDocumentFileMaxSheets = 1000;
inline constexpr size_t kDocumentFileMaxBytes = size_t(16) << 20;

// The header line of a document of a kind, without its line end.
std::string DocumentFileHeader(zvapi::zvDocumentTypeEnum kind);

struct SpecificationFile {
  // Left, bottom, right, top of every sheet.
  std::array<double, 4> box{0, 0, 210, 297};
  // The stamp cells of each sheet, sheet 1 first; never fewer than one sheet.
  std::vector<std::map<int, TextValue>> sheets;

  struct Section {
    std::wstring name;
    std::vector<ColumnStyleValue> main, extra;
  };
  struct Description {
    std::wstring library;
    int style = 0;
    bool current = false;
    std::vector<Section> sections;
  };
  // A base or comment object as its description shows it: description from 1, its section (one
  // of that description's, or none), and the base object (an earlier one) a comment is under.
  struct SpecObject {
    int description = 0;
    bool base = false;
    std::vector<TextValue> columns, extra;
    std::wstring section;
    std::vector<std::pair<int, double>> counts;
    bool linked = false;
    int of = 0;
  };
  std::vector<Description> descriptions;
  std::vector<SpecObject> objects;
};

// Reads a specification's file. Anything else (another kind's file, a line that is not one of a
// specification's dump lines, a sheet, description or object out of turn, a malformed text, an
// object of no description or section there is) is refused with the reason, and out is left
// empty.
bool ParseSpecificationFile(std::string_view text, SpecificationFile& out, std::string& error);

}  // namespace host
