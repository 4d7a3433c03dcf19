// Insertions of fragments: the definitions a 2D document makes (type, name, source) and the
// insertion objects of a container, placed by an origin and an angle, with the fragment's
// variables. A fragment's source is the fragment library file followed by '|' and the fragment's
// name; the source is split at its last '|'.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/drawing.h"
#include "host/fragments.h"

namespace host {

class InsertionDefinitionObject : public Object<zvapi::IInsertionDefinition> {
 public:
  InsertionDefinitionObject(zvapi::zvInsertionTypeEnum type, std::wstring name, std::wstring source)
      : type(type), name(std::move(name)), source(std::move(source)) {}
  zvapi::zvInsertionTypeEnum GetInsertionType() override { return type; }
  std::wstring GetName() override { return name; }
  std::wstring GetSource() override { return source; }

  zvapi::zvInsertionTypeEnum type;
  std::wstring name, source;
  // Its place among the document's definitions, from 1.
  int number = 0;
};

// The definitions a document made, in order.
class InsertionDefinitions {
 public:
  zvapi::IInsertionDefinitionPtr New(zvapi::zvInsertionTypeEnum type, const std::wstring& name,
                                     const std::wstring& source);
  const std::vector<zvapi::SmartPtr<InsertionDefinitionObject>>& All() const { return m_all; }

 private:
  std::vector<zvapi::SmartPtr<InsertionDefinitionObject>> m_all;
};

struct InsertionGeometry {
  double x = 0, y = 0, angle = 0;
  // The variables' values, in the fragment's order.
  std::vector<double> values;
  bool operator==(const InsertionGeometry&) const = default;
};
void TransformGeometry(InsertionGeometry& g, const geo::Similarity& s);

class InsertionObject
    : public ItemOf<InsertionGeometry, zvapi::zvDrFragment, zvapi::IInsertionFragment> {
 public:
  const char* KindName() const override { return "insertion"; }
  void WriteShown(JsonObject& out) const override;
  std::vector<geo::Curve> ShownCurves() const override;
  std::vector<geo::Pt> ShownPoints() const override { return {{shown.x, shown.y}}; }
  // The drawing as shown, each curve with its line style, in the insertion's view.
  std::vector<StyledCurve> ShownDrawing() const;

  zvapi::IInsertionDefinitionPtr GetDefinition() override {
    return zvapi::IInsertionDefinitionPtr(definition.get());
  }
  bool GetPlacement(double& x, double& y, double& angle) override;
  bool SetPlacement(double x, double y, double angle, bool redraw) override;
  std::vector<zvapi::IVariablePtr> GetVariables() override;

  zvapi::SmartPtr<InsertionDefinitionObject> definition;
  std::shared_ptr<const FragmentDefinition> fragment;
  // The flag of the last placement set.
  bool redrawFlag = false;
};

// The fragment a source names, read from its library file; null when the file does not read or
// does not hold it.
std::shared_ptr<const FragmentDefinition> FragmentOfSource(const std::wstring& source);
// The library manager's check: whether the file holds the fragment (a name starting with '|'
// is looked up without it).
bool FragmentLibraryHolds(const std::wstring& file, const std::wstring& fragment);

// The insertion objects of a container (null when its drawing is gone).
zvapi::IInsertionObjectsPtr InsertionObjectsAt(Drawing* drawing, Place place);

}  // namespace host
