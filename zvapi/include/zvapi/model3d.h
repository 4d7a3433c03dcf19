// Objects of a 3D model as the library's selectors see them.
#pragma once

#include <string>

#include "zvapi/core.h"

namespace zvapi {

struct IFeature;
using IFeaturePtr = SmartPtr<IFeature>;

// An object of a model: a face, an edge, a vertex, a feature, ...
struct IModelObject : IAPIObject {
  ZV_INTERFACE_ID(L"2A32AAF8-8054-437D-B261-909C399478A3");
  // Empty for an object the user has not named.
  virtual std::wstring GetName() = 0;
  // The host's type number of the object.
  virtual int GetModelObjectType() = 0;
  // The feature the object belongs to; null for none.
  virtual IFeaturePtr GetOwner() = 0;
};
using IModelObjectPtr = SmartPtr<IModelObject>;

// A feature of the model's tree; also a model object.
struct IFeature : IAPIObject {
  ZV_INTERFACE_ID(L"A409E3E2-5129-497B-A6C5-18FFDD9B30A2");
  virtual int GetSubFeatureCount() = 0;
};

}  // namespace zvapi
