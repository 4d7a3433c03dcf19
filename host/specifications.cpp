#include "host/specifications.h"

#include "host/journal.h"

namespace host {

namespace {
std::string MarkupArray(const std::vector<std::wstring>& markups) {
  std::string out = "[";
  for (size_t i = 0; i < markups.size(); ++i) out += (i ? "," : "") + QuoteJson(Utf8(markups[i]));
  return out + "]";
}
}  // namespace

void ApplyJournal::Add() const {
  if (!journal) return;
  JournalEntry entry("apply");
  entry.Set("what", what).Set("doc", doc);
  if (!key.empty()) entry.Set(key, value);
  journal->Add(std::move(entry));
}

// ---- sheets and stamps -----------------------------------------------------------------------

zvapi::ITextPtr StampObject::GetText(int cell) {
  const auto it = m_cells.find(cell);
  return it == m_cells.end() ? nullptr : zvapi::ITextPtr(it->second.get());
}

bool StampObject::Update() {
  for (const auto& [cell, text] : m_cells) m_shown[cell] = ToMarkup(text->Value());
  ++updates;
  applied.Add();
  return true;
}

int StampObject::GetNextCell(int cell) {
  const auto it = cell < 0 ? m_cells.begin() : m_cells.upper_bound(cell);
  return it == m_cells.end() ? 0 : it->first;
}

void StampObject::SetCell(int cell, const TextValue& items) {
  m_cells[cell] = MakeText(items);
  m_shown[cell] = ToMarkup(m_cells[cell]->Value());
}

bool StampObject::Pending() const {
  for (const auto& [cell, text] : m_cells) {
    const auto shown = m_shown.find(cell);
    if (shown == m_shown.end() || shown->second != ToMarkup(text->Value())) return true;
  }
  return false;
}

LayoutSheetObject::LayoutSheetObject(Journal& journal, int doc, int number)
    : stamp(new StampObject), m_journal(journal), m_doc(doc), m_number(number) {
  stamp->applied = {&journal, "stamp", doc, "sheet", number};
}

bool LayoutSheetObject::Refresh() {
  m_journal.Add(JournalEntry("sheet-call").Set("doc", m_doc).Set("sheet", m_number));
  return true;
}

zvapi::ILayoutSheetPtr LayoutSheetsObject::GetItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return zvapi::ILayoutSheetPtr(sheets[static_cast<size_t>(index)].get());
}

zvapi::ILayoutSheetPtr LayoutSheetsObject::Add() {
  sheets.push_back(zvapi::SmartPtr<LayoutSheetObject>(
      new LayoutSheetObject(m_journal, m_doc, static_cast<int>(sheets.size()) + 1)));
  return zvapi::ILayoutSheetPtr(sheets.back().get());
}

// ---- requirements and the roughness sign -----------------------------------------------------

TechnicalDemandObject::TechnicalDemandObject() : text(MakeText(TextValue(1))) {
  shown = ToMarkup(text->Value());
}

bool TechnicalDemandObject::Update() {
  shown = ToMarkup(text->Value());
  ++updates;
  applied.Add();
  return true;
}

void TechnicalDemandObject::Set(const TextValue& items) {
  text->Assign(items);
  shown = ToMarkup(text->Value());
}

bool TechnicalDemandObject::Pending() const { return shown != ToMarkup(text->Value()); }

bool SpecRoughObject::Update() {
  shown = text;
  ++updates;
  applied.Add();
  return true;
}

// ---- specifications --------------------------------------------------------------------------

zvapi::ISpecificationColumnPtr SpecColumnsObject::GetItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return zvapi::ISpecificationColumnPtr(columns[static_cast<size_t>(index)].get());
}

zvapi::IAPIObjectPtr SpecCommentObjectsObject::GetItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return zvapi::IAPIObjectPtr(static_cast<zvapi::IAPIObject*>(
      static_cast<zvapi::ISpecificationObject*>(objects[static_cast<size_t>(index)].get())));
}

zvapi::ISpecificationBaseObjectPtr SpecBaseObjectsObject::GetItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return zvapi::ISpecificationBaseObjectPtr(objects[static_cast<size_t>(index)].get());
}

