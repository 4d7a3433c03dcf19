// The parts of a document as a whole in the stand-in host: layout sheets with their stamps, the
// technical requirements and common roughness sign of a drawing, specification descriptions with
// base and comment objects, and the main text of a text document. Each keeps what the document
// shows apart from what was changed since: a change waits for its owner's apply (the stamp, the
// requirements, the sign, the specification object, the text document).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/annotations.h"
#include "host/json.h"
#include "host/object.h"
#include "host/texts.h"
#include "zvapi/specifications.h"

namespace host {

class Journal;

// An owner's apply of its pending texts, journalled as an apply entry of its document.
struct ApplyJournal {
  Journal* journal = nullptr;
  std::string what;
  int doc = 0;
  // The field naming the owner within the document ("sheet", "specobject"), if any.
  std::string key;
  int value = 0;
  void Add() const;
};

class StampObject : public Object<zvapi::IStamp> {
 public:
  zvapi::ITextPtr GetText(int cell) override;
  bool Update() override;
  int GetNextCell(int cell) override;

  // Sets a cell's text at once, as the drawing shows it.
  void SetCell(int cell, const TextValue& items);
  bool Pending() const;
  std::map<int, std::wstring> ShownMarkups() const { return m_shown; }

  int updates = 0;
  ApplyJournal applied;

 private:
  std::map<int, zvapi::SmartPtr<FreeText>> m_cells;
  std::map<int, std::wstring> m_shown;
};

class LayoutSheetObject : public Object<zvapi::ILayoutSheet> {
 public:
  LayoutSheetObject(Journal& journal, int doc, int number);
  int GetNumber() override { return m_number; }
  bool Refresh() override;
  zvapi::IStampPtr GetStamp() override { return zvapi::IStampPtr(stamp.get()); }

  zvapi::SmartPtr<StampObject> stamp;

 private:
  Journal& m_journal;
  int m_doc, m_number;
};

class LayoutSheetsObject : public Object<zvapi::ILayoutSheets> {
 public:
  LayoutSheetsObject(Journal& journal, int doc) : m_journal(journal), m_doc(doc) {}
  int GetCount() override { return static_cast<int>(sheets.size()); }
  zvapi::ILayoutSheetPtr GetItem(int index) override;
  zvapi::ILayoutSheetPtr Add() override;

  std::vector<zvapi::SmartPtr<LayoutSheetObject>> sheets;

 private:
  Journal& m_journal;
  int m_doc;
};

class TechnicalDemandObject : public Object<zvapi::ITechnicalDemand> {
 public:
  TechnicalDemandObject();
  zvapi::ITextPtr GetText() override { return zvapi::ITextPtr(text.get()); }
  bool Update() override;
  void Set(const TextValue& items);
  bool Pending() const;

  zvapi::SmartPtr<FreeText> text;
  std::wstring shown;
  int updates = 0;
  ApplyJournal applied;
};

class SpecRoughObject : public Object<zvapi::ISpecRough> {
 public:
  std::wstring GetText() override { return text; }
  void SetText(const std::wstring& t) override { text = t; }
  bool Update() override;

