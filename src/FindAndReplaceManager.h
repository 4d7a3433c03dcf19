// The find-and-replace panel over the texts of every open document (command 24): its hit
// records, its search of every kind of text-bearing object and document, and its object walks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Events/ApplicationEvent.h"
#include "Events/EventsWorker.h"
#include "FindAndReplaceStrings.h"
#include "PropManager/PropertyManagerObject.h"
#include "zvapi/zvapi.h"

// ---------------------------------------------------------------------------------------------
// Hit records. A position record remembers where one listed hit lies and how it is replaced; an
// owner record remembers the rows one stamp or specification column produced, so that the owner
// can be told to apply its changes once their texts are replaced. A record and its row are linked
// by the row number alone.

enum TextType {
  def_text = 0,
  stamp_text = 1,
  spec_text = 2,
};

class BaseStash {
 public:
  BaseStash(const zvapi::IDrawingObjectPtr& object, const zvapi::IZelvraDocumentPtr& doc,
            size_t row)
      : m_indexInControl(row), m_drawingObject(object), m_doc(doc) {}

  size_t GetIndex() const { return m_indexInControl; }
  const zvapi::IDrawingObjectPtr& GetDrawingObject() const { return m_drawingObject; }
  const zvapi::IZelvraDocumentPtr& GetDoc() const { return m_doc; }
  void SetDoc(zvapi::IZelvraDocumentPtr doc) { m_doc = std::move(doc); }
  bool GetReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

 protected:
  size_t m_indexInControl;
  zvapi::IDrawingObjectPtr m_drawingObject;
  zvapi::IZelvraDocumentPtr m_doc;
  bool m_readOnly = false;
};

// A hit in a host text line. The position is the occurrence's, the line number the coordinate the
// host's line search answered with it; the host's line replace takes them in that order.
class LineStash : public BaseStash {
 public:
  LineStash(const zvapi::ITextLinePtr& line, zvapi::IDrawingObjectPtr object, size_t row,
            zvapi::IZelvraDocumentPtr doc, int32_t lineNumber, int32_t position)
      : BaseStash(object, doc, row),
        m_partForReplace(line),
        m_linePositionInText(lineNumber),
        m_positionInLine(position) {}

  const zvapi::ITextLinePtr& GetTextLine() const { return m_partForReplace; }
  int32_t GetLineNumber() const { return m_linePositionInText; }
  int32_t GetPositionInLine() const { return m_positionInLine; }

 private:
  zvapi::ITextLinePtr m_partForReplace;
  int32_t m_linePositionInText;
  int32_t m_positionInLine;
};

// A hit in the plain string of a mark: the string offset split into its upper (line number) and
// lower (position) 32 bits.
class MarkStash : public BaseStash {
 public:
  MarkStash(const zvapi::IMarkPtr& mark, const zvapi::IZelvraDocumentPtr& doc, size_t row,
            int32_t lineNumber, int32_t position, bool readOnly)
      : BaseStash(zvapi::QueryPtr<zvapi::IDrawingObject>(mark), doc, row),
        m_linePositionInText(lineNumber),
        m_positionInLine(position) {
    SetReadOnly(readOnly);
  }

  int32_t GetLineNumber() const { return m_linePositionInText; }
  int32_t GetPositionInLine() const { return m_positionInLine; }

 private:
  int32_t m_linePositionInText;
  int32_t m_positionInLine;
};

class TextStash : public BaseStash {
 public:
  TextStash(const zvapi::ITextPtr& text, size_t row, int32_t lineNumber, int32_t position,
            const zvapi::IDrawingObjectPtr& object)
      : BaseStash(object, nullptr, row),
        m_text(text),
        m_linePositionInText(lineNumber),
        m_positionInLine(position) {}

  const zvapi::ITextPtr& GetText() const { return m_text; }
  TextType GetType() const { return m_type; }
  void SetType(TextType type) { m_type = type; }
  const zvapi::ISpecificationDescriptionPtr& GetDescription() const { return m_descr; }
  void SetDescription(zvapi::ISpecificationDescriptionPtr descr) { m_descr = std::move(descr); }
  int32_t GetLineNumber() const { return m_linePositionInText; }
  int32_t GetPositionInLine() const { return m_positionInLine; }

