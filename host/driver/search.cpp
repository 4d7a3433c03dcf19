/*
 * Builds and changes what a document holds beside its geometry, from annotations and sheets to
 * specification data and text lines, and reports those parts as dump lines and captions. Functions
 * that take markup parse it before they change the document, so a refusal only writes error and
 * returns a failure value. Specification styles are built in order: a description, then a section
 * in the last description, then columns in its last section. The two reporting functions at the
 * end share the tests that decide whether sheets, requirements and the roughness sign are worth
 * showing.
 */
#include "host/driver/search.h"

#include <cmath>

#include <algorithm>

#include "host/specifications.h"
#include "host/text_search.h"

namespace host {

namespace {

// The ranges have gaps: kind 12, for instance, lies between them, and one such item makes Parse
// refuse the whole markup.
bool KnownItemKind(int kind) {
  return (kind >= 0 && kind <= 9) || (kind >= 16 && kind <= 25) || kind == 8192 || kind == 8215;
}

// Markup whose items are all of kinds the host knows.
std::optional<TextValue> Parse(const std::wstring& markup, std::string& error) {
  std::optional<TextValue> value = ParseMarkup(markup);
  // Starts from whether the markup parsed at all, so a syntax failure and an unknown item kind end
  // in the same refusal below.
  bool known = value.has_value();
  if (value)
    for (const LineValue& line : *value)
      for (const ItemValue& item : line.items) known = known && KnownItemKind(item.kind);
  if (!known) {
    error = "malformed markup: " + Utf8(markup);
    return std::nullopt;
  }
  return value;
}

Document* Active(Driver& driver, std::string& error) {
  Document* doc = driver.host().ActiveDocument();
  if (!doc) error = "no active document";
  return doc;
}

}  // namespace

int AddAnnotation(Driver& driver, const AnnotationSpec& spec, std::string& error) {
  Document2D* doc = driver.Doc2D();
  if (!doc) {
    error = "no active drawing";
    return 0;
  }
  const AnnotationKind* kind = FindAnnotationKind(spec.family, spec.code);
  if (!kind) {
    error = "no such type: " + std::to_string(spec.code);
    return 0;
  }
  const bool isTable =
      kind->family == AnnotationKind::table || kind->family == AnnotationKind::tolerance;
  // A field the type has no use for is refused rather than dropped, so the caller learns of the
  // mismatch. A typed value on a table fails here, and so does an infinite or NaN value on a
  // dimension, which would otherwise reach SetNominalValue.
  if ((spec.string && !kind->string) || (!isTable && !spec.cells.empty()) ||
      (spec.api && spec.code != zvapi::zvDrRemoteElement && spec.code != zvapi::zvDrUnitMarking) ||
      (spec.noParams && spec.code != zvapi::zvDrRough) ||
      (spec.noUnit && spec.code != zvapi::zvDrRemoteElement &&
       spec.code != zvapi::zvDrUnitMarking) ||
      ((spec.value || spec.noText) && kind->family != AnnotationKind::dimension) ||
      (spec.value && !std::isfinite(*spec.value))) {
    error = "that does not fit type " + std::to_string(spec.code);
    return 0;
  }
  // These test whether a word was given, not its value: an orientation of 0 for another type is
  // still refused.
  const bool lineDimensionWords = spec.third || spec.orientation || spec.arrow;
  if (lineDimensionWords && spec.code != zvapi::zvDrLDimension) {
    error = "only a line dimension (9) takes at, orientation and arrow";
    return 0;
  }
  // Keeps the numbers within 0 to 2 before they are cast to enums further down, where nothing
  // checks them again.
  if ((spec.orientation && (*spec.orientation < 0 || *spec.orientation > 2)) ||
      (spec.arrow && (*spec.arrow < 0 || *spec.arrow > 2))) {
    error = "orientation and arrow are 0, 1 or 2";
    return 0;
  }
  // Bounds the later Resize to a million cells at most. For other kinds the size is ignored, since
  // they were already refused if they brought cells.
  if (isTable && (spec.rows < 1 || spec.columns < 1 || spec.rows > 1000 || spec.columns > 1000)) {
    error = "a table has 1 to 1000 rows and columns";
    return 0;
  }
  // Everything is parsed before the object is made, so that a refused line leaves nothing.
  std::vector<std::pair<int, TextValue>> slots;
  for (const auto& [slot, markup] : spec.slots) {
    if (std::find(kind->slots.begin(), kind->slots.end(), slot) == kind->slots.end()) {
      error = "type " + std::to_string(spec.code) + " has no slot " + std::to_string(slot);
      return 0;
    }
    std::optional<TextValue> value = Parse(markup, error);
    if (!value) return 0;
    // The texts of a dimension hold exactly one line, so both an empty value and a two-line value
    // are refused. Slot 47 is the exception and may hold several.
    const bool lineSlot = kind->family == AnnotationKind::dimension && slot != 47;
    if (lineSlot && value->size() != 1) {
      error = "slot " + std::to_string(slot) + " takes one line";
      return 0;
    }
    slots.emplace_back(slot, std::move(*value));
  }
  std::vector<std::tuple<int, int, TextValue>> cells;
  for (const auto& [row, column, markup] : spec.cells) {
    std::optional<TextValue> value = Parse(markup, error);
    if (!value) return 0;
    // Rows and columns count from 0 here: in a table of 2 rows and 3 columns the last cell is 1 2,
    // and 2 0 is refused.
    if (row < 0 || column < 0 || row >= spec.rows || column >= spec.columns) {
      error = "no cell " + std::to_string(row) + " " + std::to_string(column);
      return 0;
    }
    if (kind->family == AnnotationKind::tolerance && value->size() != 1) {
      error = "a tolerance cell takes one line";
      return 0;
    }
    cells.emplace_back(row, column, std::move(*value));
  }
  // This is the last step that can refuse the request. A new check belongs above the creation
  // below, or a failed call would leave a half-made object in the drawing.
  const std::optional<Place> place = driver.PlaceFor(*doc, spec.macro);
  if (!place) {
    error = "no macro object " + std::to_string(spec.macro);
    return 0;
  }

  DrawingItem* item = CreateAnnotation(doc->DrawingModel(), *place, *kind);
  // The result is used without a null test, so a kind that CreateAnnotation can make must also be
  // one that AsAnnotation recognises.
  AnnotationBase& annotation = *AsAnnotation(*item);
  if (auto* table = dynamic_cast<DrawingTableObject*>(item)) {
    table->table.Resize(spec.rows, spec.columns, false);
    for (const auto& [row, column, value] : cells) table->table.SetCell(row, column, value);
  } else if (auto* tolerance = dynamic_cast<ToleranceObject*>(item)) {
    // A tolerance frame keeps its cells in a table object of its own, hence the extra step to
    // reach the same kind of grid.
    tolerance->table->table.Resize(spec.rows, spec.columns, true);
    for (const auto& [row, column, value] : cells)
      tolerance->table->table.SetCell(row, column, value);
  }
  for (const auto& [slot, value] : slots) SetAnnotationSlot(*item, slot, value);
  if (spec.api) annotation.apiType = *spec.api;
  if (auto* rough = dynamic_cast<RoughObject*>(item)) rough->hasParams = !spec.noParams;
  if (auto* remote = dynamic_cast<RemoteElementObject*>(item)) remote->hasUnit = !spec.noUnit;
  // Works on a copy because the third point goes to the end of the same flat list: points 0 0 10 0
  // with a third point 5 8 reach SetGeometry as 0 0 10 0 5 8.
  std::vector<double> points = spec.points;
  if (spec.third) {
    points.push_back(spec.third->first);
    points.push_back(spec.third->second);
  }
  annotation.SetGeometry(points, spec.string.value_or(L""));
  if (auto* dimension = dynamic_cast<LineDimensionObject*>(item)) {
    if (spec.orientation)
      dimension->SetOrientation(static_cast<zvapi::zvLineDimensionOrientationEnum>(*spec.orientation));
    if (spec.arrow) dimension->SetArrowPos(static_cast<zvapi::zvDimensionArrowPosEnum>(*spec.arrow));
  }
  // Any dimension: a value typed by hand, and none of its texts.
  auto typed = [&](auto* dimension) {
    // Both dimension classes are tried in turn, and a cast that does not match gives null. For a
    // sign or a table both calls therefore end here.
    if (!dimension) return;
    dimension->hasText = !spec.noText;
    if (spec.value) {
      // The typed number is stored and the automatic value switched off; both are needed for the
      // dimension to show this number instead of the measured length.
      dimension->SetNominalValue(*spec.value);
      dimension->SetAutoNominalValue(false);
    }
  };
  typed(dynamic_cast<DimensionObject*>(item));
  typed(dynamic_cast<LineDimensionObject*>(item));
  item->style = spec.style;
  // A negative layer, the default, leaves the item on the layer it got when it was created.
  if (spec.layer >= 0) item->layer = spec.layer;
  // Applied once, after geometry, texts, style and layer are all set, so the model gets the
  // finished item.
  doc->DrawingModel().Apply(*item);
  return item->id;
}

bool SetReadOnly(Driver& driver, int doc, bool on) {
  // Looks the document up by its reference, so unlike the calls around it this one can change a
  // document that is not active.
  Document* d = driver.host().FindDocument(doc);
  if (!d) return false;
  d->readOnly = on;
  return true;
}

void StallSearch(bool lineSearch, bool on) {
  SearchStall& stall = lineSearch ? LineSearchStall() : TextSearchStall();
  // Clearing first drops whatever an earlier stall had kept, so arming twice starts afresh with
  // the next call. Switching off clears it as well.
  stall = {};
  stall.armed = on;
}

int AddSheet(Driver& driver, std::string& error) {
  Document* doc = Active(driver, error);
  if (!doc) return 0;
  LayoutSheetsObject* sheets = doc->Sheets();
  if (!sheets) {
    error = "this document has no sheets";
    return 0;
  }
  return sheets->Add()->GetNumber();
}

bool RemoveSheet(Driver& driver, std::string& error) {
  Document* doc = Active(driver, error);
  if (!doc) return false;
  LayoutSheetsObject* sheets = doc->Sheets();
  // The emptiness test guards pop_back, which is undefined on an empty vector. A single sheet may
  // be removed, so a document can end up with none.
  if (!sheets || sheets->sheets.empty()) {
    error = "this document has no sheet to remove";
    return false;
  }
  sheets->sheets.pop_back();
  return true;
}

bool SetStampCell(Driver& driver, int sheet, int cell, const std::wstring& markup,
                  std::string& error) {
  Document* doc = Active(driver, error);
  if (!doc) return false;
  LayoutSheetsObject* sheets = doc->Sheets();
  if (!sheets || sheet < 1 || sheet > sheets->GetCount()) {
    error = "no sheet " + std::to_string(sheet);
    return false;
  }
  if (cell < 1) {
    error = "a stamp cell is numbered from 1";
    return false;
  }
  std::optional<TextValue> value = Parse(markup, error);
  if (!value) return false;
  // Sheets are numbered from 1 but stored from 0, so sheet 3 is element 2. The range test above
  // relies on GetCount agreeing with the size of this vector.
  sheets->sheets[static_cast<size_t>(sheet - 1)]->stamp->SetCell(cell, *value);
  return true;
}

bool Driver::SetSheetBox(double x1, double y1, double x2, double y2, std::string& error) {
  // A cast from null gives null, so having no active document is reported the same way as having
  // one of another type.
  auto* spec = dynamic_cast<SpecificationDocument*>(m_host->ActiveDocument());
  if (!spec) {
    error = "the active document is no specification";
    return false;
  }
  // The corners are stored in the order given, without sorting them. The flag beside them is what
  // makes DumpDocumentParts print the box.
  spec->box = {x1, y1, x2, y2};
  spec->boxSet = true;
  return true;
}

bool SetTechnicalRequirements(Driver& driver, const std::wstring& markup, std::string& error) {
  Document* doc = Active(driver, error);
  if (!doc) return false;
  TechnicalDemandObject* demand = doc->TechnicalDemand();
  if (!demand) {
    error = "only a drawing has technical requirements";
    return false;
  }
  std::optional<TextValue> value = Parse(markup, error);
  if (!value) return false;
  demand->Set(*value);
  return true;
}

bool SetSpecRough(Driver& driver, const std::wstring& text, std::string& error) {
  Document* doc = Active(driver, error);
  if (!doc) return false;
  SpecRoughObject* rough = doc->SpecRough();
  if (!rough) {
    error = "only a drawing has a roughness sign";
    return false;
  }
  // Both copies are set together because a difference between them means a waiting change, which
  // the dump would mark as pending. The text is taken as it stands, not parsed as markup.
  rough->text = rough->shown = text;
  return true;
}

int AddSpecDescription(Driver& driver, std::string& error) {
  Document* doc = Active(driver, error);
  if (!doc) return 0;
  return doc->AddDescription().number;
}

int AddSpecDescription(Driver& driver, const std::wstring& library, int style,
                       std::string& error) {
  Document* doc = Active(driver, error);
  if (!doc) return 0;
  SpecDescriptionObject& description = doc->AddDescription();
  description.library = library;
  description.styleNumber = style;
  // The current description is kept as an index from 0, while descriptions are numbered from 1:
  // number 2 gives index 1. DumpDocumentParts compares this index with the position in the list.
  doc->Descriptions()->current = description.number - 1;
  return description.number;
}

namespace {

SpecDescriptionObject* LastDescriptionOf(Driver& driver, std::string& error) {
  Document* doc = Active(driver, error);
  if (!doc) return nullptr;
  SpecDescriptionsObject* descriptions = doc->Descriptions();
  if (!descriptions || descriptions->descriptions.empty()) {
    error = "no specification description";
    return nullptr;
  }
  // Takes the last description in the list, not the current one, so sections and columns go to the
  // newest even when another is current. The document keeps ownership of it.
  return descriptions->descriptions.back().get();
}

}  // namespace

int AddSpecSection(Driver& driver, const std::wstring& name, std::string& error) {
  SpecDescriptionObject* description = LastDescriptionOf(driver, error);
  if (!description) return 0;
  auto& sections = description->style->sections->sections;
  sections.push_back(zvapi::SmartPtr<SpecSectionStyleObject>(new SpecSectionStyleObject(name)));
  return static_cast<int>(sections.size());
}

int AddSpecColumn(Driver& driver, bool main, const ColumnStyleValue& style, std::string& error) {
  SpecDescriptionObject* description = LastDescriptionOf(driver, error);
  // Failure is -1 here, not 0 as in the neighbouring calls, because 0 is the valid position of the
  // first main column.
  if (!description) return -1;
  auto& sections = description->style->sections->sections;
  if (sections.empty()) {
    error = "no section style";
    return -1;
  }
  SpecSectionStyleObject& section = *sections.back();
  auto& styles = main ? section.main->styles : section.extra->styles;
  styles.push_back(zvapi::SmartPtr<SpecColumnStyleObject>(new SpecColumnStyleObject(style)));
  // Additional columns are counted after the main ones. With 3 main columns and 1 additional, a
  // new additional one gets 3 + 2 - 1 = 4, while a new main one gets 4 - 1 = 3 and shifts the
  // positions of the additional ones by one.
  return static_cast<int>(main ? styles.size() - 1
                               : section.main->styles.size() + styles.size() - 1);
}

int AddSpecObject(Driver& driver, const SpecObjectSpec& spec, std::string& error) {
  Document* doc = Active(driver, error);
  if (!doc) return 0;
  std::vector<TextValue> columns, extra;
  for (const std::wstring& markup : spec.columns) {
    std::optional<TextValue> value = Parse(markup, error);
    if (!value) return 0;
    columns.push_back(std::move(*value));
  }
  for (const std::wstring& markup : spec.extra) {
    std::optional<TextValue> value = Parse(markup, error);
    if (!value) return 0;
    extra.push_back(std::move(*value));
  }
  const SpecSectionStyleObject* section = nullptr;
  if (!spec.section.empty()) {
    SpecDescriptionsObject* descriptions = doc->Descriptions();
    if (descriptions && !descriptions->descriptions.empty())
      section = descriptions->descriptions.back()->style->Find(spec.section);
    // A document without descriptions and a description without this section both end here. An
    // empty section name skips the search and leaves the pointer null.
    if (!section) {
      error = "no section style named so in the last description";
      return 0;
    }
  }
  if (spec.on && (spec.of || spec.linked)) {
    error = "a drawing object's specification side belongs to no base object and links nothing";
    return 0;
  }
  if (spec.linked && !spec.base) {
    error = "only a base object has linked texts";
    return 0;
  }
  SpecObject* parent = nullptr;
  if (spec.of) {
    parent = doc->SpecObjects().Find(spec.of);
    // An object placed under another must itself be a comment, and its parent must exist and be a
    // base object. With no parent named, a comment is still accepted and filed with a null parent.
    if (spec.base || !parent || parent->kind != zvapi::zvSpecificationBaseObject) {
      error = "a comment goes under a base object";
      return 0;
    }
  }
  DrawingItem* owner = nullptr;
  if (spec.on) {
    Document2D* doc2D = doc->As2D();
    owner = doc2D ? doc2D->DrawingModel().Find(spec.on) : nullptr;
    // A drawing object carries one specification side at most, so one whose aspect is already set
    // is refused.
    if (!owner || owner->aspect) {
      error = "no drawing object " + std::to_string(spec.on) + " free for a specification side";
      return 0;
    }
  }
  // All refusals lie above this call. The parsed columns are moved into it, so they must not be
  // used afterwards.
  SpecObject& object = MakeSpecObject(
      driver.host().journal, *doc,
      {spec.base, std::move(columns), std::move(extra), section, spec.counts, spec.linked});
  // The link is made in both directions: the specification object keeps the item's identity and
  // id, and the item keeps the object as its aspect. Such an object returns early and is not filed
  // under a description.
  if (owner) {
    object.owner = owner->ItemIdentity();
    object.ownerId = owner->id;
    owner->aspect = zvapi::IAPIObjectPtr(static_cast<zvapi::ISpecificationObject*>(&object));
    return object.number;
  }
  FileSpecObject(object, doc->LastDescription(), parent);
  return object.number;
}

int AddTextLine(Driver& driver, const TextLineSpec& spec, std::string& error) {
  Document* doc = Active(driver, error);
  if (!doc) return 0;
  FreeText* text = doc->MainText();
  if (!text) {
    error = "only a text document has text lines";
    return 0;
  }
  zvapi::IAPIObjectPtr inserted;
  std::optional<TextValue> value;
  if (spec.kind == zvapi::zvTextLineInsertedTable) {
    if (spec.rows < 1 || spec.columns < 1 || spec.rows > 1000 || spec.columns > 1000) {
      error = "a table has 1 to 1000 rows and columns";
      return 0;
    }
    zvapi::SmartPtr<TableObject> table(new TableObject);
    table->table.Resize(spec.rows, spec.columns, false);
    for (const auto& [row, column, markup] : spec.cells) {
      std::optional<TextValue> cell = Parse(markup, error);
      if (!cell) return 0;
      // The range check is left to SetCell. The table is still local at this point, so giving up
      // halfway leaves the document unchanged.
      if (!table->table.SetCell(row, column, *cell)) {
        error = "no cell " + std::to_string(row) + " " + std::to_string(column);
        return 0;
      }
    }
    inserted = zvapi::IAPIObjectPtr(static_cast<zvapi::ITable*>(table.get()));
  } else {
    value = Parse(spec.markup, error);
    if (!value) return 0;
    if (spec.kind == zvapi::zvTextLineInsertedText) {
      // The temporary that MakeText returns lives until the end of this statement, so the raw
      // pointer taken from it is good only while inserted is being built.
      inserted = zvapi::IAPIObjectPtr(static_cast<zvapi::IText*>(MakeText(*value).get()));
    } else if (value->size() != 1) {
      error = "a text line is one line";
      return 0;
    }
  }
  // An inserted table or text goes in with an empty line value. Otherwise front() is valid,
  // because this path has already made sure the text has exactly one line.
  return doc->AddMainTextLine(spec.kind, value && !inserted ? value->front() : LineValue{},
                              inserted);
}

bool SetViewState(Driver& driver, int view, const std::string& state, std::string& error) {
  Document2D* doc = driver.Doc2D();
  // With no active drawing the view stays null too, so both cases give the same error.
  ViewObject* v = doc ? doc->DrawingModel().FindView(view) : nullptr;
  if (!v) {
    error = "no view " + std::to_string(view);
    return false;
  }
  if (state == "hidden")
    v->visible = false;
  else if (state == "visible")
    v->visible = true;
  else if (state == "current")
    doc->DrawingModel().SetCurrentView(view);
  else {
    error = "expected hidden, visible or current: " + state;
    return false;
  }
  return true;
}

bool SetLayerState(Driver& driver, int layer, const std::string& state, int view,
                   std::string& error) {
  Document2D* doc = driver.Doc2D();
  if (!doc) {
    error = "no active drawing";
    return false;
  }
  // A negative number means the current view, so the null test below matters only for a view asked
  // for by number.
  ViewObject* v =
      view < 0 ? &doc->DrawingModel().CurrentView() : doc->DrawingModel().FindView(view);
  if (!v) {
    error = "no view " + std::to_string(view);
    return false;
  }
  // Checked before the layer is looked up, because a missing layer is created on demand and a
  // mistyped state must not leave a new one behind.
  if (state != "hidden" && state != "visible" && state != "background") {
    error = "expected hidden, visible or background: " + state;
    return false;
  }
  if (layer < 0) {
    error = "a layer is numbered from 0";
    return false;
  }
  LayerObject* l = v->FindLayer(layer);
  // A layer that does not exist yet is made even when the request is to hide it.
  if (!l) l = &v->AddLayer(layer);
  // A background layer is shown, faint.
  l->visible = state != "hidden";
  // Both flags are written each time, so going from background to visible or hidden also clears
  // the background mark.
  l->background = state == "background";
  return true;
}

namespace {
// A document's parts show in its dump and picture once they hold something: its sheets when
// there is more than one or a stamp has a cell, the requirements and the sign when they have a
// text or a change waits.
bool SheetsShown(LayoutSheetsObject& sheets) {
  if (sheets.GetCount() > 1) return true;
  // Stamp cells are numbered from 1, so a positive answer when asking for the cell after -1 means
  // that the stamp holds at least one.
  for (const auto& sheet : sheets.sheets)
    if (sheet->stamp->GetNextCell(-1) > 0) return true;
  return false;
}
bool Shown(TechnicalDemandObject& demand) {
  // Empty requirements are not an empty string but the markup of a text with one blank line, so
  // that is what the comparison uses.
  return demand.Pending() || demand.shown != ToMarkup(TextValue(1));
}
bool Shown(SpecRoughObject& rough) { return !rough.shown.empty() || rough.text != rough.shown; }
}  // namespace

void DumpDocumentParts(Document& doc, std::vector<JsonObject>& out) {
  if (auto* spec = dynamic_cast<SpecificationDocument*>(&doc); spec && spec->boxSet) {
    std::string box = "[";
    // The string starts as a single bracket, so a size above 1 means a number is already there and
    // a comma is due: 0 0 5 5 becomes [0,0,5,5].
    for (double v : spec->box) box += (box.size() > 1 ? "," : "") + ToJson(v);
    out.push_back(JsonObject().Set("sheetbox", Raw{box + "]"}));
  }
  LayoutSheetsObject* sheets = doc.Sheets();
  if (sheets && SheetsShown(*sheets)) DumpSheets(*sheets, out);
  TechnicalDemandObject* demand = doc.TechnicalDemand();
  if (demand && Shown(*demand)) {
    JsonObject line;
    // Prints the text as now shown; the pending mark only tells that a change is waiting, not what
    // it is.
    line.Set("techreq", demand->shown);
    if (demand->Pending()) line.Set("pending", true);
    out.push_back(std::move(line));
  }
  SpecRoughObject* rough = doc.SpecRough();
  if (rough && Shown(*rough)) {
    JsonObject line;
    line.Set("specrough", rough->shown);
    if (rough->text != rough->shown) line.Set("pending", true);
    out.push_back(std::move(line));
  }
  if (SpecDescriptionsObject* descriptions = doc.Descriptions())
    for (size_t i = 0; i < descriptions->descriptions.size(); ++i)
      out.push_back(DumpDescription(*descriptions->descriptions[i],
                                    int(i) == descriptions->current));
  for (const auto& object : doc.SpecObjects().All()) out.push_back(DumpSpecObject(*object));
  if (auto* text = dynamic_cast<TextDocument*>(&doc))
    for (JsonObject& line : text->DumpLines()) out.push_back(std::move(line));
}

// Follows the order of DumpDocumentParts but leaves out the sheet box, the descriptions and the
// pending marks.
std::vector<std::wstring> DocumentPartsCaptions(Document& doc) {
  std::vector<std::wstring> out;
  auto plain = [](const std::wstring& markup) {
    // Calls ParseMarkup directly, not Parse, so unknown item kinds are not refused here. Markup
    // that cannot be read is shown raw instead of being lost.
    const std::optional<TextValue> value = ParseMarkup(markup);
    return value ? PlainText(*value) : markup;
  };
  LayoutSheetsObject* sheets = doc.Sheets();
  if (sheets && SheetsShown(*sheets)) {
    for (const auto& sheet : sheets->sheets) {
      std::wstring caption = L"sheet " + std::to_wstring(sheet->GetNumber()) + L" stamp:";
      for (const auto& [cell, markup] : sheet->stamp->ShownMarkups())
        caption += L" [" + std::to_wstring(cell) + L"] " + plain(markup);
      out.push_back(caption);
    }
  }
  TechnicalDemandObject* demand = doc.TechnicalDemand();
  if (demand && Shown(*demand)) out.push_back(L"technical requirements: " + plain(demand->shown));
  SpecRoughObject* rough = doc.SpecRough();
  // Not passed through plain, since SetSpecRough stores this text without treating it as markup.
  if (rough && Shown(*rough)) out.push_back(L"roughness: " + rough->shown);
  for (const auto& object : doc.SpecObjects().All()) {
    std::wstring caption =
        L"specification object " + std::to_wstring(object->number) +
        (object->kind == zvapi::zvSpecificationBaseObject ? L" (base):" : L" (comment):");
    for (const std::wstring& column : object->shown) caption += L" | " + plain(column);
    out.push_back(caption);
  }
  if (auto* text = dynamic_cast<TextDocument*>(&doc)) {
    for (const JsonObject& line : text->DumpLines()) {
      const JsonValue* plainText = line.Get("text");
      const JsonValue* cells = line.Get("cells");
      // Dereferenced without a test, so each object from DumpLines must carry a line field. Text
      // and cells are optional, and a line with neither gets just its number.
      std::wstring caption = L"line " + Wide(ToJson(*line.Get("line"))) + L": ";
      if (plainText && std::holds_alternative<std::string>(*plainText))
        caption += Wide(std::get<std::string>(*plainText));
      else if (cells && std::holds_alternative<Raw>(*cells))
        caption += L"table " + Wide(std::get<Raw>(*cells).json);
      out.push_back(caption);
    }
  }
  return out;
}

}  // namespace host
