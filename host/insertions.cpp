/*
 * Fragment insertions of a drawing, from definition to drawn curves. A definition names its
 * fragment by a source string, file and fragment joined by a bar; adding an insertion resolves
 * that string, creates the object with the fragment's default values and applies it to the
 * drawing. Each insertion has two states: the interface's getters and setters work on edit, while
 * the curves and the dump are made from shown.
 */
#include "host/insertions.h"

#include <cmath>
#include <sstream>

#include "host/documents.h"
#include "host/host.h"
#include "host/json.h"
#include "host/library.h"

namespace host {

namespace {

// A number of a dump line.
Raw Num(double v) { return DumpNumber(v); }

// One leading bar is dropped, so "|Bolt" and "Bolt" ask for the same fragment.
std::wstring FragmentName(const std::wstring& fragment) {
  return !fragment.empty() && fragment[0] == L'|' ? fragment.substr(1) : fragment;
}

// The file is read again at each call. The library object is local, so the definition is handed
// out by shared pointer to outlive it.
std::shared_ptr<const FragmentDefinition> ReadFragment(const std::wstring& file,
                                                       const std::wstring& name) {
  FragmentLibrary library;
  std::string error;
  if (!ReadFragmentLibrary(file, library, error)) return nullptr;
  return library.Find(name);
}

class VariableObject : public Object<zvapi::IVariable> {
 public:
  VariableObject(InsertionObject& insertion, size_t index)
      : m_insertion(&insertion), m_index(index) {}
  std::wstring GetName() override { return m_insertion->fragment->variables[m_index]; }
  double GetValue() override { return m_insertion->edit.values[m_index]; }
  // A value that is no number is not taken.
  void SetValue(double value) override {
    if (std::isfinite(value)) m_insertion->edit.values[m_index] = value;
  }

