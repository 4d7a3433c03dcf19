// The interfaces a library implements for the host's editing of its objects: hot points and
// object properties.
#pragma once

#include <string>

#include "zvapi/core.h"
#include "zvapi/panels.h"

namespace zvapi {

// Kinds of hot point the host draws.
enum zvHotPointTypeEnum {
  zvHPMiddlepoint = 4,
  zvHPTriangleDisplaced = 5,
};

// A hot point of an object being edited, filled by the library.
struct IObject2DHotPoint : IAPIObject {
  ZV_INTERFACE_ID(L"489BBDFE-7229-45C7-A46D-69CF37321C91");
  virtual void SetX(double x) = 0;
  virtual void SetY(double y) = 0;
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual void SetType(int type) = 0;
  virtual int GetType() = 0;
  virtual void SetCursor(int cursor) = 0;
  virtual int GetCursor() = 0;
  virtual void SetAngle(double angle) = 0;
  virtual double GetAngle() = 0;
  // How far the handle is drawn off its point, across its angle.
  virtual void SetOffset(double offset) = 0;
  virtual double GetOffset() = 0;
};
using IObject2DHotPointPtr = SmartPtr<IObject2DHotPoint>;

// One property of the host's object-properties panel.
struct IPropertyParam : IAPIObject {
  ZV_INTERFACE_ID(L"5866C040-979D-4AD0-A1A3-5BD1F970426E");
  virtual int GetId() = 0;
  virtual void SetId(int id) = 0;
  virtual std::wstring GetCaption() = 0;
  virtual void SetCaption(const std::wstring& caption) = 0;
  virtual std::wstring GetValue() = 0;
  virtual void SetValue(const std::wstring& value) = 0;
};
using IPropertyParamPtr = SmartPtr<IPropertyParam>;

struct IMenu : IAPIObject {
  ZV_INTERFACE_ID(L"9AE42FE1-9901-4473-A96A-246F8CCE7B4D");
};
using IMenuPtr = SmartPtr<IMenu>;

struct ILibraryObject : IAPIObject {
  ZV_INTERFACE_ID(L"3CBC7195-EBF7-421C-8CFB-07F92E31612F");
  using ParentInterface = IAPIObject;
};

struct ILibraryHotPointsObject : ILibraryObject {
  ZV_INTERFACE_ID(L"053B9091-EEA9-474D-B2F5-1BEF5FFC702D");
  using ParentInterface = ILibraryObject;
  virtual bool BeginDrag(int index) = 0;
  virtual bool EndDrag(int index, bool success) = 0;
  virtual bool Get(int index, const IObject2DHotPointPtr& hotPoint) = 0;
  virtual bool Set(int index, double x, double y) = 0;
  virtual std::wstring GetCursorText(int index) = 0;
  virtual bool ExecuteMenuCommand(int commandId) = 0;
  virtual IMenuPtr GetMenu(int index) = 0;
  virtual void GetMenuCommandState(int commandId, bool& enable, bool& checked) = 0;
  virtual bool Select(int index) = 0;
  virtual bool Unselect(int index) = 0;
};
using ILibraryHotPointsObjectPtr = SmartPtr<ILibraryHotPointsObject>;

struct ILibraryPropertiesObject : ILibraryObject {
  ZV_INTERFACE_ID(L"2C21117B-D15D-43B6-89F9-3ED7CDE1F4AC");
  using ParentInterface = ILibraryObject;
  virtual std::wstring GetGroupName() = 0;
  virtual bool GetProperty(int index, const IPropertyParamPtr& propertyParam) = 0;
  virtual bool UpdateProperty(const IPropertyParamPtr& propertyParam) = 0;
  virtual int32_t ApplyProperty(const IPropertyParamPtr& propertyParam) = 0;
  virtual bool OnChoiceProperty(const IPropertyParamPtr& propertyParam) = 0;
  virtual bool GetMouseEnterLeavePoint(int propertyId, int pointIndex,
                                       const IMouseEnterLeaveParametersPtr& parameters) = 0;
};
using ILibraryPropertiesObjectPtr = SmartPtr<ILibraryPropertiesObject>;

}  // namespace zvapi
