// The parts of a document as a whole: specification descriptions, the drawing's own interface,
// and a text document's main text.
#include "host/documents.h"
#include "host/host.h"

namespace host {

// Creates the specification on first use; the dereference after it relies on AttachSpecification
// having set m_specification. The new description's number is the count before the append plus
// one, so the first is 1.
SpecDescriptionObject& Document::AddDescription() {
  if (!m_specification) AttachSpecification(zvapi::zvSlaveActive);
  SpecDescriptionsObject& descriptions = *m_specification;
  descriptions.descriptions.push_back(zvapi::SmartPtr<SpecDescriptionObject>(
      new SpecDescriptionObject(m_host.journal,
                                static_cast<int>(descriptions.descriptions.size()) + 1)));
  return *descriptions.descriptions.back();
}

// Falls back to adding a description when there is none, so a call can change the document.
SpecDescriptionObject& Document::LastDescription() {
  if (!m_specification || m_specification->descriptions.empty()) return AddDescription();
  return *m_specification->descriptions.back();
}

// Interfaces tied to one kind are hidden from the others: a fragment asked for IDrawingDocument
// answers null. Other requests go on to the base.
void* Document2D::QueryInterface(zvapi::IAPIObjectIID iid) {
  if (m_kind != zvapi::zvDocumentDrawing && zvapi::SameIID(iid, zvapi::IDrawingDocument::IID))
    return nullptr;
  if (m_kind != zvapi::zvDocumentFragment && zvapi::SameIID(iid, zvapi::IFragmentDocument::IID))
    return nullptr;
  return DocumentOf::QueryInterface(iid);
}

// Only the textual kind gets a main text. For other kinds m_mainText stays null, and the methods
// below test for that before using it.
TextDocument::TextDocument(Host& host, zvapi::zvDocumentTypeEnum kind, std::wstring name,
                           int reference)
    : DocumentOf(host, kind, std::move(name), reference) {
  if (kind == zvapi::zvDocumentTextual) {
    m_mainText = zvapi::SmartPtr<FreeText>(new FreeText);
    m_mainText->Assign({});
  }
}

void* TextDocument::QueryInterface(zvapi::IAPIObjectIID iid) {
  if (!m_mainText && zvapi::SameIID(iid, zvapi::ITextDocument::IID)) return nullptr;
  return DocumentOf::QueryInterface(iid);
}

zvapi::ITextPtr TextDocument::GetMainText() { return zvapi::ITextPtr(m_mainText.get()); }

// Null for a kind without a main text; the document keeps its own hold on the object.
FreeText* TextDocument::MainText() { return m_mainText.get(); }

namespace {

// A line's dump: its kind, its plain text and markup, or the cells of its table.
JsonObject LineDump(TextLineObject& line, int index) {
  JsonObject out;
  out.Set("line", index).Set("kind", line.kind);
  const zvapi::IAPIObjectPtr& inserted = line.inserted;
  // The void pointer must first be cast to the interface that was asked for. The dynamic cast then
  // yields null for an implementation other than the host's own, and the line is tried as text
  // next.
  if (auto* table = inserted ? dynamic_cast<TableObject*>(static_cast<zvapi::ITable*>(
                                   inserted->QueryInterface(zvapi::ITable::IID)))
                             : nullptr) {
    std::string cells = "[";
    const auto markups = table->table.Markups();
    for (size_t r = 0; r < markups.size(); ++r) {
      // Builds nested arrays by hand: two rows of two give [["a","b"],["c","d"]], and no rows give
      // []. The cells are already quoted here, hence Raw below.
      cells += r ? ",[" : "[";
      for (size_t c = 0; c < markups[r].size(); ++c)
        cells += (c ? "," : "") + QuoteJson(Utf8(markups[r][c]));
      cells += "]";
    }
    out.Set("cells", Raw{cells + "]"});
    return out;
  }
  TextValue value;
  if (auto* text = inserted ? dynamic_cast<FreeText*>(static_cast<zvapi::IText*>(
                                  inserted->QueryInterface(zvapi::IText::IID)))
                            : nullptr)
    value = text->Value();
  else
    value = {LineValueOf(line)};
  out.Set("text", PlainText(value)).Set("markup", ToMarkup(value));
  return out;
}

}  // namespace

// Takes a new snapshot of the lines, which DumpLines later compares with the live text. Without a
// main text the snapshot is empty, yet the update is still counted and journaled.
bool TextDocument::Update() {
  m_shownLines.clear();
  if (m_mainText)
    for (int i = 0; i < m_mainText->LineCount(); ++i)
      m_shownLines.push_back(LineDump(*m_mainText->LineObject(i), i));
  ++updates;
  m_host.journal.Add(JournalEntry("apply").Set("what", "textdoc").Set("doc", m_reference));
  return true;
}

// Leaves only a journal entry; no state is kept here.
void TextDocument::SwitchStamp(bool on) {
  m_host.journal.Add(JournalEntry("stamp-switch").Set("doc", m_reference).Set("value", on));
}

int TextDocument::AddMainTextLine(int kind, const LineValue& items,
                                  const zvapi::IAPIObjectPtr& inserted) {
  if (!m_mainText) return -1;
  m_mainText->NewLine();
  const int index = m_mainText->LineCount() - 1;
  TextLineObject& line = *m_mainText->LineObject(index);
  line.style = items.style;
  for (const ItemValue& item : items.items) line.Append(item);
  line.kind = kind;
  line.inserted = inserted;
  // Dumped after the style, items, kind and inserted object are set, so the snapshot holds the
  // finished line without a call to Update.
  m_shownLines.push_back(LineDump(line, index));
  return index;
}

// Returns the snapshot, not the live text, and marks a line pending if its live counterpart
// differs or is gone. With three lines shown and two left, the third is pending. Live lines past
// the snapshot's end are left out.
std::vector<JsonObject> TextDocument::DumpLines() const {
  std::vector<JsonObject> out;
  for (size_t i = 0; i < m_shownLines.size(); ++i) {
    JsonObject line = m_shownLines[i];
    const bool same =
        m_mainText && static_cast<int>(i) < m_mainText->LineCount() &&
        LineDump(*m_mainText->LineObject(static_cast<int>(i)), static_cast<int>(i)).ToJson() ==
            line.ToJson();
    if (!same) line.Set("pending", true);
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace host
