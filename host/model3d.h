// The model of a 3D document: objects with a name, a type number and an owning feature.
#pragma once

#include <string>
#include <vector>

#include "host/object.h"
#include "zvapi/core.h"
#include "zvapi/model3d.h"

namespace host {

class Model3D;

// Type numbers of model objects in the stand-in host.
constexpr int kModelFace = 6001;
constexpr int kModelEdge = 6002;
constexpr int kModelVertex = 6003;
constexpr int kModelFeature = 6004;

// Every model object can own others, so each also answers IFeature.
class ModelObject : public Object<zvapi::IModelObject, zvapi::IZelvraAPIObject, zvapi::IFeature> {
 public:
  ModelObject(Model3D& model, int id, std::wstring name, int type, int owner)
      : model(model), id(id), name(std::move(name)), type(type), owner(owner) {}
  std::wstring GetName() override { return name; }
  int GetModelObjectType() override { return type; }
  zvapi::IFeaturePtr GetOwner() override;
  int GetSubFeatureCount() override;

  Model3D& model;
  int id;
  std::wstring name;
  int type;
  int owner;
  bool deleted = false;
};

class Model3D {
 public:
  // owner: the id of the owning object, 0 for none.
  ModelObject& Add(const std::wstring& name, int type, int owner);
  ModelObject* Find(int id) const;
  ModelObject* FindByIdentity(zvapi::IAPIObject* object) const;
  int IdOf(zvapi::IAPIObject* object) const;
  // Objects not deleted, in the order they were made.
  std::vector<ModelObject*> Objects() const;
  bool Delete(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects);

 private:
  std::vector<zvapi::SmartPtr<ModelObject>> m_objects;
  int m_nextId = 1;
};

}  // namespace host
