// The adapter that presents a library object to the host's hot-point and object-properties
// interfaces.
#pragma once

#include <cstdint>
#include <string>

#include "LibObject.h"
#include "zvapi/zvapi.h"

class HPObj : public zvapi::ILibraryHotPointsObject, public zvapi::ILibraryPropertiesObject {
 public:
  // Takes ownership of the library object (null allowed); no reference is held yet.
  explicit HPObj(LibObject* _obj) : m_obj(_obj) {}
  virtual ~HPObj();
  HPObj(const HPObj&) = delete;
  HPObj& operator=(const HPObj&) = delete;

  long AddRef() override;
  long Release() override;
  void* QueryInterface(zvapi::IAPIObjectIID id) override;

  bool BeginDrag(int index) override;
  bool EndDrag(int index, bool success) override;
  bool Get(int index, const zvapi::IObject2DHotPointPtr& hotPoint) override;
  bool Set(int index, double x, double y) override;
  std::wstring GetCursorText(int index) override;
  bool ExecuteMenuCommand(int commandId) override { return false; }
  zvapi::IMenuPtr GetMenu(int index) override { return nullptr; }
  void GetMenuCommandState(int commanId, bool& enable, bool& checked) override {}
  bool Select(int index) override { return true; }
  bool Unselect(int index) override { return true; }

  std::wstring GetGroupName() override;
  bool GetProperty(int index, const zvapi::IPropertyParamPtr& propertyParam) override;
  bool UpdateProperty(const zvapi::IPropertyParamPtr& propertyParam) override;
  int32_t ApplyProperty(const zvapi::IPropertyParamPtr& propertyParam) override;
  // The library objects choose nothing; the request is not passed on.
  bool OnChoiceProperty(const zvapi::IPropertyParamPtr& propertyParam) override { return false; }
  bool GetMouseEnterLeavePoint(int propertyId, int pointIndex,
                               const zvapi::IMouseEnterLeaveParametersPtr& parameters) override;

 private:
  LibObject* m_obj;
  int32_t count = 0;
};