 private:
  zvapi::ITextPtr m_text;
  zvapi::ISpecificationDescriptionPtr m_descr;
  TextType m_type = def_text;
  int32_t m_linePositionInText;
  int32_t m_positionInLine;
};

class TechDemStash : public BaseStash {
 public:
  TechDemStash(zvapi::ITechnicalDemandPtr& requirements, zvapi::IZelvraDocumentPtr doc,
               const zvapi::ITextPtr& text, size_t row, int32_t lineNumber, int32_t position,
               bool readOnly)
      : BaseStash(nullptr, doc, row),
        m_text(text),
        m_techDem(requirements),
        m_linePositionInText(lineNumber),
        m_positionInLine(position) {
    SetReadOnly(readOnly);
  }

  const zvapi::ITechnicalDemandPtr& GetTech() const { return m_techDem; }
  const zvapi::ITextPtr& GetText() const { return m_text; }
  int32_t GetLineNumber() const { return m_linePositionInText; }
  int32_t GetPositionInLine() const { return m_positionInLine; }

 private:
  zvapi::ITextPtr m_text;
  zvapi::ITechnicalDemandPtr m_techDem;
  int32_t m_linePositionInText;
  int32_t m_positionInLine;
};

// A hit in the common roughness sign's string, its offset split as for marks.
class SpecRoughStash : public BaseStash {
 public:
  SpecRoughStash(zvapi::ISpecRoughPtr& rough, zvapi::IZelvraDocumentPtr doc, size_t row,
                 int32_t lineNumber, int32_t position, bool readOnly)
      : BaseStash(nullptr, doc, row),
        m_rough(rough),
        m_linePositionInText(lineNumber),
        m_positionInLine(position) {
    SetReadOnly(readOnly);
  }

  const zvapi::ISpecRoughPtr& GetSpecRough() const { return m_rough; }
  int32_t GetLineNumber() const { return m_linePositionInText; }
  int32_t GetPositionInLine() const { return m_positionInLine; }

 private:
  zvapi::ISpecRoughPtr m_rough;
  int32_t m_linePositionInText;
  int32_t m_positionInLine;
};

// The owner part shared by the stamp and the specification records.
template <class Owner>
struct OwnerStash {
  std::vector<size_t> m_indices;
  Owner m_owner;
  zvapi::IZelvraDocumentPtr m_doc;

  OwnerStash() = default;
  OwnerStash(const OwnerStash&) = default;
  OwnerStash& operator=(const OwnerStash&) = default;
  OwnerStash(OwnerStash&& o) noexcept
      : m_indices(std::move(o.m_indices)),
        m_owner(std::move(o.m_owner)),
        m_doc(std::move(o.m_doc)) {
    o.m_indices.clear();
  }
  // Moving leaves the source empty; a target that already refers to the same host object keeps
  // its own reference.
  OwnerStash& operator=(OwnerStash&& o) noexcept {
    if (this == &o) return *this;
    m_indices = std::move(o.m_indices);
    o.m_indices.clear();
    if (zvapi::IsSameObject(m_owner, o.m_owner))
      o.m_owner.reset();
    else
      m_owner = std::move(o.m_owner);
    if (zvapi::IsSameObject(m_doc, o.m_doc))
      o.m_doc.reset();
    else
      m_doc = std::move(o.m_doc);
    return *this;
  }

  const zvapi::IZelvraDocumentPtr& GetDoc() const { return m_doc; }
  bool Holds(size_t row) const {
    for (size_t i : m_indices)
      if (i == row) return true;
    return false;
  }
};

struct StampStash : OwnerStash<zvapi::IStampPtr> {
  StampStash(const zvapi::IZelvraDocumentPtr& doc, zvapi::IStampPtr stamp) {
    m_doc = doc;
    m_owner = std::move(stamp);
  }
  const zvapi::IStampPtr& Stamp() const { return m_owner; }
  // Applies the stamp's changed texts when the row is one of its rows.
  bool Update(size_t row) {
    if (!m_owner || !Holds(row)) return false;
    m_owner->Update();
    return true;
  }
};

