#include <algorithm>
#include <map>

#include "FindAndReplaceManager.h"
#include "IfThrown.h"
#include "LibFunctions.h"
#include "zellib.h"

std::wstring FindAndReplaceManager::ReplaceInString(int positionInLine, int linePositionInText,
                                                    const std::wstring& string) const {
  return Matcher().ReplaceAt(string, JoinPosition(positionInLine, linePositionInText), m_newString);
}

bool FindAndReplaceManager::ReplaceStrInLineStash(LineStash* stash, size_t indexInControl) {
  if (!stash || stash->GetReadOnly()) return false;
  if (indexInControl != AllRows && indexInControl != stash->GetIndex()) return false;
  const zvapi::ITextLinePtr& line = stash->GetTextLine();
  if (!line) return false;
  return line->Replace(stash->GetPositionInLine(), stash->GetLineNumber(), m_oldString, m_newString,
                       m_search.caseSensitive, m_search.wholeWord, 0);
}

// ---------------------------------------------------------------------------------------------
// Replacement.

void FindAndReplaceManager::ApplyStamps(const zvapi::IZelvraDocumentPtr& doc,
                                        const std::vector<size_t>* rows) {
  // The stamp bracket belongs to the document whose stamps are applied.
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc);
  if (!doc2D) return;
  doc2D->StampBracket(false);
  if (!rows) {
    for (StampStash& stamp : m_stamps)
      if (stamp.Stamp() && zvapi::IsSameObject(stamp.GetDoc(), doc)) stamp.Stamp()->Update();
  } else {
    for (size_t row : *rows) {
      for (size_t i = 0; i < m_stamps.size();) {
        if (zvapi::IsSameObject(m_stamps[i].GetDoc(), doc) && m_stamps[i].Update(row))
          m_stamps.erase(m_stamps.begin() + ptrdiff_t(i));
        else
          ++i;
      }
    }
  }
  doc2D->StampBracket(true);
}

bool FindAndReplaceManager::ReplaceAllText() {
  RemoveHighlight();
  UpdateReplaceHistory();
  if (isReplaceListEmpty()) SearchInDocuments(nullptr);
  bool changed = false;
  const std::vector<zvapi::IZelvraDocumentPtr> docs = m_allDocs;
  for (const zvapi::IZelvraDocumentPtr& doc : docs) {
    SetActiveDoc(doc, true);
    // The document's change bracket closes on a host call that throws as well.
    const zl::IfThrown close([&doc] { SetActiveDoc(doc, false); });
    bool docChanged = ReplaceInLines(doc, AllRows);
    docChanged = ReplaceInMarks(doc, AllRows) || docChanged;
    docChanged = ReplaceInSpecRough(doc, AllRows) || docChanged;
    docChanged = ReplaceInText(doc, AllRows) || docChanged;
    docChanged = ReplaceInTechDem(doc, AllRows) || docChanged;
    changed = changed || docChanged;
    ApplyStamps(doc, nullptr);
    for (SpcStash& spc : m_specObjs)
      if (spc.Object() && zvapi::IsSameObject(spc.GetDoc(), doc)) spc.Object()->Update();
    SetActiveDoc(doc, false);
  }
  CheckForError(zvapi::etError10, IDS_NFR_DEG_OBJ);
  return changed;
}

