/*
 * Writes the new text into the recorded hits, either all of them or the rows ticked in the list.
 * ReplaceAllText and ReplaceInSelected open a change bracket on each document, send its hits
 * through one walk for each kind of record, then update the stamps and specification objects tied
 * to those rows. The walks find records through a plan, an index by document and by row whose
 * entries are positions in the hit vectors. While a plan lives, handled records are therefore only
 * set to null in place; the vectors are compacted when the outermost PlanScope ends.
 */
#include <algorithm>
#include <map>

#include "FindAndReplaceManager.h"
#include "IfThrown.h"
#include "LibFunctions.h"
#include "zellib.h"

// Builds a new string and leaves the document alone; the walks over marks and roughness texts
// write it back, as they treat their text as one string. The two stored parts of the position are
// joined into the single one the matcher takes.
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
// The plan of a replacement.

const void* DocumentKey(const zvapi::IZelvraDocumentPtr& doc) {
  // The pointer to one agreed interface serves as the map key, so the lookup does not depend on
  // which smart pointer the caller holds. A null document gives a null key.
  return doc ? doc->QueryInterface(zvapi::IAPIObject::IID) : nullptr;
}

const std::vector<size_t>& ListPlaces::OfDocument(const zvapi::IZelvraDocumentPtr& doc) const {
  // The result is a reference, so a document without entries needs an empty vector that outlives
  // the call.
  static const std::vector<size_t> none;
  const auto found = m_byDocument.find(DocumentKey(doc));
  return found == m_byDocument.end() ? none : found->second;
}

size_t ListPlaces::OfRow(size_t row) const {
  // The search relies on m_byRow being sorted. With (2,0), (2,3), (5,1), row 2 lands on (2,0) and
  // gives position 0, while row 3 lands on (5,1), whose row differs, and gives kNone.
  const auto at = std::lower_bound(m_byRow.begin(), m_byRow.end(), std::make_pair(row, size_t(0)));
  return at != m_byRow.end() && at->first == row ? at->second : kNone;
}

namespace {

template <class Stash>
void PlaceRecords(ListPlaces& places, const std::vector<std::shared_ptr<Stash>>& records) {
  // The function below returns a reference, so a null record needs a lasting empty pointer to
  // refer to; a temporary would dangle.
  static const zvapi::IZelvraDocumentPtr noDoc;
  places.Build(
      records.size(),
      [&](size_t i) -> const zvapi::IZelvraDocumentPtr& {
        return records[i] ? records[i]->GetDoc() : noDoc;
      },
      [&](size_t i, auto add) {
        if (records[i]) add(records[i]->GetIndex());
      });
}

template <class Owner>
void PlaceOwners(ListPlaces& places, const std::vector<Owner>& owners) {
  // One owner can hold several rows, and each is added with the owner's position: an owner at
  // position 0 with rows 4 and 5 is to be found by either of them.
  places.Build(
      owners.size(),
      [&](size_t i) -> const zvapi::IZelvraDocumentPtr& { return owners[i].GetDoc(); },
      [&](size_t i, auto add) {
        for (size_t row : owners[i].m_indices) add(row);
      });
}

// Drops the entries the replacement let go of.
template <class Stash>
void DropHandled(std::vector<std::shared_ptr<Stash>>& records) {
  records.erase(std::remove(records.begin(), records.end(), nullptr), records.end());
}

template <class Owner>
void DropRemoved(std::vector<Owner>& owners, const std::vector<bool>& gone) {
  // Moves the kept owners forward in their old order. With gone = false, true, false, the first
  // stays, the third moves to position 1 and the tail is erased. Owners beyond the end of the
  // flags are kept, and the test on kept avoids moving an element onto itself.
  size_t kept = 0;
  for (size_t i = 0; i < owners.size(); ++i)
    if (i >= gone.size() || !gone[i]) {
      if (kept != i) owners[kept] = std::move(owners[i]);
      ++kept;
    }
  owners.erase(owners.begin() + ptrdiff_t(kept), owners.end());
}

}  // namespace