struct SpcStash : OwnerStash<zvapi::ISpecificationObjectPtr> {
  explicit SpcStash(const zvapi::IZelvraDocumentPtr& doc) { m_doc = doc; }
  const zvapi::ISpecificationObjectPtr& Object() const { return m_owner; }
  void SetObject(zvapi::ISpecificationObjectPtr obj) { m_owner = std::move(obj); }
  bool Update(size_t row) {
    if (!m_owner || !Holds(row)) return false;
    m_owner->Update();
    return true;
  }
};

// Three-way comparison ordering integers from the largest to the smallest.
template <class T>
int CompareSArrayItemsReverse(const T& a, const T& b) {
  if (a < b) return 1;
  if (b < a) return -1;
  return 0;
}

// The line's marked form (FindAndReplaceStrings.h) from its host items.
MarkedLine GetMarkedLine(const zvapi::ITextLinePtr& line);
// The stamp cells searched only on the first sheet that lists them.
bool isSystemType(std::vector<int>& systemTypes, int id);

// ---------------------------------------------------------------------------------------------
// The objects of one walk: objects of a type in a container or in the active view, the views of
// a document, or the current selection.
class ObjIter {
 public:
  // Yields each object as a drawing object, asked for only when the walk reaches it: a walk of
  // many objects reaches each one once.
  class ObjIterator {
   public:
    ObjIterator(std::vector<zvapi::IAPIObjectPtr>& objects, size_t at)
        : m_objects(&objects), m_at(at) {}
    zvapi::IDrawingObjectPtr operator*() const;
    ObjIterator& operator++() {
      ++m_at;
      return *this;
    }
    bool operator==(const ObjIterator& o) const { return m_at == o.m_at; }
    // Lets go of the object at the iterator, which the walk has passed.
    void Passed() const { (*m_objects)[m_at].reset(); }

   private:
    std::vector<zvapi::IAPIObjectPtr>* m_objects;
    size_t m_at;
  };

  ObjIter(int type, const zvapi::IZelvraAPIObjectPtr& parent);
  ObjIter(const ObjIter&) = delete;
  ObjIter& operator=(const ObjIter&) = delete;

  ObjIterator begin() { return ObjIterator(m_drawObjs, 0); }
  ObjIterator end() { return ObjIterator(m_drawObjs, m_drawObjs.size()); }
  void init();

 private:
  void Fill();
  void Take(std::vector<zvapi::IZelvraAPIObjectPtr> objects);

  int32_t m_type;
  zvapi::IZelvraAPIObjectPtr m_parent;
  std::vector<zvapi::IAPIObjectPtr> m_drawObjs;
};

// ---------------------------------------------------------------------------------------------
// Where the entries of one hit list or owner list lie, by the identity of their document and by
// their rows: made once for a replacement, so that each document's walk reaches only its own
// entries and a ticked row its entry at once.
class ListPlaces {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // Of count entries: docOf(i) is the document of entry i, and rowsOf(i, add) calls add(row) for
  // each of its rows.
  template <class DocOf, class RowsOf>
  void Build(size_t count, DocOf docOf, RowsOf rowsOf);
  // The entries of a document, in list order.
  const std::vector<size_t>& OfDocument(const zvapi::IZelvraDocumentPtr& doc) const;
  // The first entry holding the row, or kNone.
  size_t OfRow(size_t row) const;

 private:
  std::unordered_map<const void*, std::vector<size_t>> m_byDocument;
  // (row, entry), ascending.
  std::vector<std::pair<size_t, size_t>> m_byRow;
};

// The document's identity (the host object it is, whatever interface it is held by).
const void* DocumentKey(const zvapi::IZelvraDocumentPtr& doc);

template <class DocOf, class RowsOf>
void ListPlaces::Build(size_t count, DocOf docOf, RowsOf rowsOf) {
  const zvapi::IZelvraDocument* lastDoc = nullptr;
  const void* lastKey = nullptr;
  for (size_t i = 0; i < count; ++i) {
    // Entries of one document follow each other: its identity is asked for once per run.
    const zvapi::IZelvraDocumentPtr& doc = docOf(i);
    if (doc.get() != lastDoc || i == 0) {
      lastDoc = doc.get();
      lastKey = DocumentKey(doc);
    }
    m_byDocument[lastKey].push_back(i);
    rowsOf(i, [&](size_t row) { m_byRow.emplace_back(row, i); });
  }
  std::sort(m_byRow.begin(), m_byRow.end());
}

