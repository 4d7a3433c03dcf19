/*
 * Keeps stamps, requirement texts and specification objects in two states: the text being edited
 * and the markup last shown. Update copies the first into the second, counts the call and writes a
 * journal entry, while the dumps print the shown state and flag sheets and specification objects
 * whose edits are still pending. MakeSpecObject creates and numbers an object through the
 * document's register with both states equal, and FileSpecObject then hangs it under a description
 * or a parent object. The refresh and read calls leave nothing behind but a journal entry.
 */
#include "host/specifications.h"

#include <algorithm>

#include "host/documents.h"
#include "host/journal.h"

namespace host {

namespace {
std::string MarkupArray(const std::vector<std::wstring>& markups) {
  std::string out = "[";
  for (size_t i = 0; i < markups.size(); ++i) out += (i ? "," : "") + QuoteJson(Utf8(markups[i]));
  return out + "]";
}
}  // namespace

// An object that was never given a journal updates silently. The key and value pair is left out
// when the key is empty, so objects with nothing to tell them apart need not set one.
void ApplyJournal::Add() const {
  if (!journal) return;
  JournalEntry entry("apply");
  entry.Set("what", what).Set("doc", doc);
  if (!key.empty()) entry.Set(key, value);
  journal->Add(std::move(entry));
}

// ---- sheets and stamps -----------------------------------------------------------------------

zvapi::ITextPtr StampObject::GetText(int cell) {
  // Looks the cell up with find, because indexing the map would create an empty entry that
  // GetNextCell and Update would then meet.
  const auto it = m_cells.find(cell);
  return it == m_cells.end() ? nullptr : zvapi::ITextPtr(it->second.get());
}

bool StampObject::Update() {
  for (const auto& [cell, text] : m_cells) m_shown[cell] = ToMarkup(text->Value());
  ++updates;
  applied.Add();
  return true;
}

// Walks the cells in ascending order: a negative cell asks for the first, and 0 marks the end.
// With cells 1, 2 and 110 the calls -1, 1, 2, 110 answer 1, 2, 110, 0. A caller must stop at 0,
// since passing it back in starts again at the first positive cell.
int StampObject::GetNextCell(int cell) {
  const auto it = cell < 0 ? m_cells.begin() : m_cells.upper_bound(cell);
  return it == m_cells.end() ? 0 : it->first;
}

// Sets the held text and the shown markup together, so the cell is not pending afterwards, and
// neither the update count nor the journal records it.
void StampObject::SetCell(int cell, const TextValue& items) {
  m_cells[cell] = MakeText(items);
  m_shown[cell] = ToMarkup(m_cells[cell]->Value());
}

// A cell that has never been shown counts as pending even if its text is empty. Comparing markup
// rather than text objects means an edit that is undone before Update leaves nothing pending.
bool StampObject::Pending() const {
  for (const auto& [cell, text] : m_cells) {
    const auto shown = m_shown.find(cell);
    if (shown == m_shown.end() || shown->second != ToMarkup(text->Value())) return true;
  }
  return false;
}

LayoutSheetObject::LayoutSheetObject(Journal& journal, int doc, int number)
    : stamp(new StampObject), m_journal(journal), m_doc(doc), m_number(number) {
  // The stamp keeps a plain pointer to the journal, so the journal must outlive the sheet. Its
  // entries carry the sheet number, which tells the stamps of one document apart.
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
  // Sheet numbers start at 1 while GetItem counts from 0, so the sheet at index 0 has number 1.
  sheets.push_back(zvapi::SmartPtr<LayoutSheetObject>(
      new LayoutSheetObject(m_journal, m_doc, static_cast<int>(sheets.size()) + 1)));
  return zvapi::ILayoutSheetPtr(sheets.back().get());
}

// ---- requirements and the roughness sign -----------------------------------------------------

TechnicalDemandObject::TechnicalDemandObject() : text(MakeText(TextValue(1))) {
  // Matches the shown markup to the initial text, so a new object does not start out pending.
  shown = ToMarkup(text->Value());
}

bool TechnicalDemandObject::Update() {
  shown = ToMarkup(text->Value());
  ++updates;
  applied.Add();
  return true;
}

// Assigns into the existing text object instead of replacing it, so pointers to it stay valid. The
// shown markup follows at once, without an update being counted or journaled.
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

namespace {

// Asks each item through QueryInterface, so a specification object with an owner is listed as
// whatever its owner answers for IAPIObject. The void pointer must be cast back to the very
// interface that was asked for before it is used.
template <class T>
std::vector<zvapi::IZelvraAPIObjectPtr> Members(const std::vector<zvapi::SmartPtr<T>>& items) {
  std::vector<zvapi::IZelvraAPIObjectPtr> out;
  for (const auto& item : items)
    out.push_back(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(zvapi::IAPIObjectPtr(
        static_cast<zvapi::IAPIObject*>(item->QueryInterface(zvapi::IAPIObject::IID)))));
  return out;
}

}  // namespace

std::vector<zvapi::IZelvraAPIObjectPtr> SpecColumnStylesObject::GetMembers() {
  return Members(styles);
}

std::vector<zvapi::IZelvraAPIObjectPtr> SpecSectionStylesObject::GetMembers() {
  return Members(sections);
}

// The match is exact and the first section of that name wins. The pointer is borrowed from the
// style's section list and must not outlive it.
SpecSectionStyleObject* SpecStyleObject::Find(const std::wstring& name) const {
  for (const auto& section : sections->sections)
    if (section->name == name) return section.get();
  return nullptr;
}

zvapi::ISpecificationColumnPtr SpecColumnsObject::GetItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return zvapi::ISpecificationColumnPtr(columns[static_cast<size_t>(index)].get());
}