// The plan stores positions, so until EndPlan nothing may be inserted into or erased from the
// vectors it was built on.
void FindAndReplaceManager::MakePlan() {
  m_plan = std::make_unique<ReplacePlan>();
  PlaceRecords(m_plan->lines, m_lines);
  PlaceRecords(m_plan->marks, m_markComments);
  PlaceRecords(m_plan->roughs, m_specRoughs);
  PlaceRecords(m_plan->texts, m_texts);
  PlaceRecords(m_plan->techDems, m_techDems);
  PlaceOwners(m_plan->stamps, m_stamps);
  PlaceOwners(m_plan->specObjs, m_specObjs);
  m_plan->stampGone.assign(m_stamps.size(), false);
  m_plan->specGone.assign(m_specObjs.size(), false);
  // These counters let ReplaceInSelected skip the work on owners once all of them have been
  // updated.
  m_plan->stampsLeft = m_stamps.size();
  m_plan->specsLeft = m_specObjs.size();
}

void FindAndReplaceManager::EndPlan() {
  if (!m_plan) return;
  DropHandled(m_lines);
  DropHandled(m_markComments);
  DropHandled(m_specRoughs);
  DropHandled(m_texts);
  DropHandled(m_techDems);
  DropRemoved(m_stamps, m_plan->stampGone);
  DropRemoved(m_specObjs, m_plan->specGone);
  // Comes last, since the removal flags used just above are part of the plan.
  m_plan.reset();
}

// Only the scope that finds no plan creates one and later ends it. Nested scopes, such as those of
// the walks called from ReplaceAllText, share the plan already there, and each walk can still be
// called on its own.
FindAndReplaceManager::PlanScope::PlanScope(FindAndReplaceManager& manager)
    : m_manager(manager), m_own(!manager.m_plan) {
  if (m_own) m_manager.MakePlan();
}

// Runs when an exception leaves the scope as well, so the vectors do not keep null entries or a
// stale plan.
FindAndReplaceManager::PlanScope::~PlanScope() {
  if (m_own) m_manager.EndPlan();
}

// ---------------------------------------------------------------------------------------------
// Replacement.

namespace {

// Updates each owner of the document that holds one of the rows (largest first), once, and
// marks it removed.
template <class Owner>
void UpdateOwnersOfRows(std::vector<Owner>& owners, const ListPlaces& places,
                        std::vector<bool>& gone, size_t& left, const zvapi::IZelvraDocumentPtr& doc,
                        const std::vector<size_t>& rows) {
  for (size_t row : rows) {
    const size_t i = places.OfRow(row);
    // An owner that was already updated is skipped, so two ticked rows of the same stamp update it
    // once.
    if (i == ListPlaces::kNone || i >= owners.size() || gone[i]) continue;
    if (zvapi::IsSameObject(owners[i].GetDoc(), doc) && owners[i].Update(row)) {
      gone[i] = true;
      --left;
    }
  }
}

}  // namespace

// Without rows, every stamp of the document is updated and none is marked as gone, so all stay in
// m_stamps. With rows, only the stamps holding one of them are updated, and those leave the vector
// when the plan ends.
void FindAndReplaceManager::ApplyStamps(const zvapi::IZelvraDocumentPtr& doc,
                                        const std::vector<size_t>* rows) {
  // The stamp bracket belongs to the document whose stamps are applied.
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc);
  if (!doc2D) return;
  PlanScope plan(*this);
  doc2D->StampBracket(false);
  if (!rows) {
    for (size_t i : m_plan->stamps.OfDocument(doc))
      if (m_stamps[i].Stamp()) m_stamps[i].Stamp()->Update();
  } else {
    UpdateOwnersOfRows(m_stamps, m_plan->stamps, m_plan->stampGone, m_plan->stampsLeft, doc, *rows);
  }
  doc2D->StampBracket(true);
}