// The places of every list for the replacement under way, and the owners it has updated and
// removed. Handled hit records are let go in place (their entry left null) and every emptied
// entry leaves its list when the replacement ends.
struct ReplacePlan {
  ListPlaces lines, marks, roughs, texts, techDems, stamps, specObjs;
  std::vector<bool> stampGone, specGone;
  size_t stampsLeft = 0, specsLeft = 0;
};

struct searchParameters {
  bool findInTable = true;
  bool findInHideView = false;
  bool findInStamp = true;
  bool findInDimension = true;
  bool findInSpcObj = true;
  bool findInLayers = false;
  bool findInMacro = true;
  bool findInSpcRough = true;
  bool findInTech = true;
  bool findInConstructionDesign = true;
  bool findInConditionalDesign = true;
  bool caseSensitive = false;
  bool wholeWord = false;
};

struct SearchArea {
  bool allDocs = false;
  bool allViews = false;
  bool curView = false;
  bool choosenObjs = false;
};

class FindAndReplaceManager : public PropertyManagerObject, public EventsWorker {
 public:
  FindAndReplaceManager();
  // Closes the panel.
  ~FindAndReplaceManager() override;
  FindAndReplaceManager(const FindAndReplaceManager&) = delete;
  FindAndReplaceManager& operator=(const FindAndReplaceManager&) = delete;

  void AdviseDoc(const zvapi::IZelvraDocumentPtr& doc) override;
  void CloseDocument(zvapi::IZelvraDocumentPtr doc) override;
  void Destroy() override;
  bool DocProcessActivate(int id) override;

  // Search drivers.
  void SearchAllView();
  void SearchInCurrentView();
  void SearchInView(const zvapi::IViewPtr& view);
  void SearchInDocument();
  void SearchInFragment();
  void SearchInSelected();
  bool NeedSearch(const zvapi::IDrawingObjectPtr& obj);
  bool ViewVisible(const zvapi::IViewPtr& view);
  bool LayerVisible(const zvapi::IViewPtr& view, const zvapi::IDrawingObjectPtr& obj);
  void findByObject(const zvapi::IZelvraAPIObjectPtr& obj);
  bool IsReadOnly();
  bool NeedFindInSystemId(std::map<int, bool>& map, int id);

  // Matching and row texts, with the running search's pattern and options.
  StringMatcher Matcher() const;
  void CompareStrings(const std::wstring& str, std::vector<size_t>& positions) const;

  // The search primitives: a formatted text, a text line, a plain string.
  bool findInText(const zvapi::ITextPtr& text, const zvapi::IDrawingObjectPtr& drawingObject,
                  TextType type);
  bool findInTextLine(const zvapi::ITextLinePtr& textLine);
  // The rows of a plain string, listed read-only or not; answers the positions.
  std::vector<size_t> findInTextLine(const std::wstring& str, bool readOnly);

  // Tables, leaders and marks. findInMarkLeader searches the marker leader (type 23),
  // findInMarkerLeader the marks (types 52, 54 and 10190).
  bool findInTable(const zvapi::ITablePtr& table);
  bool findInLeader(const zvapi::ILeaderPtr& obj);
  bool findInPosLeader(const zvapi::IPositionLeaderPtr& obj);
  bool findInBrandLeader(const zvapi::IBrandLeaderPtr& obj);
  bool findInMarkLeader(const zvapi::IMarkLeaderPtr& obj);
  bool findInMarkerLeader(const zvapi::IMarkPtr& obj);

