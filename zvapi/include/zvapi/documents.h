// Documents: the generic document and its kinds.
#pragma once

#include <string>

#include "zvapi/core.h"
#include "zvapi/enums.h"

namespace zvapi {

struct IZelvraDocument : IAPIObject {
  ZV_INTERFACE_ID(L"4E8C1A5B-D3F7-4962-8B2A-0C9E6D3F71B5");
  virtual zvDocumentTypeEnum GetDocumentType() = 0;
  virtual std::wstring GetName() = 0;
  virtual bool ActivateToolbarSet(const std::wstring& name) = 0;
};
using IZelvraDocumentPtr = SmartPtr<IZelvraDocument>;

}  // namespace zvapi