bool FindAndReplaceManager::ReplaceAllText() {
  RemoveHighlight();
  UpdateReplaceHistory();
  // Lets the command work without an earlier search. It must happen before the plan is made,
  // because a search refills the vectors the plan points into.
  if (isReplaceListEmpty()) SearchInDocuments(nullptr);
  bool changed = false;
  {
    PlanScope plan(*this);
    // A copy, so the loop stays valid even if a host call leads to a change of m_allDocs.
    const std::vector<zvapi::IZelvraDocumentPtr> docs = m_allDocs;
    for (const zvapi::IZelvraDocumentPtr& doc : docs) {
      SetActiveDoc(doc, true);
      // The document's change bracket closes on a host call that throws as well.
      const zl::IfThrown close([&doc] { SetActiveDoc(doc, false); });
      bool docChanged = ReplaceInLines(doc, AllRows);
      // The call stands before the || so that each kind of hit is processed even when an earlier
      // one has already reported a change.
      docChanged = ReplaceInMarks(doc, AllRows) || docChanged;
      docChanged = ReplaceInSpecRough(doc, AllRows) || docChanged;
      docChanged = ReplaceInText(doc, AllRows) || docChanged;
      docChanged = ReplaceInTechDem(doc, AllRows) || docChanged;
      changed = changed || docChanged;
      // Stamps and specification objects are updated after the walks, when the new texts are in
      // place, and before the change bracket closes.
      ApplyStamps(doc, nullptr);
      for (size_t i : m_plan->specObjs.OfDocument(doc))
        if (m_specObjs[i].Object()) m_specObjs[i].Object()->Update();
      SetActiveDoc(doc, false);
    }
  }
  CheckForError(zvapi::etError10, IDS_NFR_DEG_OBJ);
  return changed;
}

bool FindAndReplaceManager::ReplaceInSelected() {
  std::vector<size_t> rows;
  if (m_replaceList)
    for (int row : m_replaceList->GetCheckedRows()) rows.push_back(size_t(int64_t(row)));
  UpdateReplaceHistory();
  // Larger rows come first for the same reason that WalkStashes goes backwards.
  std::sort(rows.begin(), rows.end(),
            [](size_t a, size_t b) { return CompareSArrayItemsReverse(a, b) < 0; });
  if (!rows.empty()) {
    PlanScope plan(*this);
    // A row is one hit of one document: each document is given only its own rows, largest first.
    std::unordered_map<const void*, std::vector<size_t>> rowsOfDoc;
    // The grouping has to be finished before the first replacement, because a handled record
    // becomes null and RecordDocument could no longer tell its document.
    for (size_t row : rows) {
      const zvapi::IZelvraDocumentPtr* doc = RecordDocument(row);
      if (doc) rowsOfDoc[DocumentKey(*doc)].push_back(row);
    }
    const std::vector<zvapi::IZelvraDocumentPtr> docs = m_allDocs;
    for (const zvapi::IZelvraDocumentPtr& doc : docs) {
      SetActiveDoc(doc, true);
      const zl::IfThrown close([&doc] { SetActiveDoc(doc, false); });
      const auto found = rowsOfDoc.find(DocumentKey(doc));
      static const std::vector<size_t> none;
      const std::vector<size_t>& docRows = found == rowsOfDoc.end() ? none : found->second;
      for (size_t row : docRows) {
        // A row belongs to one hit, so the chain stops at the first kind that takes it.
        if (ReplaceInLines(doc, row) || ReplaceInMarks(doc, row) || ReplaceInSpecRough(doc, row) ||
            ReplaceInText(doc, row) || ReplaceInTechDem(doc, row))
          continue;
      }
      if (m_plan->stampsLeft) ApplyStamps(doc, &docRows);
      if (m_plan->specsLeft)
        UpdateOwnersOfRows(m_specObjs, m_plan->specObjs, m_plan->specGone, m_plan->specsLeft, doc,
                           docRows);
      SetActiveDoc(doc, false);
    }
  }
  CheckForError(zvapi::etError10, IDS_NFR_DEG_OBJ);
  // True as soon as a row was ticked, which makes OnButtonClick search again.
  return !rows.empty();
}

// Needs a live plan. The pointer leads into the record itself, so it must be used before a walk
// releases that record. Null means that no list holds a live record for the row.
const zvapi::IZelvraDocumentPtr* FindAndReplaceManager::RecordDocument(size_t row) const {
  auto of = [row](const ListPlaces& places,
                  const auto& records) -> const zvapi::IZelvraDocumentPtr* {
    const size_t i = places.OfRow(row);
    return i < records.size() && records[i] ? &records[i]->GetDoc() : nullptr;
  };
  const zvapi::IZelvraDocumentPtr* doc = of(m_plan->lines, m_lines);
  if (!doc) doc = of(m_plan->marks, m_markComments);
  if (!doc) doc = of(m_plan->roughs, m_specRoughs);
  if (!doc) doc = of(m_plan->texts, m_texts);
  if (!doc) doc = of(m_plan->techDems, m_techDems);
  return doc;
}