bool FindAndReplaceManager::ReplaceInSelected() {
  std::vector<size_t> rows;
  if (m_replaceList)
    for (int row : m_replaceList->GetCheckedRows()) rows.push_back(size_t(int64_t(row)));
  UpdateReplaceHistory();
  std::sort(rows.begin(), rows.end(), [](size_t a, size_t b) {
    return CompareSArrayItemsReverse(a, b) < 0;
  });
  if (!rows.empty()) {
    const std::vector<zvapi::IZelvraDocumentPtr> docs = m_allDocs;
    for (const zvapi::IZelvraDocumentPtr& doc : docs) {
      SetActiveDoc(doc, true);
      const zl::IfThrown close([&doc] { SetActiveDoc(doc, false); });
      for (size_t row : rows) {
        if (ReplaceInLines(doc, row) || ReplaceInMarks(doc, row) || ReplaceInSpecRough(doc, row) ||
            ReplaceInText(doc, row) || ReplaceInTechDem(doc, row))
          continue;
      }
      if (!m_stamps.empty()) ApplyStamps(doc, &rows);
      if (!m_specObjs.empty()) {
        for (size_t row : rows) {
          for (size_t i = 0; i < m_specObjs.size();) {
            if (zvapi::IsSameObject(m_specObjs[i].GetDoc(), doc) && m_specObjs[i].Update(row))
              m_specObjs.erase(m_specObjs.begin() + ptrdiff_t(i));
            else
              ++i;
          }
        }
      }
      SetActiveDoc(doc, false);
    }
  }
  CheckForError(zvapi::etError10, IDS_NFR_DEG_OBJ);
  return !rows.empty();
}

namespace {

// The object of the last handled hit of a walk: it is brought up to date when the walk moves on
// to another object and once more at the end, so each run of hits on one object updates it once.
template <class Ptr, class UpdateFn>
class Remembered {
 public:
  explicit Remembered(UpdateFn update) : m_update(update) {}
  void Take(const Ptr& obj) {
    if (m_taken && zvapi::IsSameObject(m_obj, obj)) return;
    Flush();
    m_obj = obj;
    m_taken = true;
  }
  void Flush() {
    if (m_obj) m_update(m_obj);
  }
  const Ptr& Get() const { return m_obj; }
  bool Taken() const { return m_taken; }

 private:
  UpdateFn m_update;
  Ptr m_obj;
  bool m_taken = false;
};

template <class Ptr, class UpdateFn>
Remembered<Ptr, UpdateFn> MakeRemembered(UpdateFn update) {
  return Remembered<Ptr, UpdateFn>(update);
}

}  // namespace

template <class Stash, class Handle>
bool FindAndReplaceManager::WalkStashes(std::vector<std::shared_ptr<Stash>>& stashes,
                                        const zvapi::IZelvraDocumentPtr& kDoc,
                                        size_t indexInControl, Handle handle) {
  if (stashes.empty()) return false;
  bool result = false;
  for (size_t i = stashes.size(); i-- > 0;) {
    std::shared_ptr<Stash> stash = stashes[i];
    if (!IsRightStash(stash.get(), kDoc, indexInControl)) continue;
    handle(*stash);
    stashes.erase(stashes.begin() + ptrdiff_t(i));
    result = true;
    if (indexInControl != AllRows) break;
  }
  return result;
}

bool FindAndReplaceManager::ReplaceInLines(const zvapi::IZelvraDocumentPtr& kDoc,
                                           size_t indexInControl) {
  auto object = MakeRemembered<zvapi::IDrawingObjectPtr>(
      [](const zvapi::IDrawingObjectPtr& obj) { obj->Update(); });
  const bool result = WalkStashes(m_lines, kDoc, indexInControl, [&](LineStash& stash) {
    if (const zvapi::ITextLinePtr& line = stash.GetTextLine())
      line->Replace(stash.GetPositionInLine(), stash.GetLineNumber(), m_oldString, m_newString,
                    m_search.caseSensitive, m_search.wholeWord, 0);
    object.Take(stash.GetDrawingObject());
  });
  object.Flush();
  return result;
}

bool FindAndReplaceManager::ReplaceInMarks(const zvapi::IZelvraDocumentPtr& kDoc,
                                           size_t indexInControl) {
  auto remembered =
      MakeRemembered<zvapi::IMarkPtr>([](const zvapi::IMarkPtr& mark) {
        if (auto obj = zvapi::QueryPtr<zvapi::IDrawingObject>(mark)) obj->Update();
      });
  const bool result = WalkStashes(m_markComments, kDoc, indexInControl, [&](MarkStash& stash) {
    zvapi::IMarkPtr mark = zvapi::QueryPtr<zvapi::IMark>(stash.GetDrawingObject());
    if (!mark) return;
    mark->SetString(
        ReplaceInString(stash.GetPositionInLine(), stash.GetLineNumber(), mark->GetString()));
    remembered.Take(mark);
  });
  remembered.Flush();
  return result;
}

