/*
 * Keeps a document's objects as a flat list linked by id numbers and converts points between the
 * coordinate systems of nested parts. Add makes each listed object and enters it in two look-up
 * maps, by id and by identity. Deleting only sets a flag, which Find, FindByIdentity and the
 * listings check. The top part and the origin stand outside the list under id 0, so code that
 * looks up a part treats 0 separately. Points pass from part to part through the top part's
 * coordinates: ToTop climbs the chain of parts, FromTop descends it.
 */
#include "host/model3d.h"

#include <cmath>

namespace host {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The turn about z by degrees; quarter turns exactly.
void Turn(double angle, double& x, double& y) {
  double c = std::cos(angle * kDegree), s = std::sin(angle * kDegree);
  const double quarters = angle / 90.0;
  // cos of 90 degrees in floating point is a tiny non-zero number, so whole quarters take table
  // values. The double modulo keeps q in 0 to 3 for negative turns: -90 gives -1, then q = 3, so c
  // = 0 and s = -1, and (1, 0) becomes (0, -1).
  if (quarters == std::floor(quarters)) {
    static const double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    const int q = int(((long long)quarters % 4 + 4) % 4);
    c = kCos[q];
    s = kSin[q];
  }
  // Both results are computed before either is stored, because y still needs the old x.
  const double tx = c * x - s * y, ty = s * x + c * y;
  x = tx;
  y = ty;
}

// The local systems of the top part as its auxiliary geometry lists them.
class LocalSystems : public Object<zvapi::IAuxiliaryGeomContainer, zvapi::ILocalCoordinateSystems> {
 public:
  explicit LocalSystems(Model3D& model) : m_model(model) {}
  zvapi::ILocalCoordinateSystemsPtr GetLocalCoordinateSystems() override {
    return zvapi::ILocalCoordinateSystemsPtr(this);
  }
  int GetCount() override { return int(m_model.LocalSystems().size()); }
  zvapi::ILocalCoordinateSystemPtr GetItem(int index) override {
    // The list is built anew on each call, so an index holds only until a local system is deleted;
    // those after it then move down by one.
    const std::vector<ModelObject*> systems = m_model.LocalSystems();
    if (index < 0 || size_t(index) >= systems.size()) return nullptr;
    return zvapi::ILocalCoordinateSystemPtr(systems[size_t(index)]);
  }
  // Names need not be unique: the system made first wins.
  zvapi::ILocalCoordinateSystemPtr GetItemByName(const std::wstring& name) override {
    for (ModelObject* system : m_model.LocalSystems())
      if (system->name == name) return zvapi::ILocalCoordinateSystemPtr(system);
    return nullptr;
  }

 private:
  Model3D& m_model;
};

}  // namespace

zvapi::IFeaturePtr ModelObject::GetOwner() {
  // Ids start at 1, so owner 0 finds nothing and gives null, as does an owner since deleted.
  ModelObject* o = model.Find(owner);
  return o ? zvapi::IFeaturePtr(static_cast<zvapi::IFeature*>(o)) : nullptr;
}

int ModelObject::GetSubFeatureCount() {
  int n = 0;
  // Each comparison adds 0 or 1. Only direct children count, not their children.
  for (ModelObject* o : model.Objects()) n += o->owner == id;
  return n;
}

// Object asks here once its own table has no match. These interfaces are bases of every
// ModelObject, so the type decides which one an object admits to. The cast comes before the
// conversion to void* because each base has its own address within the object.
void* ModelObject::QueryMore(zvapi::IAPIObjectIID iid) {
  const bool isPart = type == kModelPart || this == &model.TopPart();
  if (isPart && zvapi::SameIID(iid, zvapi::IPart::IID)) return static_cast<zvapi::IPart*>(this);
  if (type == zvapi::o3d_point3D && zvapi::SameIID(iid, zvapi::IPoint3D::IID))
    return static_cast<zvapi::IPoint3D*>(this);
  if (type == kModelLocalSystem && zvapi::SameIID(iid, zvapi::ILocalCoordinateSystem::IID))
    return static_cast<zvapi::ILocalCoordinateSystem*>(this);
  return nullptr;
}

zvapi::IModelObjectPtr ModelObject::GetDefaultObject(int kind) {
  if (kind != zvapi::o3d_pointCS || this != &model.TopPart()) return nullptr;
  return zvapi::IModelObjectPtr(static_cast<zvapi::IModelObject*>(&model.Origin()));
}

zvapi::IAuxiliaryGeomContainerPtr ModelObject::GetAuxiliaryGeomContainer() {
  if (this != &model.TopPart()) return nullptr;
  // The new list object refers to the model without owning it, so the model must outlive it.
  return zvapi::IAuxiliaryGeomContainerPtr(new LocalSystems(model));
}

bool ModelObject::TransferPoint(double& x, double& y, double& z, const zvapi::IPartPtr& from) {
  ModelObject* source = from ? model.FindByIdentity(from.get()) : nullptr;
  // The top part was not made by Add and is missing from the identity map, so it is compared by
  // itself.
  if (!source && from &&
      zvapi::IsSameObject(from.get(), static_cast<zvapi::IPart*>(&model.TopPart())))
    source = &model.TopPart();
  if (!source) return false;
  const int self = this == &model.TopPart() ? 0 : id;
  const int other = source == &model.TopPart() ? 0 : source->id;
  // With a source at (10, 0, 0) turned by 90 and a target at (0, 1, 0) unturned, the point (1, 0,
  // 0) is (10, 1, 0) in the top part and (10, 0, 0) in the target. When the source is unknown, the
  // coordinates stay untouched.
  const Point3 p = model.FromTop(self, model.ToTop(other, {x, y, z}));
  x = p.x;
  y = p.y;
  z = p.z;
  return true;
}