// A style name is tried before a position, so a column whose name is made of digits is found by
// that name first. Columns without a style name can be reached by position only.
zvapi::ISpecificationColumnPtr SpecColumnsObject::GetColumnByName(const std::wstring& name) {
  for (const auto& column : columns)
    if (!column->style.name.empty() && column->style.name == name)
      return zvapi::ISpecificationColumnPtr(column.get());
  // A user column goes by its position: plain decimal digits only.
  if (name.empty() || name.size() > 9 ||
      name.find_first_not_of(L"0123456789") != std::wstring::npos)
    return nullptr;
  // Nine digits at most keep the number within a 32-bit int, so stoi cannot overflow. With
  // firstPosition 5, "6" gives index 1, while "3" gives -2, which GetItem answers with null.
  return GetItem(std::stoi(name) - firstPosition);
}

std::vector<zvapi::IZelvraAPIObjectPtr> SpecCommentObjectsObject::GetMembers() {
  return Members(objects);
}

std::vector<zvapi::IZelvraAPIObjectPtr> SpecBaseObjectsObject::GetMembers() {
  return Members(objects);
}

zvapi::IAPIObjectPtr SpecCommentObjectsObject::GetItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  // Casting by way of ISpecificationObject yields this object's own interface, whereas
  // QueryInterface would pass the request to an owner.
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
      extra(new SpecColumnsObject),
      comments(new SpecCommentObjectsObject),
      m_journal(journal) {}