namespace {

// The object of the last handled hit of a walk: it is brought up to date when the walk moves on
// to another object and once more at the end, so each run of hits on one object updates it once.
template <class Ptr, class UpdateFn>
class Remembered {
 public:
  explicit Remembered(UpdateFn update) : m_update(update) {}
  void Take(const Ptr& obj) {
    // m_taken tells "no hit yet" apart from "the last hit had a null object"; Flush passes over a
    // null object.
    if (m_taken && zvapi::IsSameObject(m_obj, obj)) return;
    // The previous object is updated before it is overwritten, as this is the last moment it is
    // known.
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
  // The type of a lambda cannot be written out, so this function deduces it while the caller names
  // only the pointer type.
  return Remembered<Ptr, UpdateFn>(update);
}

}  // namespace

// Hands the matching hits of one document to handle and releases each of them afterwards. The
// result says that a record was taken, even if its handler found nothing to write to. Handlers
// must not resize the vector, since the plan refers to its positions.
template <class Stash, class Handle>
bool FindAndReplaceManager::WalkStashes(std::vector<std::shared_ptr<Stash>>& stashes,
                                        const ListPlaces& places,
                                        const zvapi::IZelvraDocumentPtr& kDoc,
                                        size_t indexInControl, Handle handle) {
  if (stashes.empty()) return false;
  auto take = [&](size_t i) {
    if (i >= stashes.size() || !IsRightStash(stashes[i].get(), kDoc, indexInControl)) return false;
    // Held while it is handled, then let go in place: it leaves the list when the plan ends.
    const std::shared_ptr<Stash> stash = stashes[i];
    handle(*stash);
    stashes[i].reset();
    return true;
  };
  // A single row is looked up directly; IsRightStash still checks that it belongs to the document
  // and is not read-only.
  if (indexInControl != AllRows) return take(places.OfRow(indexInControl));
  bool result = false;
  const std::vector<size_t>& ofDoc = places.OfDocument(kDoc);
  // Going backwards keeps the positions of earlier hits valid when they were recorded front to
  // back. With hits at 0 and 3 in "ab ab", replacing the one at 0 by "abcd" first would push the
  // other to 5; replacing the one at 3 first leaves 0 where it is. The call stands before the ||
  // so that no hit is skipped.
  for (size_t k = ofDoc.size(); k-- > 0;) result = take(ofDoc[k]) || result;
  return result;
}

bool FindAndReplaceManager::ReplaceInLines(const zvapi::IZelvraDocumentPtr& kDoc,
                                           size_t indexInControl) {
  PlanScope plan(*this);
  auto object = MakeRemembered<zvapi::IDrawingObjectPtr>(
      [](const zvapi::IDrawingObjectPtr& obj) { obj->Update(); });
  const bool result =
      WalkStashes(m_lines, m_plan->lines, kDoc, indexInControl, [&](LineStash& stash) {
        if (const zvapi::ITextLinePtr& line = stash.GetTextLine())
          line->Replace(stash.GetPositionInLine(), stash.GetLineNumber(), m_oldString, m_newString,
                        m_search.caseSensitive, m_search.wholeWord, 0);
        // Noted after the line is changed, so that the update of the object includes the new text.
        object.Take(stash.GetDrawingObject());
      });
  // The walk updates an object only when the next one arrives, so the last one is still waiting
  // here.
  object.Flush();
  return result;
}

bool FindAndReplaceManager::ReplaceInMarks(const zvapi::IZelvraDocumentPtr& kDoc,
                                           size_t indexInControl) {
  PlanScope plan(*this);
  auto remembered = MakeRemembered<zvapi::IMarkPtr>([](const zvapi::IMarkPtr& mark) {
    if (auto obj = zvapi::QueryPtr<zvapi::IDrawingObject>(mark)) obj->Update();
  });
  const bool result =
      WalkStashes(m_markComments, m_plan->marks, kDoc, indexInControl, [&](MarkStash& stash) {
        zvapi::IMarkPtr mark = zvapi::QueryPtr<zvapi::IMark>(stash.GetDrawingObject());
        if (!mark) return;
        // The string is read afresh for each hit, so several hits in one mark build on each other
        // instead of overwriting the previous replacement.
        mark->SetString(
            ReplaceInString(stash.GetPositionInLine(), stash.GetLineNumber(), mark->GetString()));
        remembered.Take(mark);
      });
  remembered.Flush();
  return result;
}

bool FindAndReplaceManager::ReplaceInSpecRough(const zvapi::IZelvraDocumentPtr& kDoc,
                                               size_t indexInControl) {
  PlanScope plan(*this);
  auto remembered = MakeRemembered<zvapi::ISpecRoughPtr>(
      [](const zvapi::ISpecRoughPtr& rough) { rough->Update(); });
  const bool result =
      WalkStashes(m_specRoughs, m_plan->roughs, kDoc, indexInControl, [&](SpecRoughStash& stash) {
        const zvapi::ISpecRoughPtr& rough = stash.GetSpecRough();
        if (!rough) return;
        // As with marks, the current text is read for each hit and written back whole, while the
        // update waits until the walk leaves this object.
        rough->SetText(
            ReplaceInString(stash.GetPositionInLine(), stash.GetLineNumber(), rough->GetText()));
        remembered.Take(rough);
      });
  remembered.Flush();
  return result;
}

bool FindAndReplaceManager::ReplaceInTechDem(const zvapi::IZelvraDocumentPtr& kDoc,
                                             size_t indexInControl) {
  PlanScope plan(*this);
  auto remembered = MakeRemembered<zvapi::ITechnicalDemandPtr>(
      [](const zvapi::ITechnicalDemandPtr& tech) { tech->Update(); });
  const bool result =
      WalkStashes(m_techDems, m_plan->techDems, kDoc, indexInControl, [&](TechDemStash& stash) {
        const zvapi::ITextPtr& text = stash.GetText();
        if (!text) return;
        text->Replace(stash.GetPositionInLine(), stash.GetLineNumber(), m_oldString, m_newString,
                      m_search.caseSensitive, m_search.wholeWord, 0);
        // The text is edited through its own interface, but the update goes to the technical
        // demand that holds it.
        remembered.Take(stash.GetTech());
      });
  remembered.Flush();
  return result;
}

bool FindAndReplaceManager::ReplaceInText(const zvapi::IZelvraDocumentPtr& kDoc,
                                          size_t indexInControl) {
  PlanScope plan(*this);
  auto object = MakeRemembered<zvapi::IDrawingObjectPtr>(
      [](const zvapi::IDrawingObjectPtr& obj) { obj->Update(); });
  // The text document of the last hit, with the kind of text recorded on entering it.
  TextType textDocType = def_text;
  auto textDoc =
      MakeRemembered<zvapi::ITextDocumentPtr>([&textDocType](const zvapi::ITextDocumentPtr& doc) {
        // The document is updated before it is switched away from its stamp. textDocType is
        // captured by reference, so this reads the kind that was recorded for the document being
        // left.
        doc->Update();
        if (textDocType == stamp_text) doc->SwitchStamp(false);
      });
  // The descriptions touched, each once, closed in the order of their pointers.
  std::map<zvapi::ISpecificationDescription*, zvapi::ISpecificationDescriptionPtr> touched;
  const bool result =
      WalkStashes(m_texts, m_plan->texts, kDoc, indexInControl, [&](TextStash& stash) {
        const zvapi::ITextPtr& text = stash.GetText();
        if (!text) return;
        if (stash.GetType() == spec_text && stash.GetDescription()) {
          // The description is told before its text changes; the matching call with true follows
          // once for each description after the walk.
          stash.GetDescription()->UpdateDescription(false);
          touched.emplace(stash.GetDescription().get(), stash.GetDescription());
        }
        text->Replace(stash.GetPositionInLine(), stash.GetLineNumber(), m_oldString, m_newString,
                      m_search.caseSensitive, m_search.wholeWord, 0);
        object.Take(stash.GetDrawingObject());
        zvapi::ITextDocumentPtr hitDoc = zvapi::QueryPtr<zvapi::ITextDocument>(stash.GetDoc());
        // The type may be stored only after Take, because Take first finishes the previous
        // document and needs the old value. Further hits in the same document keep the type
        // recorded on entering it.
        if (!textDoc.Taken() || !zvapi::IsSameObject(textDoc.Get(), hitDoc)) {
          textDoc.Take(hitDoc);
          textDocType = stash.GetType();
        }
      });
  // Objects are finished first, then the last text document, and the descriptions are closed only
  // when both are up to date.
  object.Flush();
  textDoc.Flush();
  for (const auto& [key, descr] : touched) descr->UpdateDescription(true);
  return result;
}