  // Designations, dimensions and macro objects.
  bool findInRough(const zvapi::IRoughPtr& obj);
  bool findInBase(const zvapi::IBasePtr& obj);
  bool findInViewPointer(const zvapi::IViewPointerPtr& obj);
  bool findInEditCut(const zvapi::ICutLinePtr& obj);
  bool findInEditTolerance(const zvapi::IToleranceParamPtr& obj);
  void findInDimension(const zvapi::IDimensionTextPtr& dimText);
  void findInRemoteElement(const zvapi::IRemoteElementPtr& obj);
  void findInCutUnitMarking(const zvapi::ICutUnitMarkingPtr& obj);
  void findInUnitNumber(const zvapi::IUnitNumberPtr& obj);
  void findInBrace(const zvapi::IBracePtr& obj);
  void findInMultiText(const zvapi::IMultiTextLeaderPtr& obj);
  void findInBuildingAxis(const zvapi::IBuildingAxisPtr& obj);
  void findInChangeLeader(const zvapi::IChangeLeaderPtr& obj);
  void findInMacro(const zvapi::IMacroObjectPtr& obj);

  // Stamps, specifications, the roughness sign, the requirements and text documents.
  bool findInStamp(const zvapi::ILayoutSheetsPtr& sheets);
  void findInSpecifications(const zvapi::IZelvraDocumentPtr& doc);
  void findInSpc(const zvapi::ISpecificationObjectPtr& obj, bool readOnly);
  void findInCommentObjs(const zvapi::ISpecificationCommentObjectsPtr& commentObjects);
  void findInSpcRough(const zvapi::IDrawingDocumentPtr& doc);
  void findInTechnicalDemand(const zvapi::IZelvraDocumentPtr& doc);
  bool findInTechnicalDemand(const zvapi::ITextPtr& text, zvapi::ITechnicalDemandPtr& demand);
  void findInTextDocument(const zvapi::ITextDocumentPtr& textDoc);

  // Empties every record list, the result list and the searched documents.
  void ClearStashs();

  std::wstring m_oldString;
  searchParameters m_search;
  SearchArea m_searchAreas;
  zvapi::IZelvraDocumentPtr m_currentDoc;
  zvapi::IZelvraAPIObjectPtr m_currentObj;
  bool m_sysMacro = false;
  zvapi::ISpecificationDescriptionPtr m_tempDesr;
  zvapi::IPropertyReplaceListPtr m_replaceList;
  size_t m_indexInControl = 0;
  std::vector<std::shared_ptr<TextStash>> m_texts;
  std::vector<std::shared_ptr<LineStash>> m_lines;
  std::vector<std::shared_ptr<MarkStash>> m_markComments;
  std::vector<std::shared_ptr<SpecRoughStash>> m_specRoughs;
  std::vector<std::shared_ptr<TechDemStash>> m_techDems;
  std::vector<StampStash> m_stamps;
  std::vector<SpcStash> m_specObjs;
  std::vector<zvapi::IZelvraDocumentPtr> m_allDocs;
  // The layer visibility of the running walk, for the view m_layersView (a layer number means
  // another layer in each view).
  std::map<int, bool> m_layers;
  zvapi::IAPIObject* m_layersView = nullptr;
  // The view interface m_layersView was last taken from.
  zvapi::IView* m_layersViewInterface = nullptr;
  zvapi::IDrawingObjectPtr m_currentChoosenObject;
  zvapi::IChooseManagerPtr m_choosenManager;

 private:
  // The occurrence loop shared by the searches of formatted texts: lists each occurrence the
  // host reports and hands (line, position, read-only) to makeRecord.
  template <class MakeRecord>
  bool ListTextOccurrences(const zvapi::ITextPtr& text, MakeRecord&& makeRecord);
  // Searches each text in order with findInText, the object as its drawing object.
  template <class Object>
  bool findInTexts(const Object& obj, std::initializer_list<zvapi::ITextPtr> texts);
  void AddRow(const zvapi::IDocumentFramePtr& frame, const HitRow& row, bool readOnly);
  zvapi::IDocumentFramePtr CurrentFrame() const;
  // ---- the panel core: lifecycle, options, histories, controls, replacement ----
 public:
  // Whether the panel is open.
  bool IsCreated() const;
  // Opens the panel; with no document open it only says so.
  void MakeNewTab();
  // Closes the panel and drops every subscription; the object, its options and texts stay.
  void Disconnect();

  bool OnProcButtonClick(int buttonID) override;
  bool OnButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  void OnSelectItem(const IPropertyControlPtr& control, int index, bool select) override;
  void OnProcItemDblClick(const IPropertyControlPtr& control, int itemIndex) override;
  // Checks the option buttons whose options are on.
  virtual void SetButtonsState();
  void SetCtrlButtonEnable(int controlId, int buttonId, bool enable);
  bool HighlightObject(const std::shared_ptr<BaseStash>& stash);
  void OnHelp();

