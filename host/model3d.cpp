#include "host/model3d.h"

namespace host {

zvapi::IFeaturePtr ModelObject::GetOwner() {
  ModelObject* o = model.Find(owner);
  return o ? zvapi::IFeaturePtr(static_cast<zvapi::IFeature*>(o)) : nullptr;
}

int ModelObject::GetSubFeatureCount() {
  int n = 0;
  for (ModelObject* o : model.Objects()) n += o->owner == id;
  return n;
}

ModelObject& Model3D::Add(const std::wstring& name, int type, int owner) {
  m_objects.emplace_back(new ModelObject(*this, m_nextId++, name, type, owner));
  return *m_objects.back();
}

ModelObject* Model3D::Find(int id) const {
  for (auto& o : m_objects)
    if (o->id == id && !o->deleted) return o.get();
  return nullptr;
}

ModelObject* Model3D::FindByIdentity(zvapi::IAPIObject* object) const {
  if (!object) return nullptr;
  void* identity = object->QueryInterface(zvapi::IAPIObject::IID);
  for (auto& o : m_objects)
    if (o->Identity() == identity && !o->deleted) return o.get();
  return nullptr;
}

int Model3D::IdOf(zvapi::IAPIObject* object) const {
  ModelObject* o = FindByIdentity(object);
  return o ? o->id : 0;
}

std::vector<ModelObject*> Model3D::Objects() const {
  std::vector<ModelObject*> out;
  for (auto& o : m_objects)
    if (!o->deleted) out.push_back(o.get());
  return out;
}

bool Model3D::Delete(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  bool any = false;
  for (const auto& object : objects)
    if (ModelObject* o = FindByIdentity(object.get())) {
      o->deleted = true;
      any = true;
    }
  return any;
}

}  // namespace host
