// The model of a 3D document: objects with a name, a type number and an owning feature; the top
// part with its origin and its local coordinate systems, sub-parts placed in their owners, and 3D
// points in their parts.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "host/object.h"
#include "zvapi/core.h"
#include "zvapi/model3d.h"

namespace host {

class Model3D;

// Type numbers of model objects in the stand-in host (points and origins have the host's own).
constexpr int kModelFace = 6001;
constexpr int kModelEdge = 6002;
constexpr int kModelVertex = 6003;
constexpr int kModelFeature = 6004;
constexpr int kModelPart = 6005;
constexpr int kModelLocalSystem = 6006;

struct Point3 {
  double x = 0, y = 0, z = 0;
};

// Every model object can own others, so each also answers IFeature. A part answers IPart, a 3D
// point IPoint3D and a local coordinate system ILocalCoordinateSystem, each by its type.
class ModelObject : public Object<zvapi::IModelObject, zvapi::IZelvraAPIObject, zvapi::IFeature>,
                    public zvapi::IPart,
                    public zvapi::IPoint3D,
                    public zvapi::ILocalCoordinateSystem {
 public:
  ModelObject(Model3D& model, int id, std::wstring name, int type, int owner)
      : model(model), id(id), name(std::move(name)), type(type), owner(owner) {}
  long AddRef() override { return Object::AddRef(); }
  long Release() override { return Object::Release(); }
  void* QueryInterface(zvapi::IAPIObjectIID iid) override { return Object::QueryInterface(iid); }

  std::wstring GetName() override { return name; }
  int GetModelObjectType() override { return type; }
  zvapi::IFeaturePtr GetOwner() override;
  int GetSubFeatureCount() override;

  // zvapi::IPart (the top part and sub-parts).
  zvapi::IModelObjectPtr GetDefaultObject(int kind) override;
  zvapi::IAuxiliaryGeomContainerPtr GetAuxiliaryGeomContainer() override;
  bool TransferPoint(double& x, double& y, double& z, const zvapi::IPartPtr& from) override;
  // zvapi::IPoint3D
  double GetX() override { return at.x; }
  double GetY() override { return at.y; }
  double GetZ() override { return at.z; }
  zvapi::IPartPtr GetPart() override;
  // zvapi::ILocalCoordinateSystem: p' = Rz(-angle) (p - at).
  bool ConvertPoints(std::vector<double>& coordinates, const zvapi::IModelObjectPtr& part) override;

  Model3D& model;
  int id;
  std::wstring name;
  int type;
  int owner;
  bool deleted = false;
  // A part's or a system's origin in its owner and its turn about z (degrees); a point's place in
  // its part.
  Point3 at;
  double angle = 0;
  // The part a point or a part lies in: 0 for the top part.
  int part = 0;

 protected:
  void* QueryMore(zvapi::IAPIObjectIID iid) override;
};

class Model3D {
 public:
  Model3D();
  // owner: the id of the owning object, 0 for none.
  ModelObject& Add(const std::wstring& name, int type, int owner);
  // A part placed in part `in` (0: the top part), a point in a part, a local system of the top
  // part. Each gets the next id.
  ModelObject& AddPart(const std::wstring& name, Point3 origin, double angle, int in);
  ModelObject& AddPoint(const std::wstring& name, Point3 at, int in);
  ModelObject& AddLocalSystem(const std::wstring& name, Point3 origin, double angle);
  ModelObject* Find(int id) const;
  ModelObject* FindByIdentity(zvapi::IAPIObject* object) const;
  int IdOf(zvapi::IAPIObject* object) const;
  // Objects not deleted, in the order they were made (the top part and its origin are none).
  std::vector<ModelObject*> Objects() const;
  bool Delete(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects);

  ModelObject& TopPart() { return *m_top; }
  ModelObject& Origin() { return *m_origin; }
  // The part with an id (0 the top part); null for none.
  ModelObject* PartOf(int id);
  // A point of part `from` in the top part's coordinates, and back into part `to`'s.
  Point3 ToTop(int from, Point3 p);
  Point3 FromTop(int to, Point3 p);
  // The local systems of the top part still in the model, in the order they were made.
  std::vector<ModelObject*> LocalSystems() const;

 private:
  std::vector<zvapi::SmartPtr<ModelObject>> m_objects;
  // The objects by id and by identity, so that a lookup costs nothing like the model's size.
  std::unordered_map<int, ModelObject*> m_byId;
  std::unordered_map<const void*, ModelObject*> m_byIdentity;
  zvapi::SmartPtr<ModelObject> m_top, m_origin;
  int m_nextId = 1;
};

}  // namespace host
