// The texts and annotations the find panel searches and the parts of a document as a whole, made
// and changed from outside: annotations of a drawing, sheets and stamps, technical requirements,
// the roughness sign, specification descriptions and objects, text-document lines, read-only
// documents, view and layer states, and the host's searches stalled for tests. Each call works on
// the active document and sets error (leaving the document as it was) when the request does not
// fit it.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/annotations.h"
#include "host/driver/driver.h"
#include "host/specifications.h"

namespace host {

struct AnnotationSpec {
  AnnotationKind::Family family = AnnotationKind::sign;
  int code = 0;
  std::vector<double> points;
  // Slot and markup.
  std::vector<std::pair<int, std::wstring>> slots;
  std::optional<std::wstring> string;
  // Tables and tolerance frames: size and cells (row, column, markup).
  int rows = 0, columns = 0;
  std::vector<std::tuple<int, int, std::wstring>> cells;
  std::optional<int> api;
  bool noParams = false, noUnit = false;
  // A line dimension's third point, orientation, nominal value (shown instead of the measured
  // length) and arrow position.
  std::optional<std::pair<double, double>> third;
  std::optional<int> orientation, arrow;
  std::optional<double> value;
  // Any dimension made without its texts.
  bool noText = false;
  int style = 1, layer = -1;
  // The macro object that holds it; 0 for none.
  int macro = 0;
};
// The new object's id; 0 with error set.
int AddAnnotation(Driver& driver, const AnnotationSpec& spec, std::string& error);

bool SetReadOnly(Driver& driver, int doc, bool on);
// From its next call on, the host's text search (or line search) answers as it answered that call.
void StallSearch(bool lineSearch, bool on);

int AddSheet(Driver& driver, std::string& error);
// Takes the last layout sheet of the active document away.
bool RemoveSheet(Driver& driver, std::string& error);
bool SetStampCell(Driver& driver, int sheet, int cell, const std::wstring& markup,
                  std::string& error);
bool SetTechnicalRequirements(Driver& driver, const std::wstring& markup, std::string& error);
bool SetSpecRough(Driver& driver, const std::wstring& text, std::string& error);
int AddSpecDescription(Driver& driver, std::string& error);

struct SpecObjectSpec {
  bool base = false;
  std::vector<std::wstring> columns;
  bool linked = false;
  // The base object a comment belongs to, the drawing object it is the specification side of.
  int of = 0, on = 0;
  // The section (of the last description's style) whose column styles the columns take, the
  // additional columns, and the counts by execution index.
  std::wstring section;
  std::vector<std::wstring> extra;
  std::vector<std::pair<int, double>> counts;
};
int AddSpecObject(Driver& driver, const SpecObjectSpec& spec, std::string& error);
// A new description of the active document in a style library and style number, made current.
int AddSpecDescription(Driver& driver, const std::wstring& library, int style, std::string& error);
// A section style in the last description's style: its number from 1.
int AddSpecSection(Driver& driver, const std::wstring& name, std::string& error);
// A column style of the last section, main or additional: its position among the section's
// columns (main first), or -1.
int AddSpecColumn(Driver& driver, bool main, const ColumnStyleValue& style, std::string& error);

struct TextLineSpec {
  int kind = zvapi::zvTextLinePlain;
  std::wstring markup;
  int rows = 0, columns = 0;
  std::vector<std::tuple<int, int, std::wstring>> cells;
};
int AddTextLine(Driver& driver, const TextLineSpec& spec, std::string& error);

// state: hidden, visible or current.
bool SetViewState(Driver& driver, int view, const std::string& state, std::string& error);
// state: hidden, visible or background; view -1 for the current view.
bool SetLayerState(Driver& driver, int layer, const std::string& state, int view,
                   std::string& error);

// The parts of the active document as a whole, after its objects in a dump: one line a sheet's
// stamp, the requirements, the roughness sign, each specification object, each text line.
void DumpDocumentParts(Document& doc, std::vector<JsonObject>& out);
// The same as captions of its picture.
std::vector<std::wstring> DocumentPartsCaptions(Document& doc);

}  // namespace host