bool FindAndReplaceManager::ReplaceInSpecRough(const zvapi::IZelvraDocumentPtr& kDoc,
                                               size_t indexInControl) {
  auto remembered = MakeRemembered<zvapi::ISpecRoughPtr>(
      [](const zvapi::ISpecRoughPtr& rough) { rough->Update(); });
  const bool result =
      WalkStashes(m_specRoughs, kDoc, indexInControl, [&](SpecRoughStash& stash) {
        const zvapi::ISpecRoughPtr& rough = stash.GetSpecRough();
        if (!rough) return;
        rough->SetText(
            ReplaceInString(stash.GetPositionInLine(), stash.GetLineNumber(), rough->GetText()));
        remembered.Take(rough);
      });
  remembered.Flush();
  return result;
}

bool FindAndReplaceManager::ReplaceInTechDem(const zvapi::IZelvraDocumentPtr& kDoc,
                                             size_t indexInControl) {
  auto remembered = MakeRemembered<zvapi::ITechnicalDemandPtr>(
      [](const zvapi::ITechnicalDemandPtr& tech) { tech->Update(); });
  const bool result = WalkStashes(m_techDems, kDoc, indexInControl, [&](TechDemStash& stash) {
    const zvapi::ITextPtr& text = stash.GetText();
    if (!text) return;
    text->Replace(stash.GetPositionInLine(), stash.GetLineNumber(), m_oldString, m_newString,
                  m_search.caseSensitive, m_search.wholeWord, 0);
    remembered.Take(stash.GetTech());
  });
  remembered.Flush();
  return result;
}

bool FindAndReplaceManager::ReplaceInText(const zvapi::IZelvraDocumentPtr& kDoc,
                                          size_t indexInControl) {
  auto object = MakeRemembered<zvapi::IDrawingObjectPtr>(
      [](const zvapi::IDrawingObjectPtr& obj) { obj->Update(); });
  // The text document of the last hit, with the kind of text recorded on entering it.
  TextType textDocType = def_text;
  auto textDoc = MakeRemembered<zvapi::ITextDocumentPtr>(
      [&textDocType](const zvapi::ITextDocumentPtr& doc) {
        doc->Update();
        if (textDocType == stamp_text) doc->SwitchStamp(false);
      });
  // The descriptions touched, each once, closed in the order of their pointers.
  std::map<zvapi::ISpecificationDescription*, zvapi::ISpecificationDescriptionPtr> touched;
  const bool result = WalkStashes(m_texts, kDoc, indexInControl, [&](TextStash& stash) {
    const zvapi::ITextPtr& text = stash.GetText();
    if (!text) return;
    if (stash.GetType() == spec_text && stash.GetDescription()) {
      stash.GetDescription()->UpdateDescription(false);
      touched.emplace(stash.GetDescription().get(), stash.GetDescription());
    }
    text->Replace(stash.GetPositionInLine(), stash.GetLineNumber(), m_oldString, m_newString,
                  m_search.caseSensitive, m_search.wholeWord, 0);
    object.Take(stash.GetDrawingObject());
    zvapi::ITextDocumentPtr hitDoc = zvapi::QueryPtr<zvapi::ITextDocument>(stash.GetDoc());
    if (!textDoc.Taken() || !zvapi::IsSameObject(textDoc.Get(), hitDoc)) {
      textDoc.Take(hitDoc);
      textDocType = stash.GetType();
    }
  });
  object.Flush();
  textDoc.Flush();
  for (const auto& [key, descr] : touched) descr->UpdateDescription(true);
  return result;
}
