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

// The style of a column of a section, and the styles of the columns of one kind.
struct ColumnStyleValue {
  std::wstring name;
  zvapi::zvSpecificationColumnTypeEnum type = zvapi::zvSColumnUnknown;
  zvapi::zvValueTypeEnum value = zvapi::zvValueTypeString;
  int exec = 0;
};

class SpecColumnStyleObject
    : public Object<zvapi::ISpecificationColumnStyle, zvapi::IZelvraAPIObject> {
 public:
  explicit SpecColumnStyleObject(ColumnStyleValue v) : style(std::move(v)) {}
  std::wstring GetName() override { return style.name; }
  zvapi::zvSpecificationColumnTypeEnum GetColumnType() override { return style.type; }
  int GetExecutionIndex() override { return style.exec; }
  zvapi::zvValueTypeEnum GetValueType() override { return style.value; }
  ColumnStyleValue style;
};

class SpecColumnStylesObject : public Object<zvapi::ISpecificationColumnStyles> {
 public:
  std::vector<zvapi::IZelvraAPIObjectPtr> GetMembers() override;
  int GetCount() override { return static_cast<int>(styles.size()); }
  std::vector<zvapi::SmartPtr<SpecColumnStyleObject>> styles;
};

class SpecSectionStyleObject
    : public Object<zvapi::ISpecificationSectionStyle, zvapi::IZelvraAPIObject> {
 public:
  explicit SpecSectionStyleObject(std::wstring n)
      : name(std::move(n)), main(new SpecColumnStylesObject), extra(new SpecColumnStylesObject) {}
  std::wstring GetName() override { return name; }
  zvapi::ISpecificationColumnStylesPtr GetMainColumnStyles() override {
    return zvapi::ISpecificationColumnStylesPtr(main.get());
  }
  zvapi::ISpecificationColumnStylesPtr GetAdditionalColumnStyles() override {
    return zvapi::ISpecificationColumnStylesPtr(extra.get());
  }
  std::wstring name;
  zvapi::SmartPtr<SpecColumnStylesObject> main, extra;
};

class SpecSectionStylesObject : public Object<zvapi::ISpecificationSectionStyles> {
 public:
  std::vector<zvapi::IZelvraAPIObjectPtr> GetMembers() override;
  std::vector<zvapi::SmartPtr<SpecSectionStyleObject>> sections;
};

class SpecStyleObject : public Object<zvapi::ISpecificationStyle> {
 public:
  SpecStyleObject() : sections(new SpecSectionStylesObject) {}
  zvapi::ISpecificationSectionStylesPtr GetSectionStyles() override {
    return zvapi::ISpecificationSectionStylesPtr(sections.get());
  }
  SpecSectionStyleObject* Find(const std::wstring& name) const;
  zvapi::SmartPtr<SpecSectionStylesObject> sections;
};

class SpecColumnObject : public Object<zvapi::ISpecificationColumn> {
 public:
  explicit SpecColumnObject(const TextValue& items) : text(MakeText(items)) {}
  int GetColumnType() override { return style.type ? int(style.type) : 1; }
  zvapi::ITextPtr GetText() override { return zvapi::ITextPtr(text.get()); }
  zvapi::zvValueTypeEnum GetValueType() override { return style.value; }
  zvapi::SmartPtr<FreeText> text;
  // The column's style in its section; a column of no section has none.
  ColumnStyleValue style;
};

class SpecColumnsObject : public Object<zvapi::ISpecificationColumns> {
 public:
  int GetCount() override { return static_cast<int>(columns.size()); }
  zvapi::ISpecificationColumnPtr GetItem(int index) override;
  zvapi::ISpecificationColumnPtr GetColumnByName(const std::wstring& name) override;
  std::vector<zvapi::SmartPtr<SpecColumnObject>> columns;
  // The position of the first column among the object's columns (main first).
  int firstPosition = 0;
};

class SpecObject;

class SpecCommentObjectsObject
    : public Object<zvapi::ISpecificationCommentObjects, zvapi::IZelvraCollection> {
 public:
  int GetCount() override { return static_cast<int>(objects.size()); }
  zvapi::IAPIObjectPtr GetItem(int index) override;
  std::vector<zvapi::IZelvraAPIObjectPtr> GetMembers() override;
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
  double GetCount(int executionIndex, int) override;
  std::wstring GetSectionName() override { return section; }
  zvapi::ISpecificationColumnsPtr GetAdditionalColumns() override {
    return zvapi::ISpecificationColumnsPtr(extra.get());
  }

  // Every column, main then additional.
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
  zvapi::SmartPtr<SpecColumnsObject> columns, extra;
  zvapi::SmartPtr<SpecCommentObjectsObject> comments;
  std::vector<zvapi::IAPIObjectPtr> linked;
  std::wstring section;
  // The object's count per execution index; 0 for an index without one.
  std::map<int, double> counts;
  std::vector<std::wstring> shown;
  int updates = 0;

 private:
  Journal& m_journal;
  bool m_forwarding = false;
};

class SpecBaseObjectsObject
    : public Object<zvapi::ISpecificationBaseObjects, zvapi::IZelvraCollection> {
 public:
  int GetCount() override { return static_cast<int>(objects.size()); }
  zvapi::ISpecificationBaseObjectPtr GetItem(int index) override;
  std::vector<zvapi::IZelvraAPIObjectPtr> GetMembers() override;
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
  std::wstring GetStyleLibrary() override { return library; }
  int GetStyleNumber() override { return styleNumber; }
  zvapi::ISpecificationStylePtr GetStyle() override {
    return zvapi::ISpecificationStylePtr(style.get());
  }
  bool Refresh() override;

  int number;
  std::wstring library;
  int styleNumber = 0;
  zvapi::SmartPtr<SpecStyleObject> style;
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
  zvapi::ISpecificationDescriptionPtr GetCurrentDescription() override;

  zvapi::zvSlaveActiveEnum state;
  // The index of the current description; -1 for none.
  int current = -1;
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

class Document;

// A new specification object of a document: its columns take the section's column styles in
// order (a text beyond them has no style; a style beyond the texts gets an empty text), it shows
// them at once and has its counts; a base object may link a text.
struct SpecObjectValues {
  bool base = false;
  std::vector<TextValue> columns, extra;
  const SpecSectionStyleObject* section = nullptr;
  std::vector<std::pair<int, double>> counts;
  bool linked = false;
};
SpecObject& MakeSpecObject(Journal& journal, Document& doc, const SpecObjectValues& values);
// Files an object under its base object, else among the description's base or comment objects.
void FileSpecObject(SpecObject& object, SpecDescriptionObject& description, SpecObject* parent);

// One dump line for each sheet's stamp, the requirements, the sign and each specification object.
void DumpSheets(const LayoutSheetsObject& sheets, std::vector<JsonObject>& out);
JsonObject DumpSpecObject(const SpecObject& object);
JsonObject DumpDescription(const SpecDescriptionObject& description, bool current);

}  // namespace host
