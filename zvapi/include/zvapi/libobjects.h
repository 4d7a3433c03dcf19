// The interfaces a library implements for the host's editing of its objects: hot points and
// object properties.
#pragma once

#include <string>
#include <utility>
#include <vector>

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

// The controls the object-properties panel shows a property with.
enum zvObjectPropertyControlEnum {
  zvOPControlGroup = 0,
  zvOPControlEditDouble = 7,
  zvOPControlListDouble = 11,
  zvOPControlListCheck = 15,
  zvOPControlListString = 17,
  zvOPControlText = 25,
  zvOPControlFontImageList = 38,
};

// A value of the object-properties panel: none, an integer, a double, a bool or a text. Numbers
// and bools read as one another (a double as an integer toward zero, 0 when out of range); a text
// reads as no number, and a number as no text.
class PropertyValue {
 public:
  enum Type { ptNone, ptInt, ptDouble, ptBool, ptString };
  PropertyValue() = default;
  PropertyValue(int v) : m_type(ptInt), m_int(v) {}
  PropertyValue(double v) : m_type(ptDouble), m_double(v) {}
  PropertyValue(bool v) : m_type(ptBool), m_bool(v) {}
  PropertyValue(std::wstring v) : m_type(ptString), m_text(std::move(v)) {}
  PropertyValue(const wchar_t* v) : PropertyValue(std::wstring(v ? v : L"")) {}
  Type GetType() const { return m_type; }
  int AsInt() const {
    switch (m_type) {
      case ptInt: return m_int;
      case ptBool: return m_bool ? 1 : 0;
      case ptDouble:
        return m_double > -2147483649.0 && m_double < 2147483648.0 ? int(m_double) : 0;
      default: return 0;
    }
  }
  double AsDouble() const {
    switch (m_type) {
      case ptInt: return m_int;
      case ptBool: return m_bool ? 1 : 0;
      case ptDouble: return m_double;
      default: return 0;
    }
  }
  bool AsBool() const {
    switch (m_type) {
      case ptInt: return m_int != 0;
      case ptBool: return m_bool;
      case ptDouble: return m_double != 0;
      default: return false;
    }
  }
  const std::wstring& AsString() const { return m_text; }
  bool operator==(const PropertyValue&) const = default;

 private:
  Type m_type = ptNone;
  int m_int = 0;
  double m_double = 0;
  bool m_bool = false;
  std::wstring m_text;
};

// One property of the host's object-properties panel, described and filled by the library. Its
// caption is the text of its identifier in the resource module given, unless set.
struct IPropertyParam : IAPIObject {
  ZV_INTERFACE_ID(L"5866C040-979D-4AD0-A1A3-5BD1F970426E");
  virtual int GetId() = 0;
  virtual void SetId(int id) = 0;
  virtual std::wstring GetCaption() = 0;
  virtual void SetCaption(const std::wstring& caption) = 0;
  // The library's resource module the caption is found in.
  virtual void SetResourceModule(void* module) = 0;
  // A zvObjectPropertyControlEnum value; -1 until set.
  virtual int GetControlType() = 0;
  virtual void SetControlType(int type) = 0;
  virtual PropertyValue GetValue() = 0;
  virtual void SetValue(const PropertyValue& value) = 0;
  virtual double GetMinValue() = 0;
  virtual void SetMinValue(double value) = 0;
  virtual double GetMaxValue() = 0;
  virtual void SetMaxValue(double value) = 0;
  // The items of a list control.
  virtual std::vector<PropertyValue> GetListItems() = 0;
  virtual void SetListItems(const std::vector<PropertyValue>& items) = 0;
  virtual int GetListItemsCount() = 0;
  // The group key of an image list (the set of entries the host shows), or the serialized form of
  // a text property's text.
  virtual std::wstring GetGroupText() = 0;
  virtual void SetGroupText(const std::wstring& text) = 0;
  virtual bool GetEnable() = 0;
  virtual void SetEnable(bool enable) = 0;
  virtual bool GetReadOnly() = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  // Whether the panel can point at a property's place in the drawing, and whether the property
  // asks it to (the host then asks GetMouseEnterLeavePoint while the cursor is over it).
  virtual bool GetMarkerAvailable() = 0;
  virtual void SetMarker(bool on) = 0;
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