  std::wstring text, shown;
  int updates = 0;
  ApplyJournal applied;
};

class SpecColumnObject : public Object<zvapi::ISpecificationColumn> {
 public:
  explicit SpecColumnObject(const TextValue& items) : text(MakeText(items)) {}
  int GetColumnType() override { return 1; }
  zvapi::ITextPtr GetText() override { return zvapi::ITextPtr(text.get()); }
  zvapi::SmartPtr<FreeText> text;
};

class SpecColumnsObject : public Object<zvapi::ISpecificationColumns> {
 public:
  int GetCount() override { return static_cast<int>(columns.size()); }
  zvapi::ISpecificationColumnPtr GetItem(int index) override;
  std::vector<zvapi::SmartPtr<SpecColumnObject>> columns;
};

class SpecObject;

class SpecCommentObjectsObject : public Object<zvapi::ISpecificationCommentObjects> {
 public:
  int GetCount() override { return static_cast<int>(objects.size()); }
  zvapi::IAPIObjectPtr GetItem(int index) override;
  std::vector<zvapi::SmartPtr<SpecObject>> objects;
};

// A base or comment object of a description, or the specification side of a drawing object
// (then every other interface, and its identity, are the drawing object's).
class SpecObject : public Object<zvapi::ISpecificationObject, zvapi::ISpecificationBaseObject,
                                 zvapi::IZelvraAPIObject> {
 public:
  SpecObject(Journal& journal, int doc, int number, zvapi::zvSpecificationObjectTypeEnum kind);
  void* QueryInterface(zvapi::IAPIObjectIID iid) override;

  zvapi::zvSpecificationObjectTypeEnum GetSpecificationObjectType() override { return kind; }
  bool ReadColumns() override;
  zvapi::ISpecificationColumnsPtr GetColumns() override {
    return zvapi::ISpecificationColumnsPtr(columns.get());
  }
  bool Update() override;
  zvapi::ISpecificationCommentObjectsPtr GetCommentObjects() override {
    return zvapi::ISpecificationCommentObjectsPtr(comments.get());
  }
  std::vector<zvapi::IAPIObjectPtr> GetLinkedTexts() override { return linked; }

  std::vector<std::wstring> ColumnMarkups() const;
  bool Pending() const { return ColumnMarkups() != shown; }

  int doc;
  int number;
  zvapi::zvSpecificationObjectTypeEnum kind;
  int description = 0;
  // The base object a comment belongs to; 0 for none.
  int of = 0;
  // The drawing object this is the specification side of; null for none.
  zvapi::IAPIObject* owner = nullptr;
  int ownerId = 0;
  zvapi::SmartPtr<SpecColumnsObject> columns;
  zvapi::SmartPtr<SpecCommentObjectsObject> comments;
  std::vector<zvapi::IAPIObjectPtr> linked;
  std::vector<std::wstring> shown;
  int updates = 0;

 private:
  Journal& m_journal;
  bool m_forwarding = false;
};

class SpecBaseObjectsObject : public Object<zvapi::ISpecificationBaseObjects> {
 public:
  int GetCount() override { return static_cast<int>(objects.size()); }
  zvapi::ISpecificationBaseObjectPtr GetItem(int index) override;
  std::vector<zvapi::SmartPtr<SpecObject>> objects;
};

class SpecDescriptionObject : public Object<zvapi::ISpecificationDescription> {
 public:
  SpecDescriptionObject(Journal& journal, int number);
  zvapi::ISpecificationBaseObjectsPtr GetBaseObjects() override {
    return zvapi::ISpecificationBaseObjectsPtr(bases.get());
  }
  zvapi::ISpecificationCommentObjectsPtr GetCommentObjects() override {
    return zvapi::ISpecificationCommentObjectsPtr(comments.get());
  }
  bool UpdateDescription(bool done) override;

  int number;
  zvapi::SmartPtr<SpecBaseObjectsObject> bases;
  zvapi::SmartPtr<SpecCommentObjectsObject> comments;
  // Calls of the change bracket, false then true.
  std::vector<bool> brackets;

 private:
  Journal& m_journal;
};

class SpecDescriptionsObject : public Object<zvapi::ISpecificationDescriptions> {
 public:
  explicit SpecDescriptionsObject(zvapi::zvSlaveActiveEnum state) : state(state) {}
  int GetCount() override { return static_cast<int>(descriptions.size()); }
  zvapi::ISpecificationDescriptionPtr GetItem(int index) override;
  zvapi::zvSlaveActiveEnum GetState() override { return state; }

  zvapi::zvSlaveActiveEnum state;
  std::vector<zvapi::SmartPtr<SpecDescriptionObject>> descriptions;
};

// Every specification object of a document, in the order made: numbering and lookup.
class SpecRegister {
 public:
  SpecObject& Add(Journal& journal, int doc, zvapi::zvSpecificationObjectTypeEnum kind);
  SpecObject* Find(int number) const;
  const std::vector<zvapi::SmartPtr<SpecObject>>& All() const { return m_objects; }

 private:
  std::vector<zvapi::SmartPtr<SpecObject>> m_objects;
};

// One dump line for each sheet's stamp, the requirements, the sign and each specification object.
void DumpSheets(const LayoutSheetsObject& sheets, std::vector<JsonObject>& out);
JsonObject DumpSpecObject(const SpecObject& object);

}  // namespace host