  bool isReplaceListEmpty() const;
  bool IsRightStash(const BaseStash* stash, const zvapi::IZelvraDocumentPtr& doc,
                    size_t indexInControl) const;
  bool ReplaceStrInLineStash(LineStash* stash, size_t indexInControl);
  std::wstring ReplaceInString(int positionInLine, int linePositionInText,
                               const std::wstring& string) const;

  // One search of the area; closedDoc, a closing document, is left out.
  void SearchInDocuments(const zvapi::IZelvraDocumentPtr& closedDoc);

  bool ReplaceAllText();
  bool ReplaceInSelected();
  bool ReplaceInLines(const zvapi::IZelvraDocumentPtr& kDoc, size_t indexInControl);
  bool ReplaceInMarks(const zvapi::IZelvraDocumentPtr& kDoc, size_t indexInControl);
  bool ReplaceInSpecRough(const zvapi::IZelvraDocumentPtr& kDoc, size_t indexInControl);
  bool ReplaceInText(const zvapi::IZelvraDocumentPtr& kDoc, size_t indexInControl);
  bool ReplaceInTechDem(const zvapi::IZelvraDocumentPtr& kDoc, size_t indexInControl);

  std::wstring m_oldStringTemp;
  std::wstring m_newString;
  size_t m_itemsSelected = 0;
  zvapi::IZelvraDocumentPtr m_firstDoc;
  zvapi::IPropertyManagerPtr m_propManager;
  zvapi::IPropertyMultiButtonPtr m_buttonsSearch;
  zvapi::IPropertyMultiButtonPtr m_buttonsConsider;
  std::unique_ptr<ApplicationEvent> m_appEvent;

 protected:
  bool InitProcessParam(int toolBarID) override;
  void ShowControls() override;
  zvapi::SpecPropertyToolBarEnum GetSpecToolBarType() override { return zvapi::pnEscHelp; }

 private:
  // Removes the highlight of the object of the last double-clicked row; the reference stays.
  void RemoveHighlight();
  struct OptionButton {
    int button, icon, tip;
    bool searchParameters::*field;
  };
  // The eleven option buttons in the order the panel shows them.
  static const std::vector<OptionButton>& OptionButtons();
  // The search of m_currentDoc by its kind.
  void SearchByKind(bool allDocuments);
  void UpdateReplaceHistory();
  // The stamps of doc applied inside its stamp bracket: all of them, or those owning the rows.
  void ApplyStamps(const zvapi::IZelvraDocumentPtr& doc, const std::vector<size_t>* rows);
  // The walk of one hit list from its last record: handles each record of the document and row,
  // removes it, and answers whether it handled any.
  template <class Stash, class Handle>
  bool WalkStashes(std::vector<std::shared_ptr<Stash>>& stashes, const ListPlaces& places,
                   const zvapi::IZelvraDocumentPtr& kDoc, size_t indexInControl, Handle handle);
  // Makes the plan of a replacement for its time when none is under way; when it ends, the
  // handled records and the removed owners leave their lists.
  class PlanScope {
   public:
    explicit PlanScope(FindAndReplaceManager& manager);
    ~PlanScope();
    PlanScope(const PlanScope&) = delete;
    PlanScope& operator=(const PlanScope&) = delete;

   private:
    FindAndReplaceManager& m_manager;
    bool m_own;
  };
  void MakePlan();
  void EndPlan();
  // The document of the record of a row under the plan; null for a row without a record.
  const zvapi::IZelvraDocumentPtr* RecordDocument(size_t row) const;
  std::unique_ptr<ReplacePlan> m_plan;
};

// The document's two-flag call with (flag, not flag).
void SetDocParam(const zvapi::IZelvraDocumentPtr& doc, bool flag);
// Opens (isNewDoc) or closes the replacement's work on a document: activation, change bracket,
// two-flag call.
void SetActiveDoc(const zvapi::IZelvraDocumentPtr& doc, bool isNewDoc);
