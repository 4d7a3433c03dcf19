/*
 * Collects the occurrences of m_oldString in a document: each hit becomes a row in the replace
 * list, and nearly each one also a stash record for a later replacement. Control runs from a scope
 * (views, selection, fragment) through ObjIter and the visibility checks to findByObject, which
 * picks a finder by object type; the finders end in a few search primitives that write rows and
 * records. The primitives share m_indexInControl, the number of the next row, so rows and records
 * must be made in the same order. m_currentDoc, m_oldString and the search options have to be set
 * before a walk starts. m_currentObj, m_tempDesr and m_sysMacro carry context from the outer
 * finders down to the primitives.
 */
#include "FindAndReplaceManager.h"

#include <algorithm>
#include <climits>

#include "LibFunctions.h"
#include "zellib.h"

using namespace zvapi;

namespace {
// A type code the host's enumeration does not name; the host reports it for marks of its own.
constexpr int kUnnamedMarkType = 10190;

// The stamp cells every sheet of a document shares; searched once per search.
const std::vector<int>& SystemStampCells() {
  static const std::vector<int> cells = {1,   2,   3,   5,   8,   9,   10,  40,  41,
                                         42,  43,  44,  53,  110, 111, 112, 113, 114,
                                         115, 130, 131, 132, 133, 134, 135};
  return cells;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Matching in strings.

MarkedLine GetMarkedLine(const ITextLinePtr& line) {
  // Null items are left out, and a null line yields the marking of an empty item list, so callers
  // get a usable value in both cases.
  std::vector<SeparatorItem> items;
  if (line) {
    for (int i = 0; i < line->GetCount(); ++i)
      if (const ITextItemPtr item = line->GetItem(i))
        items.push_back({item->GetItemType(), item->GetStr()});
  }
  return MarkLine(items);
}

bool isSystemType(std::vector<int>& systemTypes, int id) {
  for (int t : systemTypes)
    if (t == id) return true;
  return false;
}

// Built anew on each call from the current string and options, so a change to them takes effect
// with the next comparison.
StringMatcher FindAndReplaceManager::Matcher() const {
  return {m_oldString, m_search.caseSensitive, m_search.wholeWord};
}

// Serves the plain strings; texts and text lines are searched by the host through SearchText and
// SearchTextLine instead.
void FindAndReplaceManager::CompareStrings(const std::wstring& str,
                                           std::vector<size_t>& positions) const {
  Matcher().Find(str, positions);
}

// ---------------------------------------------------------------------------------------------
// The panel object.

FindAndReplaceManager::FindAndReplaceManager() = default;

FindAndReplaceManager::~FindAndReplaceManager() { Disconnect(); }

// Records name their rows by number, so the lists of records and the rows are emptied together;
// clearing just one side would leave numbers that point at nothing. The row counter
// m_indexInControl is not touched here, so numbering from the start again needs a separate reset.
void FindAndReplaceManager::ClearStashs() {
  m_lines.clear();
  m_texts.clear();
  m_markComments.clear();
  m_specRoughs.clear();
  m_techDems.clear();
  m_stamps.clear();
  m_specObjs.clear();
  if (m_replaceList) m_replaceList->ClearRows();
  // No row of the emptied list is ticked.
  m_itemsSelected = 0;
  SetCtrlButtonEnable(IDS_NFR_REPLACE, IDS_NFR_REPLACE1, false);
  m_allDocs.clear();
}

// m_sysMacro is true while findInMacro walks a macro with a library identity. Without a document
// the answer is also true, and the test order keeps the null document from being reached.
bool FindAndReplaceManager::IsReadOnly() {
  return m_sysMacro || !m_currentDoc || m_currentDoc->IsReadOnly();
}

// The map belongs to the caller: findInStamp makes one per call, so what counts as already
// searched lasts for that run over the sheets.
bool FindAndReplaceManager::NeedFindInSystemId(std::map<int, bool>& map, int id) {
  return FirstSearchOfSystemCell(map, id);
}

// Null when no document is set. The primitives give up in that case, because a row needs its
// frame.
IDocumentFramePtr FindAndReplaceManager::CurrentFrame() const {
  return m_currentDoc ? m_currentDoc->GetDocumentFrame() : nullptr;
}

// Does not advance m_indexInControl; the caller does that once per row. Without a replace list
// nothing is shown, yet counting and recording go on as usual.
void FindAndReplaceManager::AddRow(const IDocumentFramePtr& frame, const HitRow& row,
                                   bool readOnly) {
  if (m_replaceList)
    m_replaceList->AddRow(frame, row.text, m_oldString, static_cast<int>(row.position), readOnly);
}

// ---------------------------------------------------------------------------------------------
// The search primitives.

template <class MakeRecord>
bool FindAndReplaceManager::ListTextOccurrences(const ITextPtr& text, MakeRecord&& makeRecord) {
  if (!text || m_oldString.empty() || !m_currentDoc) return false;
  // The frame is asked for at the first occurrence: most texts hold none.
  IDocumentFramePtr frame;
  const int length = static_cast<int>(m_oldString.size());
  const bool cs = m_search.caseSensitive, ww = m_search.wholeWord;
  int askLine = 0, askPos = 0, line = 0, pos = 0;
  // No accepted answer has a negative line, since the check below stops at a line before askLine,
  // so -1 makes the first hit build its marking.
  int markedIndex = -1;
  MarkedLine marked;
  bool listed = false;
  for (bool found = text->SearchText(0, 0, m_oldString, cs, ww, pos, line); found;
       found = text->SearchText(askPos, askLine, m_oldString, cs, ww, pos, line)) {
    // An answer before the place asked for would repeat occurrences without end.
    if (line < askLine || (line == askLine && pos < askPos) || pos < 0) break;
    if (line != markedIndex) {
      const ITextLinePtr textLine = text->GetLine(line);
      if (!textLine) break;
      marked = GetMarkedLine(textLine);
      markedIndex = line;
    }
    // The frame can be missing only at the first hit, as it is kept afterwards, so this return
    // never leaves rows behind.
    if (!frame && !(frame = CurrentFrame())) return false;
    // The row is made from the occurrence the host answered, so row and record name the same one.
    const HitRow row = RowOfOccurrence(marked, size_t(pos), m_oldString.size());
    // Either reason is enough: the whole document or macro cannot be changed, or this one
    // occurrence is fixed within its line.
    const bool readOnly = IsReadOnly() || row.Fixed();
    AddRow(frame, row, readOnly);
    // The record must be made before the counter moves, because it stores m_indexInControl as the
    // number of the row just added. Incrementing first would tie each record to the row after its
    // own.
    makeRecord(line, pos, readOnly);
    ++m_indexInControl;
    listed = true;
    // Guards the addition below: with a length of 3, a position above INT_MAX - 3 would overflow
    // the int, so the search ends there.
    if (pos > INT_MAX - length) break;
    askLine = line;
    // Continuing behind the whole match keeps hits from overlapping. For "aa" in "aaaa" the hit at
    // 0 leads to a question from 2, so position 1 is not listed.
    askPos = pos + length;
  }
  return listed;
}

// drawingObject may be null, as it is for stamp cells, specification columns and the main text of
// a text document. For spec_text the record also takes m_tempDesr, which is set while
// findInSpecifications loops over the descriptions and reset after it.
bool FindAndReplaceManager::findInText(const ITextPtr& text, const IDrawingObjectPtr& drawingObject,
                                       TextType type) {
  return ListTextOccurrences(text, [&](int line, int pos, bool readOnly) {
    auto record = std::make_shared<TextStash>(text, m_indexInControl, line, pos, drawingObject);
    record->SetDoc(m_currentDoc);
    record->SetType(type);
    if (type == spec_text) record->SetDescription(m_tempDesr);
    record->SetReadOnly(readOnly);
    m_texts.push_back(std::move(record));
  });
}

// Works in two passes: first the host's answers are collected, then rows and records are written
// in order of position. The owner put into the record comes from m_currentObj, so the caller must
// have set that to the object the line belongs to.
bool FindAndReplaceManager::findInTextLine(const ITextLinePtr& textLine) {
  const IDocumentFramePtr frame = CurrentFrame();
  if (!frame || !textLine || m_oldString.empty()) return false;
  const int length = static_cast<int>(m_oldString.size());
  const bool cs = m_search.caseSensitive, ww = m_search.wholeWord;
  // Occurrences by position, each with the line coordinate the host answered.
  std::map<int, int> occurrences;
  int askPos = 0, askCoordinate = 0, pos = 0, coordinate = 0;
  while (textLine->SearchTextLine(askPos, askCoordinate, m_oldString, cs, ww, pos, coordinate)) {
    // An answer that does not move on would repeat without end.
    if (pos < askPos || occurrences.count(pos)) break;
    occurrences[pos] = coordinate;
    if (pos > INT_MAX - length) break;
    askPos = pos + length;
    // The coordinate from the last answer goes back in with the next question, together with the
    // position behind the hit.
    askCoordinate = coordinate;
  }
  // Returning here spares lines without a hit the work of being marked.
  if (occurrences.empty()) return false;
  const MarkedLine marked = GetMarkedLine(textLine);
  const bool readOnly = IsReadOnly();
  for (const auto& [position, lineCoordinate] : occurrences) {
    const HitRow row = RowOfOccurrence(marked, size_t(position), m_oldString.size());
    auto record =
        std::make_shared<LineStash>(textLine, QueryPtr<IDrawingObject>(m_currentObj),
                                    m_indexInControl, m_currentDoc, lineCoordinate, position);
    // Read-only is settled per row: in an editable document a fixed occurrence is still locked,
    // while its neighbours in the same line stay open.
    record->SetReadOnly(readOnly || row.Fixed());
    AddRow(frame, row, record->GetReadOnly());
    ++m_indexInControl;
    m_lines.push_back(std::move(record));
  }
  return true;
}

// Adds the rows but makes no records and leaves m_indexInControl alone. The caller has to advance
// the counter once per returned position, in the order returned, or later records would point at
// the wrong rows. An empty string or a missing frame gives no positions, so the caller's loop then
// does nothing.
std::vector<size_t> FindAndReplaceManager::findInTextLine(const std::wstring& str, bool readOnly) {
  std::vector<size_t> positions;
  if (str.empty()) return positions;
  const IDocumentFramePtr frame = CurrentFrame();
  if (!frame) return positions;
  CompareStrings(str, positions);
  for (size_t position : positions)
    AddRow(frame, RowInString(str, position, m_oldString.size()), readOnly);
  return positions;
}

// ---------------------------------------------------------------------------------------------
// Per-object members. Slot numbers in the comments name the host accessors' places.

template <class Object>
bool FindAndReplaceManager::findInTexts(const Object& obj, std::initializer_list<ITextPtr> texts) {
  const IDrawingObjectPtr drawingObject = QueryPtr<IDrawingObject>(obj);
  bool found = false;
  // The |= has no short circuit, so a hit in one text does not stop the search of the next. Null
  // texts may stand in the list; they count as having no hit.
  for (const ITextPtr& text : texts) found |= findInText(text, drawingObject, def_text);
  return found;
}

bool FindAndReplaceManager::findInTable(const ITablePtr& table) {
  if (!table) return false;
  // The owner is reached by way of the IDrawingTable interface and is looked up once, since it is
  // the same for the records of each cell.
  const IDrawingObjectPtr drawingObject = QueryPtr<IDrawingObject>(QueryPtr<IDrawingTable>(table));
  bool found = false;
  for (int row = 0; row < table->GetRowsCount(); ++row) {
    for (int column = 0; column < table->GetColumnsCount(); ++column) {
      const ITableCellPtr cell = table->GetCell(row, column);
      if (!cell) continue;
      // These cells are read as whole texts, so their hits become TextStash records; the cells of
      // a tolerance are read as single lines and become LineStash records.
      const ITextPtr text = QueryPtr<IText>(cell->GetText());
      if (!text) continue;
      found |= findInText(text, drawingObject, def_text);
    }
  }
  return found;
}

// The order inside the braces is the order of the rows: a braced list is evaluated from left to
// right and findInTexts searches it in that order. The same holds for the other finders that pass
// several texts.
bool FindAndReplaceManager::findInLeader(const ILeaderPtr& obj) {
  if (!obj) return false;
  // Slots 15, 13, 11, 12, 14.
  return findInTexts(obj, {obj->GetTextOnBranch(), obj->GetTextAfterShelf(), obj->GetTextOnShelf(),
                           obj->GetTextUnderShelf(), obj->GetTextBeforeShelf()});
}

bool FindAndReplaceManager::findInPosLeader(const IPositionLeaderPtr& obj) {
  if (!obj) return false;
  return findInTexts(obj, {obj->GetTextOnShelf(), obj->GetTextUnderShelf()});
}

bool FindAndReplaceManager::findInBrandLeader(const IBrandLeaderPtr& obj) {
  if (!obj) return false;
  // Slots 7, 5, 6.
  return findInTexts(obj, {obj->GetTextOver(), obj->GetBrandText(), obj->GetTextUnder()});
}

bool FindAndReplaceManager::findInMarkLeader(const IMarkLeaderPtr& obj) {
  if (!obj) return false;
  // Slots 7, 5, 6.
  return findInTexts(obj, {obj->GetTextOver(), obj->GetMarkText(), obj->GetTextUnder()});
}

bool FindAndReplaceManager::findInMarkerLeader(const IMarkPtr& obj) {
  if (!obj) return false;
  // Slots 45, 46, 48, 47, 49; then the plain string, whose rows are listed first and then get
  // their records in the same order.
  const bool found = findInTexts(obj, {obj->GetTextOver(), obj->GetTextUnder(), obj->GetTextAfter(),
                                       obj->GetTextBefore(), obj->GetTextInside()});
  const bool readOnly = IsReadOnly();
  // With the counter at 10 and hits at positions 0 and 7, this call adds rows 10 and 11 while the
  // counter stays at 10. The loop then gives the records 10 and 11, so no other row may be added
  // in between.
  const std::vector<size_t> positions = findInTextLine(obj->GetString(), readOnly);
  for (size_t position : positions) {
    int low = 0, high = 0;
    // The position is handed on as two ints, and the record's constructor takes the high one
    // before the low one.
    SplitPosition(position, low, high);
    m_markComments.push_back(
        std::make_shared<MarkStash>(obj, m_currentDoc, m_indexInControl, high, low, readOnly));
    ++m_indexInControl;
  }
  return found;
}

bool FindAndReplaceManager::findInRough(const IRoughPtr& obj) {
  if (!obj) return false;
  // The texts of the sign hang on its parameters interface, not on the sign itself, so an object
  // without that interface has nothing to search.
  const IRoughParamsPtr params = QueryPtr<IRoughParams>(obj);
  if (!params) return false;
  // Slots 9, 8, 7, 10 of the parameters.
  return findInTexts(obj, {params->GetBaseLengthText(), params->GetMethodText(),
                           params->GetRoughnessText(), params->GetDirectionText()});
}

bool FindAndReplaceManager::findInBase(const IBasePtr& obj) {
  if (!obj) return false;
  return findInTexts(obj, {obj->GetText()});
}

bool FindAndReplaceManager::findInViewPointer(const IViewPointerPtr& obj) {
  if (!obj) return false;
  return findInTexts(obj, {obj->GetText(), obj->GetSecondText()});
}

bool FindAndReplaceManager::findInEditCut(const ICutLinePtr& obj) {
  if (!obj) return false;
  const bool found = findInTexts(obj, {obj->GetText(), obj->GetSecondText()});
  if (found) obj->Update();
  return found;
}

// A tolerance keeps its texts in a table whose cells are read as single lines. Their records take
// the owner from m_currentObj, which findByObject has set to this tolerance.
bool FindAndReplaceManager::findInEditTolerance(const IToleranceParamPtr& obj) {
  if (!obj) return false;
  const ITablePtr table = obj->GetTable();
  if (!table) return false;
  bool found = false;
  for (int row = 0; row < table->GetRowsCount(); ++row) {
    for (int column = 0; column < table->GetColumnsCount(); ++column) {
      const ITableCellPtr cell = table->GetCell(row, column);
      if (!cell) continue;
      const ITextLinePtr line = QueryPtr<ITextLine>(cell->GetText());
      if (!line) continue;
      found |= findInTextLine(line);
    }
  }
  return found;
}

// The text under the dimension is a full text and goes to m_texts, while the six parts are lines
// and go to m_lines with m_currentObj as owner. Last comes the plain string: two hits there move
// the counter from 20 to 22, so the next object's first record again matches its row.
void FindAndReplaceManager::findInDimension(const IDimensionTextPtr& dimText) {
  if (!dimText) return;
  findInTexts(dimText, {dimText->GetUnderText()});
  // Slots 42, 41, 46, 43, 44, 45.
  for (const ITextLinePtr& line :
       {dimText->GetNominal(), dimText->GetPrefix(), dimText->GetSuffix(), dimText->GetTolerance(),
        dimText->GetUpperDeviation(), dimText->GetLowerDeviation()})
    findInTextLine(line);
  // The string's rows have no records, so nothing can replace them; the counter still counts them.
  m_indexInControl += findInTextLine(dimText->GetString(), true).size();
}

void FindAndReplaceManager::findInRemoteElement(const IRemoteElementPtr& obj) {
  if (!obj) return;
  const IUnitMarkingPtr unit = QueryPtr<IUnitMarking>(obj);
  if (unit) findInTexts(obj, {unit->GetUnitText(), unit->GetSheetText()});
  // The object's own text is asked for only when it really is a remote element. A unit marking
  // arrives here through the same interface and gives just its unit and sheet texts.
  if (obj->GetAPIObjectType() == zvObjectRemoteElement) findInTexts(obj, {obj->GetText()});
}

void FindAndReplaceManager::findInCutUnitMarking(const ICutUnitMarkingPtr& obj) {
  if (!obj) return;
  // Slots 55, 54.
  findInTexts(obj, {obj->GetSecondText(), obj->GetText()});
}

void FindAndReplaceManager::findInUnitNumber(const IUnitNumberPtr& obj) {
  if (!obj) return;
  // Slots 44, 43.
  findInTexts(obj, {obj->GetSecondText(), obj->GetText()});
}

void FindAndReplaceManager::findInBrace(const IBracePtr& obj) {
  if (obj) findInTexts(obj, {obj->GetText()});
}

void FindAndReplaceManager::findInMultiText(const IMultiTextLeaderPtr& obj) {
  if (obj) findInTexts(obj, {obj->GetText()});
}

void FindAndReplaceManager::findInBuildingAxis(const IBuildingAxisPtr& obj) {
  if (obj) findInTexts(obj, {obj->GetText()});
}

void FindAndReplaceManager::findInChangeLeader(const IChangeLeaderPtr& obj) {
  if (obj) findInTexts(obj, {obj->GetText()});
}

// Calls findByObject for each object inside, which comes back here for nested macros. The inner
// objects do not pass NeedSearch or LayerVisible; those checks were made for the outermost macro.
void FindAndReplaceManager::findInMacro(const IMacroObjectPtr& obj) {
  if (!obj) return;
  const bool wasSysMacro = m_sysMacro;
  const IUserParametersPtr parameters = obj->GetUserParameters();
  // The flag is raised but never lowered on the way down, so a macro without identity inside a
  // library macro stays read-only as well.
  if (parameters && !parameters->GetLibraryIdentity().empty()) m_sysMacro = true;
  if (const IDrawingContainerPtr container = QueryPtr<IDrawingContainer>(obj)) {
    for (const IZelvraAPIObjectPtr& item : container->GetObjects({zvAllObj}))
      if (item) findByObject(item);
  }
  // Puts back the value found on entry rather than false. After a nested macro the rest of the
  // outer one keeps its state, and after the outermost one the following objects can be edited
  // again.
  m_sysMacro = wasSysMacro;
}

void FindAndReplaceManager::findByObject(const IZelvraAPIObjectPtr& obj) {
  // Must come before the dispatch, since findInTextLine takes the owner of its records from here.
  // Walking a macro leaves it on an inner object, so code after the switch uses the parameter obj
  // instead.
  m_currentObj = obj;
  const IDrawingObjectPtr drawingObject = QueryPtr<IDrawingObject>(obj);
  const int type = drawingObject ? static_cast<int>(drawingObject->GetDrawingObjectType()) : -1;
  // An object without the drawing object interface stops here and is not searched for
  // specification columns either.
  if (type == -1) return;
  // Searching chosen objects overrides the options by kind: a selected table is searched even with
  // findInTable off, because the flag is joined by "or" to each of them.
  const bool chosen = m_searchAreas.choosenObjs;
  const bool conditional = m_search.findInConditionalDesign || chosen;
  const bool construction = m_search.findInConstructionDesign || chosen;
  switch (type) {
    case zvDrLDimension:
    case zvDrADimension:
    case zvDrDDimension:
    case zvDrRDimension:
    case zvDrRBreakDimension:
    case zvDrLBreakDimension:
    case zvDrABreakDimension:
    case zvDrOrdinateDimension:
    case zvDrArcDimension:
      if (m_search.findInDimension || chosen) findInDimension(QueryPtr<IDimensionText>(obj));
      break;
    case zvDrTable:
      if (m_search.findInTable || chosen) findInTable(QueryPtr<ITable>(obj));
      break;
    case zvDrMacro:
      if (m_search.findInMacro || chosen) findInMacro(QueryPtr<IMacroObject>(obj));
      break;
    case zvDrText:
      if (conditional) {
        const ITextPtr text = QueryPtr<IText>(obj);
        if (text && drawingObject) findInText(text, drawingObject, def_text);
      }
      break;
    case zvDrRough:
      if (conditional) findInRough(QueryPtr<IRough>(obj));
      break;
    case zvDrBase:
      if (conditional) findInBase(QueryPtr<IBase>(obj));
      break;
    case zvDrLeader:
      if (conditional) findInLeader(QueryPtr<ILeader>(obj));
      break;
    case zvDrPosLeader:
      if (conditional) findInPosLeader(QueryPtr<IPositionLeader>(obj));
      break;
    case zvDrBrandLeader:
      if (conditional) findInBrandLeader(QueryPtr<IBrandLeader>(obj));
      break;
    case zvDrMarkerLeader:
      if (conditional) findInMarkLeader(QueryPtr<IMarkLeader>(obj));
      break;
    case zvDrTolerance:
      if (conditional) findInEditTolerance(QueryPtr<IToleranceParam>(obj));
      break;
    case zvDrChangeLeader:
      if (conditional) findInChangeLeader(QueryPtr<IChangeLeader>(obj));
      break;
    case zvDrRemoteElement:
    case zvDrUnitMarking:
      if (construction) findInRemoteElement(QueryPtr<IRemoteElement>(obj));
      break;
    case zvDrUnitNumber:
      if (construction) findInUnitNumber(QueryPtr<IUnitNumber>(obj));
      break;
    case zvDrMarkOnLeader:
    case zvDrMarkInsideForm:
    case kUnnamedMarkType:
      if (construction) findInMarkerLeader(QueryPtr<IMark>(obj));
      break;
    case zvDrStraightAxis:
    case zvDrCircleAxis:
    case zvDrArcAxis:
      if (construction) findInBuildingAxis(QueryPtr<IBuildingAxis>(obj));
      break;
    case zvDrCutUnitMarking:
      if (construction) findInCutUnitMarking(QueryPtr<ICutUnitMarking>(obj));
      break;
    case zvDrMultiTextLeader:
      if (construction) findInMultiText(QueryPtr<IMultiTextLeader>(obj));
      break;
    case zvDrWPointer:
      // View pointers, cut lines and braces count under both groups, so either of the two options
      // is enough to search them.
      if (construction || conditional) findInViewPointer(QueryPtr<IViewPointer>(obj));
      break;
    case zvDrCut:
    case zvDrBuildingCutLine:
      if (construction || conditional) findInEditCut(QueryPtr<ICutLine>(obj));
      break;
    case zvDrBrace:
      if (construction || conditional) findInBrace(QueryPtr<IBrace>(obj));
      break;
    default: break;
  }
  // Independent of the type and the options above: an object that also answers as a specification
  // object has its columns searched, even one that fell through to the default case.
  if (const ISpecificationObjectPtr spc = QueryPtr<ISpecificationObject>(obj))
    findInSpc(spc, false);
}

// ---------------------------------------------------------------------------------------------
// Stamps, specifications and the roughness sign.

bool FindAndReplaceManager::findInStamp(const ILayoutSheetsPtr& sheets) {
  // Stamp texts belong to no drawing object, so the owner left from the object walk is dropped.
  m_currentObj.reset();
  if (!sheets || sheets->GetCount() < 1) return false;
  // A copy of the shared list, because isSystemType takes its vector by non-const reference.
  std::vector<int> systemTypes = SystemStampCells();
  // Stands outside the loop over the sheets on purpose: cell 1 found on the first sheet is skipped
  // on the second, whereas a cell not in the system list is searched on each sheet. Inside the
  // loop it would list the shared cells once per sheet.
  std::map<int, bool> searchedSystemCells;
  bool found = false;
  const int count = sheets->GetCount();
  for (int i = 0; i < count; ++i) {
    const ILayoutSheetPtr sheet = sheets->GetItem(i);
    if (!sheet) continue;
    const IStampPtr stamp = sheet->GetStamp();
    if (!stamp) continue;
    std::vector<int> cells;
    // A cell number given twice would repeat the list without end.
    for (int cell = stamp->GetNextCell(-1); cell > 0; cell = stamp->GetNextCell(cell)) {
      if (std::find(cells.begin(), cells.end(), cell) != cells.end()) break;
      cells.push_back(cell);
    }
    if (!cells.empty()) {
      // Remembers where this stamp's rows begin. If the counter goes from 5 to 8, rows 5, 6 and 7
      // belong to the stamp; if it does not move, no stamp record is made.
      const size_t startRow = m_indexInControl;
      for (int cell : cells) {
        if (isSystemType(systemTypes, cell) && !NeedFindInSystemId(searchedSystemCells, cell))
          continue;
        if (findInText(stamp->GetText(cell), nullptr, stamp_text)) found = true;
      }
      if (m_indexInControl > startRow) {
        StampStash record(m_currentDoc, stamp);
        PushIndexes(record.m_indices, startRow, m_indexInControl);
        m_stamps.push_back(std::move(record));
      }
    }
    sheet->Refresh();
  }
  return found;
}

void FindAndReplaceManager::findInSpecifications(const IZelvraDocumentPtr& doc) {
  if (!doc) return;
  const ISpecificationDescriptionsPtr descriptions = doc->GetSpecificationDescriptions();
  if (!descriptions) return;
  const int count = descriptions->GetCount();
  for (int i = 0; i < count; ++i) {
    const ISpecificationDescriptionPtr description = descriptions->GetItem(i);
    if (!description) continue;
    // findInText copies this into the records of the columns searched below, so it has to be set
    // before the first of them.
    m_tempDesr = description;
    findInCommentObjs(description->GetCommentObjects());
    if (const ISpecificationBaseObjectsPtr bases = description->GetBaseObjects()) {
      const int baseCount = bases->GetCount();
      for (int j = 0; j < baseCount; ++j) {
        const ISpecificationBaseObjectPtr base = bases->GetItem(j);
        if (!base) continue;
        // A base object with linked texts is searched without having its columns read again first;
        // see findInSpc.
        const bool linked = !base->GetLinkedTexts().empty();
        findInSpc(QueryPtr<ISpecificationObject>(base), linked);
        findInCommentObjs(base->GetCommentObjects());
      }
    }
  }
  // Without the reset, columns found later through findByObject would be recorded under the last
  // description of this loop.
  m_tempDesr.reset();
}

void FindAndReplaceManager::findInCommentObjs(
    const ISpecificationCommentObjectsPtr& commentObjects) {
  if (!commentObjects) return;
  const int count = commentObjects->GetCount();
  for (int i = 0; i < count; ++i) {
    const IAPIObjectPtr item = commentObjects->GetItem(i);
    if (item) findInSpc(QueryPtr<ISpecificationObject>(item), false);
  }
}

void FindAndReplaceManager::findInSpc(const ISpecificationObjectPtr& obj, bool readOnly) {
  // Set before the null check, so a null object also clears the owner left from an earlier search.
  m_currentObj = QueryPtr<IZelvraAPIObject>(obj);
  if (!obj) return;
  // The readOnly parameter decides just this step. Whether a row can be edited is settled in
  // ListTextOccurrences, from IsReadOnly and the occurrence itself.
  if (!readOnly) obj->ReadColumns();
  const ISpecificationColumnsPtr columns = obj->GetColumns();
  if (!columns) return;
  const int count = columns->GetCount();
  for (int i = 0; i < count; ++i) {
    const ISpecificationColumnPtr column = columns->GetItem(i);
    if (!column) continue;
    const size_t startRow = m_indexInControl;
    // Hits are recorded twice: each gets a TextStash, and the column gets one SpcStash holding its
    // row numbers. Two hits from row 12 on make two text records and one column record for rows 12
    // and 13.
    if (findInText(column->GetText(), nullptr, spec_text)) {
      SpcStash record(m_currentDoc);
      PushIndexes(record.m_indices, startRow, m_indexInControl);
      record.SetObject(obj);
      m_specObjs.push_back(std::move(record));
    }
  }
}

void FindAndReplaceManager::findInSpcRough(const IDrawingDocumentPtr& doc) {
  if (!doc) return;
  ISpecRoughPtr rough = doc->GetSpecRough();
  if (!rough) return;
  const bool readOnly = IsReadOnly();
  // Works like the string of a mark: the rows are added first, and the loop then numbers the
  // records in the same order while advancing the counter.
  const std::vector<size_t> positions = findInTextLine(rough->GetText(), readOnly);
  for (size_t position : positions) {
    int low = 0, high = 0;
    SplitPosition(position, low, high);
    m_specRoughs.push_back(std::make_shared<SpecRoughStash>(rough, m_currentDoc, m_indexInControl,
                                                            high, low, readOnly));
    ++m_indexInControl;
  }
}

// ---------------------------------------------------------------------------------------------
// Technical requirements and text documents.

void FindAndReplaceManager::findInTechnicalDemand(const IZelvraDocumentPtr& doc) {
  const IDrawingDocumentPtr drawing = QueryPtr<IDrawingDocument>(doc);
  if (!drawing) return;
  // Kept in a non-const local because the overload below takes the demand by non-const reference.
  ITechnicalDemandPtr demand = drawing->GetTechnicalDemand();
  if (!demand) return;
  findInTechnicalDemand(demand->GetText(), demand);
}

bool FindAndReplaceManager::findInTechnicalDemand(const ITextPtr& text,
                                                  ITechnicalDemandPtr& demand) {
  if (!demand || !text) return false;
  // The hits go to m_techDems and not to m_texts, as a replacement needs the demand along with its
  // text.
  return ListTextOccurrences(text, [&](int line, int pos, bool readOnly) {
    m_techDems.push_back(std::make_shared<TechDemStash>(demand, m_currentDoc, text,
                                                        m_indexInControl, line, pos, readOnly));
  });
}

void FindAndReplaceManager::findInTextDocument(const ITextDocumentPtr& textDoc) {
  if (!textDoc) return;
  if (m_search.findInStamp) findInStamp(textDoc->GetLayoutSheets());
  const ITextPtr mainText = textDoc->GetMainText();
  if (!mainText) return;
  // This option covers both inserted texts and inserted tables. They are reached through the lines
  // that hold them and are listed before the hits of the main text, which is searched whatever the
  // option says.
  if (m_search.findInTable) {
    const int count = mainText->GetCount();
    for (int i = 0; i < count; ++i) {
      const ITextLinePtr line = mainText->GetLine(i);
      if (!line) continue;
      const int kind = line->GetLineKind();
      if (kind == zvTextLineInsertedText) {
        if (const ITextPtr inserted = QueryPtr<IText>(line->GetInsertedObject()))
          findInText(inserted, nullptr, def_text);
      } else if (kind == zvTextLineInsertedTable) {
        if (const ITablePtr table = QueryPtr<ITable>(line->GetInsertedObject())) findInTable(table);
      }
    }
  }
  findInText(mainText, nullptr, def_text);
}

// ---------------------------------------------------------------------------------------------
// Search scopes and object walks.

namespace {
// How far ahead a walk over many objects fetches the objects it will reach.
constexpr size_t kFetchAhead = 8;
}  // namespace

// The objects are gathered at once, so a loop runs over a fixed list and not over a live
// collection of the host.
ObjIter::ObjIter(int type, const IZelvraAPIObjectPtr& parent) : m_type(type), m_parent(parent) {
  init();
}

IDrawingObjectPtr ObjIter::ObjIterator::operator*() const {
  // The objects lie apart in memory: the one a few places ahead is fetched meanwhile.
  if (m_at + kFetchAhead < m_objects->size())
    __builtin_prefetch((*m_objects)[m_at + kFetchAhead].get());
  return QueryPtr<IDrawingObject>((*m_objects)[m_at]);
}

void ObjIter::Take(std::vector<IZelvraAPIObjectPtr> objects) {
  // Taken over as they are, references and all, without reaching the objects.
  m_drawObjs.reserve(m_drawObjs.size() + objects.size());
  for (IZelvraAPIObjectPtr& object : objects)
    m_drawObjs.push_back(IAPIObjectPtr::Adopt(object.Detach()));
}

void ObjIter::init() {
  // Clearing first keeps a repeated call from listing the objects twice. The parent found by an
  // earlier Fill stays, so a repeat reads the same document even if another one has become active.
  m_drawObjs.clear();
  Fill();
}

void ObjIter::Fill() {
  // Without a parent the active document is used; when there is no application or document the
  // list stays empty and loops over it do nothing.
  if (!m_parent) {
    if (!zelvraApp) return;
    m_parent = QueryPtr<IZelvraAPIObject>(zelvraApp->GetActiveDocument());
    if (!m_parent) return;
  }
  const IZelvraDocument2DPtr doc = QueryPtr<IZelvraDocument2D>(m_parent);
  // A parent that is not a 2D document, such as a view, is asked for its own objects of the type.
  // A 2D document gives its selection, its views, or the objects of its active view, depending on
  // the type.
  if (!doc) {
    if (const IDrawingContainerPtr container = QueryPtr<IDrawingContainer>(m_parent))
      Take(container->GetObjects({m_type}));
  } else if (m_type == SelectedObjectsType) {
    if (const ISelectionManagerPtr selection = doc->GetSelectionManager())
      Take(selection->GetSelectedObjects());
  } else {
    const IViewsAndLayersManagerPtr manager = doc->GetViewsAndLayersManager();
    const IViewsPtr views = manager ? manager->GetViews() : nullptr;
    if (views && m_type == zvView) {
      const int count = views->GetCount();
      for (int i = 0; i < count; ++i)
        m_drawObjs.push_back(IAPIObjectPtr(QueryPtr<IDrawingObject>(views->GetView(i))));
    }
    // Reached for types other than zvView and the selection, and also for zvView when the document
    // lists no views.
    if (m_drawObjs.empty() && views) {
      if (const IDrawingContainerPtr container =
              QueryPtr<IDrawingContainer>(views->GetActiveView()))
        Take(container->GetObjects({m_type}));
    }
  }
}

bool FindAndReplaceManager::NeedSearch(const IDrawingObjectPtr& obj) {
  if (!obj) return false;
  // Geometry is passed over before its type is asked for. Building axes are the exception: they
  // count as geometry but have a text, which findByObject searches with the construction options.
  if (!obj->IsGeometry()) return true;
  const int type = obj->GetDrawingObjectType();
  return m_search.findInConstructionDesign &&
         (type == zvDrStraightAxis || type == zvDrCircleAxis || type == zvDrArcAxis);
}

// The current view counts as visible whatever its own flag says, and so does a missing view.
bool FindAndReplaceManager::ViewVisible(const IViewPtr& view) {
  if (m_search.findInHideView || !view || view->IsCurrent()) return true;
  return view->GetVisible();
}

bool FindAndReplaceManager::LayerVisible(const IViewPtr& view, const IDrawingObjectPtr& obj) {
  if (m_search.findInLayers) return true;
  if (!obj) return true;
  // The cache holds the layers of one view: a layer number names another layer in another view.
  // The view's identity is asked for once per view interface met.
  if (view.get() != m_layersViewInterface) {
    IAPIObject* viewIdentity =
        view ? static_cast<IAPIObject*>(view->QueryInterface(IAPIObject::IID)) : nullptr;
    if (viewIdentity != m_layersView) {
      m_layers.clear();
      m_layersView = viewIdentity;
    }
    m_layersViewInterface = view.get();
  }
  const int number = obj->GetLayer();
  if (const auto cached = m_layers.find(number); cached != m_layers.end()) return cached->second;
  const ILayersPtr layers = view ? view->GetLayers() : nullptr;
  const ILayerPtr layer = layers ? layers->GetLayer(number) : nullptr;
  // A layer that cannot be found hides nothing. The answer is not cached, so the next object on
  // that number asks again.
  if (!layer) return true;
  // A background layer is searched even when its visible flag is off.
  const bool visible = layer->GetBackground() || layer->GetVisible();
  m_layers[number] = visible;
  return visible;
}

void FindAndReplaceManager::SearchInView(const IViewPtr& view) {
  if (!ViewVisible(view)) return;
  ObjIter objects(zvAllObj, QueryPtr<IZelvraAPIObject>(view));
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    const IDrawingObjectPtr object = *it;
    if (object && NeedSearch(object) && LayerVisible(view, object))
      findByObject(QueryPtr<IZelvraAPIObject>(object));
    // Let go while it is at hand rather than in a last pass over every object.
    it.Passed();
  }
  // Both remembered views are bare pointers that keep nothing alive. After the walk another view
  // could get the same address and be answered from the old layers, so cache and pointers are
  // dropped together.
  m_layers.clear();
  m_layersView = nullptr;
  m_layersViewInterface = nullptr;
}

void FindAndReplaceManager::SearchAllView() {
  // The null parent makes ObjIter take the active document, while rows and records name
  // m_currentDoc. The two must be the same document when this runs.
  ObjIter views(zvView, nullptr);
  for (const IDrawingObjectPtr& view : views)
    if (view) SearchInView(QueryPtr<IView>(view));
}

// Unlike the walk over all views, this starts from m_currentDoc; any link missing on the way to
// the active view means nothing is searched.
void FindAndReplaceManager::SearchInCurrentView() {
  const IZelvraDocument2DPtr doc = QueryPtr<IZelvraDocument2D>(m_currentDoc);
  const IViewsAndLayersManagerPtr manager = doc ? doc->GetViewsAndLayersManager() : nullptr;
  const IViewsPtr views = manager ? manager->GetViews() : nullptr;
  const IViewPtr view = views ? views->GetActiveView() : nullptr;
  if (view) SearchInView(view);
}

void FindAndReplaceManager::SearchInSelected() {
  ObjIter selected(SelectedObjectsType, nullptr);
  for (const IDrawingObjectPtr& object : selected) {
    if (!object || !NeedSearch(object)) continue;
    // Selected objects may lie in different views, so view and layer are checked per object. The
    // layer cache starts over whenever the view changes from one object to the next.
    const IViewPtr view = object->GetView();
    if (!ViewVisible(view) || !LayerVisible(view, object)) continue;
    findByObject(QueryPtr<IZelvraAPIObject>(object));
  }
  m_layers.clear();
  m_layersView = nullptr;
  m_layersViewInterface = nullptr;
}

void FindAndReplaceManager::SearchInDocument() {
  // The areas exclude each other and the first one set wins: with allViews and choosenObjs both
  // on, the walk covers the views. findByObject still sees choosenObjs then and ignores the
  // options by kind.
  if (m_searchAreas.allViews || m_searchAreas.allDocs)
    SearchAllView();
  else if (m_searchAreas.curView)
    SearchInCurrentView();
  else if (m_searchAreas.choosenObjs)
    SearchInSelected();
  if (!m_currentDoc) return;
  // Stamp, technical demand, roughness sign and specifications belong to the document and not to a
  // view, so they follow their own options whatever area was chosen. Their rows come after those
  // of the drawing objects.
  if (m_search.findInStamp) findInStamp(m_currentDoc->GetLayoutSheets());
  if (m_search.findInTech) findInTechnicalDemand(m_currentDoc);
  if (m_search.findInSpcRough) {
    if (const IDrawingDocumentPtr drawing = QueryPtr<IDrawingDocument>(m_currentDoc))
      findInSpcRough(drawing);
  }
  if (m_search.findInSpcObj) findInSpecifications(m_currentDoc);
}

// Limited to drawing objects: the selection if that area is set, else the active view. The
// document's stamps, technical demand, roughness sign and specification descriptions are not
// walked here.
void FindAndReplaceManager::SearchInFragment() {
  if (m_searchAreas.choosenObjs)
    SearchInSelected();
  else
    SearchInCurrentView();
}
