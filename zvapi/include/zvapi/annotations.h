// Tables and annotations: tables and their cells, leaders, marks, designations, dimensions. Each
// is a drawing object (IDrawingObject) that also answers its own interface; a text accessor
// answers the object's formatted text of that part, null when the object has none.
#pragma once

#include <string>
#include <vector>

#include "zvapi/core.h"
#include "zvapi/enums.h"
#include "zvapi/texts.h"

namespace zvapi {

struct ITableCell : IAPIObject {
  ZV_INTERFACE_ID(L"9B3E1C07-4D62-4A8F-B5E0-2C7A9D41F836");
  // The cell's text object: an IText, or an ITextLine in a tolerance frame.
  virtual IAPIObjectPtr GetText() = 0;
};
using ITableCellPtr = SmartPtr<ITableCell>;

struct ITable : IAPIObject {
  ZV_INTERFACE_ID(L"E62D8A15-0F3B-4C97-A1D4-7B5E9C20F483");
  virtual int GetRowsCount() = 0;
  virtual int GetColumnsCount() = 0;
  // Null outside the table.
  virtual ITableCellPtr GetCell(int row, int column) = 0;
};
using ITablePtr = SmartPtr<ITable>;

// A table placed in a drawing (type zvDrTable); its cells are its ITable. Its reference point
// is its top-left corner.
struct IDrawingTable : IAPIObject {
  ZV_INTERFACE_ID(L"3A7F0E92-B1C5-4D28-96E3-0D4B8A7C5F12");
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual bool Update() = 0;
};
using IDrawingTablePtr = SmartPtr<IDrawingTable>;

// The tables of a container.
struct IDrawingTables : IAPIObject {
  ZV_INTERFACE_ID(L"89772058-15ED-40E3-B276-697685933C9E");
  virtual int GetCount() = 0;
  virtual IDrawingTablePtr GetItem(int index) = 0;
  // A new table laid out by a template file, its reference point at the container's origin, not
  // updated yet; null when the file is missing or not a template.
  virtual IDrawingTablePtr AddTable(const std::wstring& templatePath) = 0;
};
using IDrawingTablesPtr = SmartPtr<IDrawingTables>;

// A leader with a shelf (type zvDrLeader).
struct ILeader : IAPIObject {
  ZV_INTERFACE_ID(L"C84B2D61-7E09-4F3A-B8D5-1A6E0C93F247");
  virtual ITextPtr GetTextOnShelf() = 0;
  virtual ITextPtr GetTextUnderShelf() = 0;
  virtual ITextPtr GetTextAfterShelf() = 0;
  virtual ITextPtr GetTextBeforeShelf() = 0;
  virtual ITextPtr GetTextOnBranch() = 0;
};
using ILeaderPtr = SmartPtr<ILeader>;

// A position leader (type zvDrPosLeader).
struct IPositionLeader : IAPIObject {
  ZV_INTERFACE_ID(L"17E9C3A0-5B2D-4E86-A4F1-9D0C7B3E6A58");
  virtual ITextPtr GetTextOnShelf() = 0;
  virtual ITextPtr GetTextUnderShelf() = 0;
};
using IPositionLeaderPtr = SmartPtr<IPositionLeader>;

// A brand leader (type zvDrBrandLeader).
struct IBrandLeader : IAPIObject {
  ZV_INTERFACE_ID(L"5D02A7E4-C93B-4F61-8E2A-B7F4D1C06E39");
  virtual ITextPtr GetBrandText() = 0;
  virtual ITextPtr GetTextUnder() = 0;
  virtual ITextPtr GetTextOver() = 0;
};
using IBrandLeaderPtr = SmartPtr<IBrandLeader>;

// A marker leader (type zvDrMarkerLeader).
struct IMarkLeader : IAPIObject {
  ZV_INTERFACE_ID(L"A9F63E18-2C47-4B0D-95A3-E8D1B6C72F04");
  virtual ITextPtr GetMarkText() = 0;
  virtual ITextPtr GetTextUnder() = 0;
  virtual ITextPtr GetTextOver() = 0;
};
using IMarkLeaderPtr = SmartPtr<IMarkLeader>;

// A mark (types zvDrMarkOnLeader, zvDrMarkOnLine, zvDrMarkInsideForm): five texts and a plain
// designation string.
struct IMark : IAPIObject {
  ZV_INTERFACE_ID(L"6E48B0C3-D17A-4F95-A2E6-3C9F0B84D71A");
  virtual ITextPtr GetTextOver() = 0;
  virtual ITextPtr GetTextUnder() = 0;
  virtual ITextPtr GetTextBefore() = 0;
  virtual ITextPtr GetTextAfter() = 0;
  virtual ITextPtr GetTextInside() = 0;
  virtual std::wstring GetString() = 0;
  virtual void SetString(const std::wstring& text) = 0;
};
using IMarkPtr = SmartPtr<IMark>;

// The texts of a roughness sign.
struct IRoughParams : IAPIObject {
  ZV_INTERFACE_ID(L"F2C71A9E-08D4-4B63-A5E7-1D3B9C60E82F");
  virtual ITextPtr GetRoughnessText() = 0;
  virtual ITextPtr GetMethodText() = 0;
  virtual ITextPtr GetBaseLengthText() = 0;
  virtual ITextPtr GetDirectionText() = 0;
};
using IRoughParamsPtr = SmartPtr<IRoughParams>;

// A roughness sign (type zvDrRough); its texts hang on its IRoughParams.
struct IRough : IAPIObject {
  ZV_INTERFACE_ID(L"08B5E4D2-6F1A-4C39-B7E0-A2D8C5F3914B");
  virtual double GetX() = 0;
  virtual double GetY() = 0;
};
using IRoughPtr = SmartPtr<IRough>;

// A base designation (type zvDrBase).
struct IBase : IAPIObject {
  ZV_INTERFACE_ID(L"D4A1F86B-3E07-4B52-9C8D-0F6E2A7B15C3");
  virtual ITextPtr GetText() = 0;
};
using IBasePtr = SmartPtr<IBase>;

// A view pointer (type zvDrWPointer).
struct IViewPointer : IAPIObject {
  ZV_INTERFACE_ID(L"2B96E0A7-C5D3-4F18-A6B4-7E1C9D08F25A");
  virtual ITextPtr GetText() = 0;
  virtual ITextPtr GetSecondText() = 0;
};
using IViewPointerPtr = SmartPtr<IViewPointer>;

// A cut line (types zvDrCut, zvDrBuildingCutLine); Update applies its changes as the drawing
// object's Update does.
struct ICutLine : IAPIObject {
  ZV_INTERFACE_ID(L"87C3D5F0-1A9E-4B26-B0E4-5F2A8D7C3E91");
  virtual ITextPtr GetText() = 0;
  virtual ITextPtr GetSecondText() = 0;
  virtual bool Update() = 0;
};
using ICutLinePtr = SmartPtr<ICutLine>;

// A form tolerance frame (type zvDrTolerance): a table whose cells are single text lines.
struct IToleranceParam : IAPIObject {
  ZV_INTERFACE_ID(L"4F0E9B63-A72C-4D85-91B7-C3E6D0A5F128");
  virtual ITablePtr GetTable() = 0;
};
using IToleranceParamPtr = SmartPtr<IToleranceParam>;

// The texts of a dimension: the formatted text, six single lines and a plain string.
struct IDimensionText : IAPIObject {
  ZV_INTERFACE_ID(L"B1D7A4C2-E853-4F09-A6D1-8C2F5E0B973A");
  virtual std::wstring GetString() = 0;
  virtual ITextLinePtr GetPrefix() = 0;
  virtual ITextLinePtr GetNominal() = 0;
  virtual ITextLinePtr GetTolerance() = 0;
  virtual ITextLinePtr GetUpperDeviation() = 0;
  virtual ITextLinePtr GetLowerDeviation() = 0;
  virtual ITextLinePtr GetSuffix() = 0;
  virtual ITextPtr GetUnderText() = 0;
  // The value the dimension shows when it does not show its measured one.
  virtual double GetNominalValue() = 0;
  virtual void SetNominalValue(double value) = 0;
  // Whether it shows the length measured between its points (true) or its nominal value.
  virtual bool GetAutoNominalValue() = 0;
  virtual void SetAutoNominalValue(bool automatic) = 0;
};
using IDimensionTextPtr = SmartPtr<IDimensionText>;

enum zvDimensionArrowPosEnum : int32_t {
  zvDimArrowInside = 0,
  zvDimArrowOutside = 1,
  zvDimArrowAuto = 2,
};

// How a dimension is drawn around its value.
struct IDimensionParams : IAPIObject {
  ZV_INTERFACE_ID(L"6C0F4E2B-8A53-4D17-B9E6-1F72A03C5D84");
  // 0: the host places the text; 1: at the point the user gave.
  virtual int GetTextPlacement() = 0;
  virtual void SetTextPlacement(int placement) = 0;
  // Whether the first and the second extension line are drawn.
  virtual bool GetExtensionLine1() = 0;
  virtual void SetExtensionLine1(bool shown) = 0;
  virtual bool GetExtensionLine2() = 0;
  virtual void SetExtensionLine2(bool shown) = 0;
  virtual zvDimensionArrowPosEnum GetArrowPos() = 0;
  virtual void SetArrowPos(zvDimensionArrowPosEnum position) = 0;
};
using IDimensionParamsPtr = SmartPtr<IDimensionParams>;

enum zvLineDimensionOrientationEnum : int32_t {
  zvLinDParallel = 0,
  zvLinDHorizontal = 1,
  zvLinDVertical = 2,
};

// A line dimension (type zvDrLDimension): the distance between two points, horizontal, vertical
// or along them, with its dimension line through a third point. Update applies the changes.
struct ILineDimension : IAPIObject {
  ZV_INTERFACE_ID(L"A47D2C91-5E08-4B3F-8C61-D29E7F0B4A35");
  virtual zvLineDimensionOrientationEnum GetOrientation() = 0;
  virtual void SetOrientation(zvLineDimensionOrientationEnum orientation) = 0;
  virtual double GetX1() = 0;
  virtual double GetY1() = 0;
  virtual double GetX2() = 0;
  virtual double GetY2() = 0;
  virtual double GetX3() = 0;
  virtual double GetY3() = 0;
  virtual void SetX1(double v) = 0;
  virtual void SetY1(double v) = 0;
  virtual void SetX2(double v) = 0;
  virtual void SetY2(double v) = 0;
  virtual void SetX3(double v) = 0;
  virtual void SetY3(double v) = 0;
  virtual bool Update() = 0;
};
using ILineDimensionPtr = SmartPtr<ILineDimension>;

// The line dimensions of a container, in host order, and a call that adds a new one.
struct ILineDimensions : IAPIObject {
  ZV_INTERFACE_ID(L"3B9E61F4-07C2-4A8D-A5F3-6E1D82C0B947");
  virtual int GetCount() = 0;
  virtual ILineDimensionPtr GetItem(int index) = 0;
  virtual ILineDimensionPtr Add() = 0;
  // Its dimensions in the order made.
  virtual std::vector<IZelvraAPIObjectPtr> GetObjects() = 0;
};
using ILineDimensionsPtr = SmartPtr<ILineDimensions>;
// Every dimension of a drawing: its measured points and the curve each is bound to.
struct IDimension2D : IAPIObject {
  ZV_INTERFACE_ID(L"8CF084EB-8F9D-4925-A4F6-56963CD72150");
  virtual int GetPointCount() = 0;
  // False, the outputs unchanged, for an index outside the points.
  virtual bool GetPoint(int index, double& x, double& y) = 0;
  // The curve the point is bound to; null for none.
  virtual IZelvraAPIObjectPtr GetAssociation(int index) = 0;
};
using IDimension2DPtr = SmartPtr<IDimension2D>;

// The dimensions of a container of one family, in the order made (the angular family holds the
// angular dimensions and those with a break).
#define ZV_DIMENSION_COLLECTION(Name, iid)                          \
  struct Name : IAPIObject {                                        \
    ZV_INTERFACE_ID(iid);                                           \
    virtual int GetCount() = 0;                                     \
    virtual IDimension2DPtr GetItem(int index) = 0;                 \
    virtual std::vector<IZelvraAPIObjectPtr> GetObjects() = 0;      \
  };                                                                \
  using Name##Ptr = SmartPtr<Name>

ZV_DIMENSION_COLLECTION(IRadialDimensions, L"3F1AB6F4-E9A4-494E-BE82-95F1AEE23453");
ZV_DIMENSION_COLLECTION(IDiametralDimensions, L"60C78F8C-BA57-4AFB-B08F-4DA4C185D37B");
ZV_DIMENSION_COLLECTION(IAngleDimensions, L"E0AFAC3F-9E73-4319-BFFA-808BD2672608");
ZV_DIMENSION_COLLECTION(IBreakLineDimensions, L"CF44AEDA-6867-4C0E-89C6-7310CE8D312F");
ZV_DIMENSION_COLLECTION(IHeightDimensions, L"AC9251C0-E56A-4E1D-84AF-4C492310FA07");
ZV_DIMENSION_COLLECTION(IArcDimensions, L"156EBE4D-0A28-4E58-AC0A-C8D3F6C6219C");
ZV_DIMENSION_COLLECTION(IBreakRadialDimensions, L"C00237C5-CF27-495C-8D6D-6D87806AB708");

#undef ZV_DIMENSION_COLLECTION

// The texts of a unit marking.
struct IUnitMarking : IAPIObject {
  ZV_INTERFACE_ID(L"61A8F2D9-3B0C-4E74-8D5F-A9E1C6B203D7");
  virtual ITextPtr GetUnitText() = 0;
  virtual ITextPtr GetSheetText() = 0;
};
using IUnitMarkingPtr = SmartPtr<IUnitMarking>;

// A remote element or unit marking (types zvDrRemoteElement, zvDrUnitMarking).
struct IRemoteElement : IAPIObject {
  ZV_INTERFACE_ID(L"C0E5B7A3-94D1-4F2E-B8A6-2D7F3C19E05B");
  // ZelvraAPIObjectTypeEnum.
  virtual int GetAPIObjectType() = 0;
  virtual ITextPtr GetText() = 0;
};
using IRemoteElementPtr = SmartPtr<IRemoteElement>;

// A cut unit marking (type zvDrCutUnitMarking).
struct ICutUnitMarking : IAPIObject {
  ZV_INTERFACE_ID(L"9D3C6A1F-B2E8-4075-A4C9-E1F0B7D58326");
  virtual ITextPtr GetText() = 0;
  virtual ITextPtr GetSecondText() = 0;
};
using ICutUnitMarkingPtr = SmartPtr<ICutUnitMarking>;

// A unit number (type zvDrUnitNumber).
struct IUnitNumber : IAPIObject {
  ZV_INTERFACE_ID(L"3E7B0D94-C61A-4F5B-82E3-D9A4F1C0B568");
  virtual ITextPtr GetText() = 0;
  virtual ITextPtr GetSecondText() = 0;
};
using IUnitNumberPtr = SmartPtr<IUnitNumber>;

// A brace (type zvDrBrace).
struct IBrace : IAPIObject {
  ZV_INTERFACE_ID(L"A5F2C8E1-7D39-4B06-9E4A-0C6B3D85F17E");
  virtual ITextPtr GetText() = 0;
};
using IBracePtr = SmartPtr<IBrace>;

// A multi-text leader (type zvDrMultiTextLeader).
struct IMultiTextLeader : IAPIObject {
  ZV_INTERFACE_ID(L"0C8E4B72-F5A6-4D13-B9E0-7A2D1F6C438B");
  virtual ITextPtr GetText() = 0;
};
using IMultiTextLeaderPtr = SmartPtr<IMultiTextLeader>;

// A building axis (types zvDrStraightAxis, zvDrCircleAxis, zvDrArcAxis).
struct IBuildingAxis : IAPIObject {
  ZV_INTERFACE_ID(L"E7A0D3B5-2C84-4F91-A6E5-B3C9F0D1427A");
  virtual ITextPtr GetText() = 0;
};
using IBuildingAxisPtr = SmartPtr<IBuildingAxis>;

// A change leader (type zvDrChangeLeader).
struct IChangeLeader : IAPIObject {
  ZV_INTERFACE_ID(L"58D1F6A0-B3E9-4C27-8A4D-E0F7C2B9136D");
  virtual ITextPtr GetText() = 0;
};
using IChangeLeaderPtr = SmartPtr<IChangeLeader>;

}  // namespace zvapi
