// Macro objects and the user parameters a library stores in them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zvapi/core.h"
#include "zvapi/drawing.h"

namespace zvapi {

// What a library stores in one of its macro objects.
struct IUserParameters : IAPIObject {
  ZV_INTERFACE_ID(L"B7C2E95A-0D4F-4A18-8E36-F1A9C7D2B540");
  virtual int GetObjectType() = 0;
  virtual void SetObjectType(int type) = 0;
  virtual std::wstring GetLibraryIdentity() = 0;
  virtual void SetLibraryIdentity(const std::wstring& identity) = 0;
  virtual std::wstring GetRelativeLibraryPath() = 0;
  virtual void SetRelativeLibraryPath(const std::wstring& path) = 0;
  virtual std::vector<uint8_t> GetRecord() = 0;
  virtual void SetRecord(const std::vector<uint8_t>& record) = 0;
};
using IUserParametersPtr = SmartPtr<IUserParameters>;

// A macro object: a drawing object (IDrawingObject, type zvDrMacro) holding other objects in its
// own frame (IDrawingContainer), placed in its view at a point, an angle and a mirror flag.
struct IMacroObject : IAPIObject {
  ZV_INTERFACE_ID(L"5A0E3F71-92C6-4B8D-A4E1-6C3B8D0F27A9");
  virtual IUserParametersPtr GetUserParameters() = 0;
  virtual bool GetPlacement(double& x, double& y, double& angle, bool& mirror) = 0;
  virtual bool SetPlacement(double x, double y, double angle, bool mirror) = 0;
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  // Deletes what the macro object holds and takes the given objects in its place (a group
  // stands for its objects), their coordinates now read in the macro object's frame.
  virtual bool ReplaceContents(const std::vector<IZelvraAPIObjectPtr>& objects) = 0;
  // The object inside it whose curves pass within the aperture of a point of its own frame (the
  // last made first); null for none.
  virtual IDrawingObjectPtr HitTest(double x, double y, double aperture) = 0;
};
using IMacroObjectPtr = SmartPtr<IMacroObject>;

struct IMacroObjects : IAPIObject {
  ZV_INTERFACE_ID(L"48910900-D39F-49FB-B314-350DDD23A251");
  virtual int GetCount() = 0;
  virtual IMacroObjectPtr GetItem(int index) = 0;
  virtual IMacroObjectPtr Add() = 0;
};
using IMacroObjectsPtr = SmartPtr<IMacroObjects>;

}  // namespace zvapi
