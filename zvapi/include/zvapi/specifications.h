// Specifications and the parts of a document as a whole: layout sheets and their stamps, the
// technical requirements and common roughness sign of a drawing, specification descriptions with
// their base and comment objects and columns.
#pragma once

#include <string>
#include <vector>

#include "zvapi/core.h"
#include "zvapi/enums.h"
#include "zvapi/texts.h"

namespace zvapi {

enum zvSpecificationObjectTypeEnum {
  zvSpecificationObjectUnknown = 0,
  zvSpecificationBaseObject = 1,
  zvSpecificationCommentObject = 2,
};

// The kind of a specification column; the count column holds an object's count.
enum zvSpecificationColumnTypeEnum {
  zvSColumnUnknown = 0,
  zvSColumnPosition = 1,
  zvSColumnDesignation = 2,
  zvSColumnName = 3,
  zvSColumnNote = 4,
  zvSColumnMass = 5,
  zvSColumnCount = 6,
};

// The kind of value a specification column holds.
enum zvValueTypeEnum {
  zvValueTypeUnknown = 0,
  zvValueTypeInteger = 1,
  zvValueTypeFloat = 2,
  zvValueTypeString = 3,
};

// The style of one column of a section: its name, kind, value type and execution index.
struct ISpecificationColumnStyle : IAPIObject {
  ZV_INTERFACE_ID(L"B5E2C7A0-3F18-4D9B-A6E4-0C71D8F25B93");
  virtual std::wstring GetName() = 0;
  virtual zvSpecificationColumnTypeEnum GetColumnType() = 0;
  virtual int GetExecutionIndex() = 0;
  virtual zvValueTypeEnum GetValueType() = 0;
};
using ISpecificationColumnStylePtr = SmartPtr<ISpecificationColumnStyle>;

struct ISpecificationColumnStyles : IAPIObject {
  ZV_INTERFACE_ID(L"6A0D3E81-C4B7-4F25-9E1A-D83B5C07F6E2");
  // The members in order, each answering ISpecificationColumnStyle.
  virtual std::vector<IZelvraAPIObjectPtr> GetMembers() = 0;
  virtual int GetCount() = 0;
};
using ISpecificationColumnStylesPtr = SmartPtr<ISpecificationColumnStyles>;

// The style of a section of a specification: its name and its main and additional columns.
struct ISpecificationSectionStyle : IAPIObject {
  ZV_INTERFACE_ID(L"E9C41B07-5D2A-4386-B0F7-2A6E8D1C39F4");
  virtual std::wstring GetName() = 0;
  virtual ISpecificationColumnStylesPtr GetMainColumnStyles() = 0;
  virtual ISpecificationColumnStylesPtr GetAdditionalColumnStyles() = 0;
};
using ISpecificationSectionStylePtr = SmartPtr<ISpecificationSectionStyle>;

struct ISpecificationSectionStyles : IAPIObject {
  ZV_INTERFACE_ID(L"3C7F9A25-E0B6-4D41-8A93-F5D2B1E06C78");
  // The members in order, each answering ISpecificationSectionStyle.
  virtual std::vector<IZelvraAPIObjectPtr> GetMembers() = 0;
};
using ISpecificationSectionStylesPtr = SmartPtr<ISpecificationSectionStyles>;

struct ISpecificationStyle : IAPIObject {
  ZV_INTERFACE_ID(L"D4A86E13-7B09-4F5C-B2E8-61C0F3A9D527");
  virtual ISpecificationSectionStylesPtr GetSectionStyles() = 0;
};
using ISpecificationStylePtr = SmartPtr<ISpecificationStyle>;

// The members of a collection of host objects, in order.
struct IZelvraCollection : IAPIObject {
  ZV_INTERFACE_ID(L"0B93F4D6-A2E1-4C78-95B3-E7D06A1C28F5");
  virtual std::vector<IZelvraAPIObjectPtr> GetMembers() = 0;
};
using IZelvraCollectionPtr = SmartPtr<IZelvraCollection>;

// The title block of a layout sheet: texts by cell number.
struct IStamp : IAPIObject {
  ZV_INTERFACE_ID(L"2F6A9C31-E4B7-4D08-A5C2-91E7B3D0F64C");
  // The text of a cell; null for a cell the stamp does not have.
  virtual ITextPtr GetText(int cell) = 0;
  // Applies the changes made to the cells' texts.
  virtual bool Update() = 0;
  // The next cell number after the one given, in ascending order; -1 gives the first, and 0 comes
  // after the last.
  virtual int GetNextCell(int cell) = 0;
};
using IStampPtr = SmartPtr<IStamp>;

struct ILayoutSheet : IAPIObject {
  ZV_INTERFACE_ID(L"D07B3E95-1A6C-4F28-B9D4-E5C0A2F7136B");
  virtual int GetNumber() = 0;
  // Refreshes the sheet after its stamp was read.
  virtual bool Refresh() = 0;
  // Null for a sheet without a stamp.
  virtual IStampPtr GetStamp() = 0;
};
using ILayoutSheetPtr = SmartPtr<ILayoutSheet>;

struct ILayoutSheets : IAPIObject {
  ZV_INTERFACE_ID(L"7C4E1B08-93D5-4A6F-82E0-B1F9D3C5A047");
  virtual int GetCount() = 0;
  virtual ILayoutSheetPtr GetItem(int index) = 0;
  // A new sheet after the last, with a stamp.
  virtual ILayoutSheetPtr Add() = 0;
};
using ILayoutSheetsPtr = SmartPtr<ILayoutSheets>;

// The technical requirements of a drawing.
struct ITechnicalDemand : IAPIObject {
  ZV_INTERFACE_ID(L"E19D5F62-0B3A-4C87-A7E4-3D6C8B1F0925");
  virtual ITextPtr GetText() = 0;
  // Applies the changes made to the text.
  virtual bool Update() = 0;
};
using ITechnicalDemandPtr = SmartPtr<ITechnicalDemand>;

// The common roughness sign of a drawing: a plain string.
struct ISpecRough : IAPIObject {
  ZV_INTERFACE_ID(L"4B8F0A27-D6E1-4395-B0C8-F7A2E5D3196C");
  virtual std::wstring GetText() = 0;
  virtual void SetText(const std::wstring& text) = 0;
  // Applies the changed text.
  virtual bool Update() = 0;
};
using ISpecRoughPtr = SmartPtr<ISpecRough>;

struct ISpecificationColumn : IAPIObject {
  ZV_INTERFACE_ID(L"93A6E0C4-5F2B-4D71-8E39-C0B7D4A1F526");
  virtual int GetColumnType() = 0;
  virtual ITextPtr GetText() = 0;
  virtual zvValueTypeEnum GetValueType() = 0;
};
using ISpecificationColumnPtr = SmartPtr<ISpecificationColumn>;

struct ISpecificationColumns : IAPIObject {
  ZV_INTERFACE_ID(L"0D5B8F13-A7C6-4E29-B4F0-6E1A3C9D7B82");
  virtual int GetCount() = 0;
  virtual ISpecificationColumnPtr GetItem(int index) = 0;
  // The column of this name; a user column, which has none, by its position written in decimal
  // digits (counted over the main columns, then on over the additional ones). Null for none.
  virtual ISpecificationColumnPtr GetColumnByName(const std::wstring& name) = 0;
};
using ISpecificationColumnsPtr = SmartPtr<ISpecificationColumns>;

// An object of a specification: a base or a comment object, or a drawing object that answers as
// one.
struct ISpecificationObject : IAPIObject {
  ZV_INTERFACE_ID(L"C62E9A04-17F3-4B8D-95A1-D3E8F0B4C67E");
  virtual zvSpecificationObjectTypeEnum GetSpecificationObjectType() = 0;
  // Reads the object's columns afresh from what they are bound to.
  virtual bool ReadColumns() = 0;
  virtual ISpecificationColumnsPtr GetColumns() = 0;
  // Applies the changes made to the columns' texts.
  virtual bool Update() = 0;
  // The name of the section the object belongs to; its additional columns.
  virtual std::wstring GetSectionName() = 0;
  virtual ISpecificationColumnsPtr GetAdditionalColumns() = 0;
};
using ISpecificationObjectPtr = SmartPtr<ISpecificationObject>;

struct ISpecificationCommentObjects : IAPIObject {
  ZV_INTERFACE_ID(L"5E1F7C38-B9A0-4D62-A3E7-80C4D2F6B19A");
  virtual int GetCount() = 0;
  virtual IAPIObjectPtr GetItem(int index) = 0;
};
using ISpecificationCommentObjectsPtr = SmartPtr<ISpecificationCommentObjects>;

// A base object of a specification; it answers ISpecificationObject too.
struct ISpecificationBaseObject : IAPIObject {
  ZV_INTERFACE_ID(L"A8D3B6F1-4C05-4E9A-B2D7-19F6E0C3A574");
  virtual ISpecificationCommentObjectsPtr GetCommentObjects() = 0;
  // The texts the object's columns are linked to; empty for an object of its own.
  virtual std::vector<IAPIObjectPtr> GetLinkedTexts() = 0;
  // The object's count for an execution index (the second argument is 0).
  virtual double GetCount(int executionIndex, int flags) = 0;
};
using ISpecificationBaseObjectPtr = SmartPtr<ISpecificationBaseObject>;

struct ISpecificationBaseObjects : IAPIObject {
  ZV_INTERFACE_ID(L"F4C0A9E7-2D81-4B36-A5F3-C7E1B0D8264F");
  virtual int GetCount() = 0;
  virtual ISpecificationBaseObjectPtr GetItem(int index) = 0;
};
using ISpecificationBaseObjectsPtr = SmartPtr<ISpecificationBaseObjects>;

// A specification description attached to a document.
struct ISpecificationDescription : IAPIObject {
  ZV_INTERFACE_ID(L"16B9E2D5-8A4F-4C03-B7E6-D0A3F5C1928E");
  virtual ISpecificationBaseObjectsPtr GetBaseObjects() = 0;
  virtual ISpecificationCommentObjectsPtr GetCommentObjects() = 0;
  // Brackets a change of the description's texts: false before, true after.
  virtual bool UpdateDescription(bool done) = 0;
  // The style library and the style number the description is made in, and that style.
  virtual std::wstring GetStyleLibrary() = 0;
  virtual int GetStyleNumber() = 0;
  virtual ISpecificationStylePtr GetStyle() = 0;
  // Brings the specification up to date after a pass over its objects' columns.
  virtual bool Refresh() = 0;
};
using ISpecificationDescriptionPtr = SmartPtr<ISpecificationDescription>;

// The specification descriptions attached to a document.
struct ISpecificationDescriptions : IAPIObject {
  ZV_INTERFACE_ID(L"63A18401-521D-4ABB-B0FA-BAB1C78A33B6");
  virtual int GetCount() = 0;
  virtual ISpecificationDescriptionPtr GetItem(int index) = 0;
  virtual zvSlaveActiveEnum GetState() = 0;
  // The description the user works in; null for none.
  virtual ISpecificationDescriptionPtr GetCurrentDescription() = 0;
};
using ISpecificationDescriptionsPtr = SmartPtr<ISpecificationDescriptions>;

}  // namespace zvapi