 private:
  // Holds a reference, so the insertion outlives every variable handed out for it.
  zvapi::SmartPtr<InsertionObject> m_insertion;
  size_t m_index;
};

class InsertionObjectsObject : public CollectionReader<zvapi::IInsertionObjects,
                                                       zvapi::IInsertionFragment, InsertionObject> {
 public:
  using CollectionReader::CollectionReader;
  zvapi::IZelvraAPIObjectPtr Add(const zvapi::IInsertionDefinitionPtr& definition) override {
    auto* own = dynamic_cast<InsertionDefinitionObject*>(definition.get());
    // The cast gives null both for a null definition and for one that is not the host's own class.
    if (!own || own->type != zvapi::zvTBodyFragment) return nullptr;
    // A macro of 0 means no macro; any other must still be found in the drawing.
    if (m_place.macro && !m_drawing.Find(m_place.macro)) return nullptr;
    // Resolved before Create, so a source that cannot be read leaves no empty insertion in the
    // drawing.
    std::shared_ptr<const FragmentDefinition> fragment = FragmentOfSource(own->source);
    if (!fragment) return nullptr;
    zvapi::SmartPtr<InsertionObject> insertion = m_drawing.Create<InsertionObject>(m_place);
    insertion->definition = zvapi::SmartPtr<InsertionDefinitionObject>(own);
    insertion->fragment = fragment;
    insertion->edit.values = fragment->defaults;
    // The host makes the insertion in the drawing at once, with the fragment's own values.
    m_drawing.Apply(*insertion);
    return zvapi::IZelvraAPIObjectPtr(static_cast<zvapi::IZelvraAPIObject*>(insertion.get()));
  }
};

}  // namespace

zvapi::IInsertionDefinitionPtr InsertionDefinitions::New(zvapi::zvInsertionTypeEnum type,
                                                         const std::wstring& name,
                                                         const std::wstring& source) {
  // Only an empty source is refused here; a source without a bar or with an unreadable file is
  // refused later, by Add.
  if (type != zvapi::zvTBodyFragment || source.empty()) return nullptr;
  zvapi::SmartPtr<InsertionDefinitionObject> definition(
      new InsertionDefinitionObject(type, name, source));
  // Taken before the push, so numbers run from 1 in order of creation: with two definitions held,
  // the next is 3.
  definition->number = int(m_all.size()) + 1;
  m_all.push_back(definition);
  return zvapi::IInsertionDefinitionPtr(definition.get());
}

// Composes s with the insertion's present placement and keeps only position and angle. A scale in
// s therefore moves the insertion but does not resize it, matching ShownDrawing, which places at
// scale 1.
void TransformGeometry(InsertionGeometry& g, const geo::Similarity& s) {
  const geo::Similarity placed = geo::Compose(s, geo::Similarity{g.x, g.y, g.angle, 1, false});
  g.x = placed.x;
  g.y = placed.y;
  g.angle = geo::NormalizeAngle(placed.angle);
}

std::vector<StyledCurve> InsertionObject::ShownDrawing() const {
  if (!fragment) return {};
  // The curves come in the fragment's own coordinates; the loop below moves each to the
  // insertion's place.
  std::vector<StyledCurve> out = DrawFragment(*fragment, shown.values);
  const geo::Similarity placement{shown.x, shown.y, shown.angle, 1, false};
  for (StyledCurve& c : out) c.curve = geo::Apply(placement, c.curve);
  return out;
}

std::vector<geo::Curve> InsertionObject::ShownCurves() const {
  std::vector<geo::Curve> out;
  for (StyledCurve& c : ShownDrawing()) out.push_back(std::move(c.curve));
  return out;
}

void InsertionObject::WriteShown(JsonObject& out) const {
  out.Set("x", Num(shown.x)).Set("y", Num(shown.y)).Set("angle", Num(shown.angle));
  if (definition) {
    out.Set("definition", definition->number)
        .Set("insertionType", int(definition->type))
        .Set("name", Utf8(definition->name))
        .Set("source", Utf8(definition->source));
  }
  std::ostringstream vars;
  vars << '{';
  // Names and values are paired by index, up to the shorter list. Names a and b with values 1 and
  // 2 give {"a":1,"b":2}; without a fragment the object stays empty.
  if (fragment)
    for (size_t i = 0; i < fragment->variables.size() && i < shown.values.size(); ++i)
      vars << (i ? "," : "") << QuoteJson(Utf8(fragment->variables[i])) << ':'
           << Num(shown.values[i]).json;
  vars << '}';
  out.Set("variables", Raw{vars.str()});
}

bool InsertionObject::GetPlacement(double& x, double& y, double& angle) {
  x = edit.x;
  y = edit.y;
  angle = edit.angle;
  return true;
}

// Changes edit only, so ShownDrawing keeps the old placement until shown is updated. A deleted
// insertion refuses the change.
bool InsertionObject::SetPlacement(double x, double y, double angle, bool redraw) {
  if (deleted) return false;
  edit.x = x;
  edit.y = y;
  edit.angle = geo::NormalizeAngle(angle);
  redrawFlag = redraw;
  return true;
}

// Makes new wrappers at each call; they hold only an index, so two wrappers of one variable read
// and write the same value in edit.
std::vector<zvapi::IVariablePtr> InsertionObject::GetVariables() {
  std::vector<zvapi::IVariablePtr> out;
  if (!fragment || deleted) return out;
  for (size_t i = 0; i < fragment->variables.size() && i < edit.values.size(); ++i)
    out.push_back(zvapi::IVariablePtr(new VariableObject(*this, i)));
  return out;
}

std::shared_ptr<const FragmentDefinition> FragmentOfSource(const std::wstring& source) {
  // Splits at the last bar: "a|b|c" gives file "a|b" and fragment "c".
  const size_t bar = source.rfind(L'|');
  if (bar == std::wstring::npos) return nullptr;
  return ReadFragment(source.substr(0, bar), source.substr(bar + 1));
}

bool FragmentLibraryHolds(const std::wstring& file, const std::wstring& fragment) {
  return ReadFragment(file, FragmentName(fragment)) != nullptr;
}

zvapi::IInsertionDefinitionPtr Document2D::NewInsertionDefinition(zvapi::zvInsertionTypeEnum type,
                                                                 const std::wstring& name,
                                                                 const std::wstring& source) {
  return insertionDefinitions.New(type, name, source);
}

bool LibraryManager::HasFragment(const std::wstring& libraryFile, const std::wstring& fragment) {
  const bool found = FragmentLibraryHolds(libraryFile, fragment);
  // The check itself needs no open session; only the journal entry does. The fragment is
  // journalled as the caller gave it, leading bar included.
  if (Host* host = Host::Current())
    host->journal.Add(JournalEntry("fragmentcheck")
                          .Set("file", Utf8(libraryFile))
                          .Set("fragment", Utf8(fragment))
                          .Set("found", found));
  return found;
}

// Starts nothing: the request is journalled when a session is open, and the answer is true either
// way.
bool DocumentFrame::StartHostProcess(int type, bool flag) {
  if (Host* host = Host::Current())
    host->journal.Add(
        JournalEntry("hostprocess").Set("doc", doc).Set("type", type).Set("flag", flag));
  return true;
}

zvapi::IInsertionObjectsPtr InsertionObjectsAt(Drawing* drawing, Place place) {
  return drawing ? zvapi::IInsertionObjectsPtr(new InsertionObjectsObject(*drawing, place))
                 : nullptr;
}

}  // namespace host