void* SpecObject::QueryInterface(zvapi::IAPIObjectIID iid) {
  // Comes before the owner is consulted, so a comment object never passes for a base object,
  // whatever its owner supports.
  if (kind != zvapi::zvSpecificationBaseObject &&
      zvapi::SameIID(iid, zvapi::ISpecificationBaseObject::IID))
    return nullptr;
  // The two specification interfaces are answered here even when there is an owner; other
  // interfaces are the owner's to answer.
  if (owner && !zvapi::SameIID(iid, zvapi::ISpecificationObject::IID) &&
      !zvapi::SameIID(iid, zvapi::ISpecificationBaseObject::IID)) {
    // The owner asks back here for what it does not answer itself.
    if (m_forwarding) return nullptr;
    // Breaks the loop between the two objects: if the owner asks back for the same interface, the
    // nested call returns null and the owner can finish. Without the flag they would call each
    // other without end.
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

// An execution with no stored count reads as 0, and the lookup adds no entry. The second argument
// has no effect.
double SpecObject::GetCount(int executionIndex, int) {
  const auto it = counts.find(executionIndex);
  return it == counts.end() ? 0 : it->second;
}

// Puts the main columns first and the extra ones after them in one flat list. DumpSpecObject
// splits the list by the number of main columns, so this order must stay.
std::vector<std::wstring> SpecObject::ColumnMarkups() const {
  std::vector<std::wstring> out;
  for (const auto& column : columns->columns) out.push_back(ToMarkup(column->text->Value()));
  for (const auto& column : extra->columns) out.push_back(ToMarkup(column->text->Value()));
  return out;
}

SpecDescriptionObject::SpecDescriptionObject(Journal& journal, int number)
    : number(number),
      style(new SpecStyleObject),
      bases(new SpecBaseObjectsObject),
      comments(new SpecCommentObjectsObject),
      m_journal(journal) {}

bool SpecDescriptionObject::Refresh() {
  m_journal.Add(JournalEntry("desc-pass").Set("description", number));
  return true;
}

bool SpecDescriptionObject::UpdateDescription(bool done) {
  brackets.push_back(done);
  m_journal.Add(JournalEntry("desc-bracket").Set("description", number).Set("value", done));
  return true;
}

// A current index outside the list gives null through GetItem's range check.
zvapi::ISpecificationDescriptionPtr SpecDescriptionsObject::GetCurrentDescription() {
  return GetItem(current);
}

zvapi::ISpecificationDescriptionPtr SpecDescriptionsObject::GetItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return zvapi::ISpecificationDescriptionPtr(descriptions[static_cast<size_t>(index)].get());
}

SpecObject& SpecRegister::Add(Journal& journal, int doc,
                              zvapi::zvSpecificationObjectTypeEnum kind) {
  // The number is the position plus one, and Find relies on that, so objects may only be appended.
  // The returned reference survives growth of the list, which holds pointers.
  m_objects.push_back(zvapi::SmartPtr<SpecObject>(
      new SpecObject(journal, doc, static_cast<int>(m_objects.size()) + 1, kind)));
  return *m_objects.back();
}

SpecObject* SpecRegister::Find(int number) const {
  if (number < 1 || number > static_cast<int>(m_objects.size())) return nullptr;
  return m_objects[static_cast<size_t>(number - 1)].get();
}

SpecObject& MakeSpecObject(Journal& journal, Document& doc, const SpecObjectValues& values) {
  SpecObject& object = doc.SpecObjects().Add(
      journal, doc.Reference(),
      values.base ? zvapi::zvSpecificationBaseObject : zvapi::zvSpecificationCommentObject);
  auto fill = [](SpecColumnsObject& to, const std::vector<TextValue>& texts,
                 const SpecColumnStylesObject* styles) {
    // Covers the longer of texts and styles. Two texts with five styles make five columns, the
    // last three with default text; seven texts with five styles make seven, the last two without
    // a style from the section.
    const size_t count = std::max(texts.size(), styles ? styles->styles.size() : 0);
    for (size_t i = 0; i < count; ++i) {
      auto column = zvapi::SmartPtr<SpecColumnObject>(
          new SpecColumnObject(i < texts.size() ? texts[i] : TextValue(1)));
      if (styles && i < styles->styles.size()) column->style = styles->styles[i]->style;
      to.columns.push_back(column);
    }
  };
  const SpecSectionStyleObject* section = values.section;
  fill(*object.columns, values.columns, section ? section->main.get() : nullptr);
  fill(*object.extra, values.extra, section ? section->extra.get() : nullptr);
  // Extra columns are numbered on from the main ones: with five main styles, "5" finds the first
  // extra column and "6" the second.
  object.extra->firstPosition = static_cast<int>(
      section ? section->main->styles.size() : object.columns->columns.size());
  if (section) object.section = section->name;
  for (const auto& [exec, count] : values.counts) object.counts[exec] = count;
  // Must follow both fills, since it records the markup of all the columns as already shown.
  object.shown = object.ColumnMarkups();
  // The dump tests only whether this list is empty, so one text object is enough to mark the
  // object as linked.
  if (values.linked) object.linked.push_back(zvapi::IAPIObjectPtr(MakeText(TextValue(1)).get()));
  return object;
}

void FileSpecObject(SpecObject& object, SpecDescriptionObject& description, SpecObject* parent) {
  object.description = description.number;
  // Takes a further counted reference to an object the register already holds, so both lists share
  // one object.
  zvapi::SmartPtr<SpecObject> counted(&object);
  // A parent outweighs the kind: even a base object goes among the parent's comments, and the
  // description's own lists do not receive it.
  if (parent) {
    object.of = parent->number;
    parent->comments->objects.push_back(counted);
  } else if (object.kind == zvapi::zvSpecificationBaseObject) {
    description.bases->objects.push_back(counted);
  } else {
    description.comments->objects.push_back(counted);
  }
}

// ---- dumps -----------------------------------------------------------------------------------

void DumpSheets(const LayoutSheetsObject& sheets, std::vector<JsonObject>& out) {
  for (const auto& sheet : sheets.sheets) {
    std::string json = "{";
    bool first = true;
    // Prints the markup last shown, not the text being edited; a difference between them appears
    // only as the pending flag.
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
  const size_t mains = object.columns->columns.size();
  // The shown list can be shorter than the columns if some were added since the last Update, and
  // the min keeps the range inside it. With three main columns and five shown markups, three go to
  // "columns" and two to "extra".
  const std::vector<std::wstring> main(object.shown.begin(),
                                       object.shown.begin() + long(std::min(mains, object.shown.size())));
  line.Set("columns", Raw{MarkupArray(main)});
  if (!object.section.empty()) line.Set("section", object.section);
  if (object.shown.size() > mains)
    line.Set("extra", Raw{MarkupArray(std::vector<std::wstring>(object.shown.begin() + long(mains),
                                                                object.shown.end()))});
  if (!object.counts.empty()) {
    JsonObject counts;
    for (const auto& [exec, count] : object.counts) counts.Set(std::to_string(exec), count);
    line.Set("counts", Raw{counts.ToJson()});
  }
  if (object.kind == zvapi::zvSpecificationBaseObject) line.Set("linked", !object.linked.empty());
  // Numbers start at 1, so 0 means no parent and the field is left out.
  if (object.of) line.Set("of", object.of);
  if (object.ownerId) line.Set("object", object.ownerId);
  if (object.Pending()) line.Set("pending", true);
  return line;
}

namespace {

std::string StylesJson(const SpecColumnStylesObject& styles) {
  std::string out = "[";
  for (const auto& style : styles.styles) {
    JsonObject o;
    o.Set("name", style->style.name)
        .Set("type", int(style->style.type))
        .Set("value", int(style->style.value))
        .Set("exec", style->style.exec);
    // The text starts as a lone bracket, so a length above 1 means an element is already there and
    // a comma is due.
    out += (out.size() > 1 ? "," : "") + o.ToJson();
  }
  return out + "]";
}

}  // namespace

JsonObject DumpDescription(const SpecDescriptionObject& description, bool current) {
  JsonObject line;
  line.Set("description", description.number)
      .Set("library", description.library)
      .Set("style", description.styleNumber)
      .Set("current", current);
  std::string sections = "[";
  for (const auto& section : description.style->sections->sections) {
    JsonObject o;
    o.Set("name", section->name)
        .Set("main", Raw{StylesJson(*section->main)})
        .Set("extra", Raw{StylesJson(*section->extra)});
    sections += (sections.size() > 1 ? "," : "") + o.ToJson();
  }
  // Raw inserts the finished array as JSON; a plain string would be written as a quoted value.
  line.Set("sections", Raw{sections + "]"});
  return line;
}

}  // namespace host
