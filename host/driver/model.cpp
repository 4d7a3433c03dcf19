// The driver's hands on the model of a 3D document: parts, 3D points and local coordinate
// systems as the user makes, renames and deletes them.
#include "host/driver/driver.h"

namespace host {

// Objects of other types leave the line untouched, so a caller can pass whatever the model holds.
// A point reports the part it belongs to, while parts and local systems report their angle
// instead.
void DescribeModelObject(const ModelObject& object, JsonObject& line) {
  const bool point = object.type == zvapi::o3d_point3D;
  if (!point && object.type != kModelPart && object.type != kModelLocalSystem) return;
  line.Set("x", object.at.x).Set("y", object.at.y).Set("z", object.at.z);
  if (point)
    line.Set("part", object.part);
  else
    line.Set("angle", object.angle);
}

int Driver::AddPart(const std::wstring& name, double x, double y, double z, double angle, int in) {
  Document3D* doc = Doc3D();
  // The holding part is looked up before anything is added, so an id that names no part gives 0
  // and leaves the model unchanged.
  if (!doc || !doc->Model().PartOf(in)) return 0;
  return doc->Model().AddPart(name, {x, y, z}, angle, in).id;
}

int Driver::AddPoint3D(double x, double y, double z, const std::wstring& name, int in) {
  Document3D* doc = Doc3D();
  if (!doc || !doc->Model().PartOf(in)) return 0;
  return doc->Model().AddPoint(name, {x, y, z}, in).id;
}

int Driver::AddLocalSystem(const std::wstring& name, double x, double y, double z, double angle) {
  Document3D* doc = Doc3D();
  return doc ? doc->Model().AddLocalSystem(name, {x, y, z}, angle).id : 0;
}

bool Driver::RenameModelObject(int id, const std::wstring& name) {
  Document3D* doc = Doc3D();
  ModelObject* object = doc ? doc->Model().Find(id) : nullptr;
  if (!object) return false;
  object->name = name;
  return true;
}

bool Driver::DeleteModelObject(int id) {
  Document3D* doc = Doc3D();
  ModelObject* object = doc ? doc->Model().Find(id) : nullptr;
  if (!object) return false;
  // Only the flag is set here: the object is not taken out of the model, and no other object, such
  // as a point made in a deleted part, is touched by this method.
  object->deleted = true;
  return true;
}

}  // namespace host