zvapi::IPartPtr ModelObject::GetPart() {
  ModelObject* p = model.PartOf(part);
  return p ? zvapi::IPartPtr(static_cast<zvapi::IPart*>(p)) : nullptr;
}

bool ModelObject::ConvertPoints(std::vector<double>& coordinates, const zvapi::IModelObjectPtr&) {
  // Coordinates come in triples; one or two left over at the end are not changed. For a system at
  // (10, 0, 0) turned by 90, (10, 5, 3) shifts to (0, 5, 3) and turns to (5, 0, 3).
  for (size_t i = 0; i + 2 < coordinates.size(); i += 3) {
    double x = coordinates[i] - at.x, y = coordinates[i + 1] - at.y;
    Turn(-angle, x, y);
    coordinates[i] = x;
    coordinates[i + 1] = y;
    coordinates[i + 2] -= at.z;
  }
  return true;
}

Model3D::Model3D()
    : m_top(new ModelObject(*this, 0, L"", kModelPart, 0)),
      m_origin(new ModelObject(*this, 0, L"Origin", zvapi::o3d_pointCS, 0)) {}

ModelObject& Model3D::Add(const std::wstring& name, int type, int owner) {
  // An id is not given out again, even after its object is deleted.
  m_objects.emplace_back(new ModelObject(*this, m_nextId++, name, type, owner));
  ModelObject& added = *m_objects.back();
  // The maps hold plain pointers. They stay valid because m_objects keeps each object, deleted or
  // not, and growing the vector does not move the objects themselves.
  m_byId[added.id] = &added;
  m_byIdentity[added.Identity()] = &added;
  return added;
}

ModelObject& Model3D::AddPart(const std::wstring& name, Point3 origin, double angle, int in) {
  ModelObject& part = Add(name, kModelPart, in);
  part.at = origin;
  part.angle = angle;
  // The owner places the part in the feature tree; this field is the one that coordinate
  // conversion follows.
  part.part = in;
  return part;
}

ModelObject& Model3D::AddPoint(const std::wstring& name, Point3 at, int in) {
  // A point of a sub-part is that part's: its name in a list says so.
  ModelObject& point = Add(name, zvapi::o3d_point3D, in);
  point.at = at;
  point.part = in;
  return point;
}

ModelObject& Model3D::AddLocalSystem(const std::wstring& name, Point3 origin, double angle) {
  ModelObject& system = Add(name, kModelLocalSystem, 0);
  system.at = origin;
  system.angle = angle;
  return system;
}

ModelObject* Model3D::Find(int id) const {
  auto it = m_byId.find(id);
  return it == m_byId.end() || it->second->deleted ? nullptr : it->second;
}

ModelObject* Model3D::FindByIdentity(zvapi::IAPIObject* object) const {
  if (!object) return nullptr;
  // Pointers to different interfaces of one object differ, so the key is the IAPIObject pointer
  // that they all answer.
  auto it = m_byIdentity.find(object->QueryInterface(zvapi::IAPIObject::IID));
  return it == m_byIdentity.end() || it->second->deleted ? nullptr : it->second;
}

int Model3D::IdOf(zvapi::IAPIObject* object) const {
  ModelObject* o = FindByIdentity(object);
  // 0 stands both for the top part and for an object not found.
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
      // The object stays in memory, so pointers to it remain usable. Listed twice, it is not found
      // the second time.
      o->deleted = true;
      any = true;
    }
  return any;
}

ModelObject* Model3D::PartOf(int id) {
  if (id == 0) return m_top.get();
  ModelObject* p = Find(id);
  return p && p->type == kModelPart ? p : nullptr;
}

Point3 Model3D::ToTop(int from, Point3 p) {
  // owner = origin + Rz(angle) local, part by part up to the top; bounded against cycles.
  for (int depth = 0; from != 0 && depth < 64; ++depth) {
    ModelObject* part = PartOf(from);
    if (!part || part == m_top.get()) break;
    // Turn first, then shift: (1, 0, 0) in a part at (10, 0, 0) turned by 90 becomes (0, 1, 0),
    // then (10, 1, 0).
    Turn(part->angle, p.x, p.y);
    p = {p.x + part->at.x, p.y + part->at.y, p.z + part->at.z};
    from = part->part;
  }
  return p;
}

Point3 Model3D::FromTop(int to, Point3 p) {
  std::vector<ModelObject*> chain;
  for (int depth = 0; to != 0 && depth < 64; ++depth) {
    ModelObject* part = PartOf(to);
    if (!part || part == m_top.get()) break;
    chain.push_back(part);
    to = part->part;
  }
  // The chain was gathered from the innermost part outwards, so it is walked backwards to enter
  // the outermost part first. Each step undoes ToTop's: shift back, then turn back.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    p = {p.x - (*it)->at.x, p.y - (*it)->at.y, p.z - (*it)->at.z};
    Turn(-(*it)->angle, p.x, p.y);
  }
  return p;
}

std::vector<ModelObject*> Model3D::LocalSystems() const {
  std::vector<ModelObject*> out;
  for (auto& o : m_objects)
    if (!o->deleted && o->type == kModelLocalSystem) out.push_back(o.get());
  return out;
}

}  // namespace host
