// The host's own file of a document: a header line naming the document's kind, then one line of
// its dump after another. Of a specification's file the host reads back its sheets with their
// stamps and its sheet box.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
};

// Reads a specification's file. Anything else (another kind's file, a line that is not one of a
// specification's dump lines, a sheet out of turn, a malformed stamp text) is refused with the
// reason, and out is left empty.
bool ParseSpecificationFile(std::string_view text, SpecificationFile& out, std::string& error);

}  // namespace host