SpecObject::SpecObject(Journal& journal, int doc, int number,
                       zvapi::zvSpecificationObjectTypeEnum kind)
    : doc(doc),
      number(number),
      kind(kind),
      columns(new SpecColumnsObject),
      comments(new SpecCommentObjectsObject),
      m_journal(journal) {}

void* SpecObject::QueryInterface(zvapi::IAPIObjectIID iid) {
  if (kind != zvapi::zvSpecificationBaseObject &&
      zvapi::SameIID(iid, zvapi::ISpecificationBaseObject::IID))
    return nullptr;
  if (owner && !zvapi::SameIID(iid, zvapi::ISpecificationObject::IID) &&
      !zvapi::SameIID(iid, zvapi::ISpecificationBaseObject::IID)) {
    // The owner asks back here for what it does not answer itself.
    if (m_forwarding) return nullptr;
    m_forwarding = true;
    void* found = owner->QueryInterface(iid);
    m_forwarding = false;
    return found;
  }
  return Object::QueryInterface(iid);
}

bool SpecObject::ReadColumns() {
  m_journal.Add(JournalEntry("spec-read").Set("object", number));
  return true;
}

bool SpecObject::Update() {
  shown = ColumnMarkups();
  ++updates;
  m_journal.Add(JournalEntry("apply").Set("what", "specobject").Set("doc", doc).Set("specobject", number));
  return true;
}

std::vector<std::wstring> SpecObject::ColumnMarkups() const {
  std::vector<std::wstring> out;
  for (const auto& column : columns->columns) out.push_back(ToMarkup(column->text->Value()));
  return out;
}

SpecDescriptionObject::SpecDescriptionObject(Journal& journal, int number)
    : number(number),
      bases(new SpecBaseObjectsObject),
      comments(new SpecCommentObjectsObject),
      m_journal(journal) {}

bool SpecDescriptionObject::UpdateDescription(bool done) {
  brackets.push_back(done);
  m_journal.Add(JournalEntry("desc-bracket").Set("description", number).Set("value", done));
  return true;
}

zvapi::ISpecificationDescriptionPtr SpecDescriptionsObject::GetItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return zvapi::ISpecificationDescriptionPtr(descriptions[static_cast<size_t>(index)].get());
}

SpecObject& SpecRegister::Add(Journal& journal, int doc,
                              zvapi::zvSpecificationObjectTypeEnum kind) {
  m_objects.push_back(zvapi::SmartPtr<SpecObject>(
      new SpecObject(journal, doc, static_cast<int>(m_objects.size()) + 1, kind)));
  return *m_objects.back();
}

SpecObject* SpecRegister::Find(int number) const {
  if (number < 1 || number > static_cast<int>(m_objects.size())) return nullptr;
  return m_objects[static_cast<size_t>(number - 1)].get();
}

// ---- dumps -----------------------------------------------------------------------------------

void DumpSheets(const LayoutSheetsObject& sheets, std::vector<JsonObject>& out) {
  for (const auto& sheet : sheets.sheets) {
    std::string json = "{";
    bool first = true;
    for (const auto& [cell, markup] : sheet->stamp->ShownMarkups()) {
      json += (first ? "" : ",") + QuoteJson(std::to_string(cell)) + ":" + QuoteJson(Utf8(markup));
      first = false;
    }
    JsonObject line;
    line.Set("sheet", sheet->GetNumber()).Set("stamp", Raw{json + "}"});
    if (sheet->stamp->Pending()) line.Set("pending", true);
    out.push_back(std::move(line));
  }
}

JsonObject DumpSpecObject(const SpecObject& object) {
  JsonObject line;
  if (object.description) line.Set("description", object.description);
  line.Set("specobject", object.number);
  line.Set("kind", object.kind == zvapi::zvSpecificationBaseObject ? "base" : "comment");
  line.Set("columns", Raw{MarkupArray(object.shown)});
  if (object.kind == zvapi::zvSpecificationBaseObject) line.Set("linked", !object.linked.empty());
  if (object.of) line.Set("of", object.of);
  if (object.ownerId) line.Set("object", object.ownerId);
  if (object.Pending()) line.Set("pending", true);
  return line;
}

}  // namespace host
