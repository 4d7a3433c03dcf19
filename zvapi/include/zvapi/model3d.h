// Objects of a 3D model as the library's selectors see them.
#pragma once

#include <string>
#include <vector>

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

// Type numbers of model objects the library tells apart.
enum zvObj3dTypeEnum {
  o3d_unknown = 0,
  o3d_pointCS = 4,
  o3d_point3D = 70,
};

struct IPart;
using IPartPtr = SmartPtr<IPart>;
struct IAuxiliaryGeomContainer;
using IAuxiliaryGeomContainerPtr = SmartPtr<IAuxiliaryGeomContainer>;

// A part of a model: the top part or one placed in another part.
struct IPart : IAPIObject {
  ZV_INTERFACE_ID(L"5C0E8B37-2F19-4A6D-93B1-7E4D2A8C6F05");
  // The part's own object of a kind: o3d_pointCS gives its origin. Null for none.
  virtual IModelObjectPtr GetDefaultObject(int kind) = 0;
  virtual IAuxiliaryGeomContainerPtr GetAuxiliaryGeomContainer() = 0;
  // Converts a point given in part from's coordinates into this part's, in place.
  virtual bool TransferPoint(double& x, double& y, double& z, const IPartPtr& from) = 0;
};

// A point of a model, in the coordinates of its part.
struct IPoint3D : IAPIObject {
  ZV_INTERFACE_ID(L"E27A4C91-8B3D-4F50-A6E2-19C7D5B0F843");
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual double GetZ() = 0;
  // Null for a point outside every part.
  virtual IPartPtr GetPart() = 0;
};
using IPoint3DPtr = SmartPtr<IPoint3D>;

// A coordinate system of a part's auxiliary geometry.
struct ILocalCoordinateSystem : IAPIObject {
  ZV_INTERFACE_ID(L"7F3B9D26-C45E-4810-B2A7-6E1D0C9F3A58");
  virtual std::wstring GetName() = 0;
  // Rewrites a flat list x, y, z, x, y, z, ... given in part's coordinates into the system's
  // own, in place.
  virtual bool ConvertPoints(std::vector<double>& coordinates, const IModelObjectPtr& part) = 0;
};
using ILocalCoordinateSystemPtr = SmartPtr<ILocalCoordinateSystem>;

struct ILocalCoordinateSystems : IAPIObject {
  ZV_INTERFACE_ID(L"1D9C5A73-E60B-4F2E-8A94-C3B7F2E01D6A");
  virtual int GetCount() = 0;
  // Null for an index outside the collection, or no system of that name (exact).
  virtual ILocalCoordinateSystemPtr GetItem(int index) = 0;
  virtual ILocalCoordinateSystemPtr GetItemByName(const std::wstring& name) = 0;
};
using ILocalCoordinateSystemsPtr = SmartPtr<ILocalCoordinateSystems>;

struct IAuxiliaryGeomContainer : IAPIObject {
  ZV_INTERFACE_ID(L"A6F04E18-3B7C-4D92-85E1-0F2C9B6D7A34");
  virtual ILocalCoordinateSystemsPtr GetLocalCoordinateSystems() = 0;
};

// A feature of the model's tree; also a model object.
struct IFeature : IAPIObject {
  ZV_INTERFACE_ID(L"A409E3E2-5129-497B-A6C5-18FFDD9B30A2");
  virtual int GetSubFeatureCount() = 0;
};

}  // namespace zvapi
