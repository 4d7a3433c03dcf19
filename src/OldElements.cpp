/*
 * Turns a macro object of the old generation into an insertion of a library fragment.
 * ConvertOldMacroToFragment drives the work: CreateOldElement picks a record class by the macro's
 * command number and decodes the macro's stored bytes into it. That object then answers with a
 * fragment id, a list of variables and a place. CreateFragment uses the three to add, place and
 * fill the insertion, and the old macro is deleted once the insertion exists. A failure at an
 * earlier step returns null and leaves the macro where it was.
 */
#include "OldElements.h"

#include <bit>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <type_traits>

#include "ChangeBracket.h"
#include "LibCfgDlg.h"
#include "LibFiles.h"
#include "LibFunctions.h"
#include "Macro.h"
#include "zellib.h"
#include "zellib_res.h"

// Reads the packed little-endian fields of an old shape's record in turn; the bytes past the
// record's end read as 0.
class OldRecordReader {
 public:
  // A null pointer forces the size to 0, so ByteAt never dereferences it and each field reads as
  // 0.
  OldRecordReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(bytes ? size : 0) {}

  template <class T>
  void Read(T& field) {
    // Other sizes must be refused here: a two-byte field would fall through to the 64-bit carrier,
    // which bit_cast cannot turn into it.
    static_assert(sizeof(T) == 1 || sizeof(T) == 4 || sizeof(T) == 8);
    using Bits = std::conditional_t<sizeof(T) == 1, uint8_t,
                                    std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;
    Bits bits = 0;
    // Goes from the highest byte down, so the result does not depend on the machine's byte order.
    // The bytes 00 00 20 41 build 0x41200000, which as a float is 10.0.
    for (size_t i = sizeof(T); i-- > 0;) bits = Bits(bits << 8) | Bits(ByteAt(m_at + i));
    // The position moves on even past the end, so once a record runs out the later fields also
    // read as 0. A field cut in the middle keeps its low bytes and gets zero high bytes.
    m_at += sizeof(T);
    field = std::bit_cast<T>(bits);
  }

 private:
  uint8_t ByteAt(size_t at) const { return at < m_size ? m_bytes[at] : 0; }

  const uint8_t* m_bytes;
  size_t m_size;
  size_t m_at = 0;
};

namespace {

// The configuration record that names the fragment library.
constexpr int kShapesAndSignsRecord = 54;

void Add(std::vector<LtVariableParam>& vars, const wchar_t* name, float value) {
  vars.push_back({name, double(value)});
}

// The angles of the conventional signs by group, indexed by the sign number.
const std::vector<double>& SignAngles(int type) {
  static const std::vector<double> none;
  // The list lengths (6, 4 and 7) match the sign numbers ConventionalSign::GetFragment accepts for
  // groups 1, 2 and 3. A sign added to a group needs an entry here as well as a wider range there.
  static const std::vector<double> group1 = {0, 90, 180, 270, 90, 0};
  static const std::vector<double> group2 = {0, 0, 180, 0};
  static const std::vector<double> group3 = {0, 0, 90, 180, 270, 0, 90};
  switch (type) {
    case 1: return group1;
    case 2: return group2;
    case 3: return group3;
    default: return none;
  }
}

// Whether the fragment library's file is there; a name without a folder is the library's own
// data file, looked up beside the library (and made full), never in the process's working folder.
bool FindFragmentLibrary(std::wstring& name) {
  if (name.empty()) return false;
  // A name that is no path of this system names no file.
  const std::filesystem::path path = zl::HostPath(name);
  if (path.empty()) return false;
  // The name is both input and output of this call, so a copy goes in as the input and cannot
  // change while the result is written.
  if (path.is_relative()) return GetFullFileNameFromLibraryDir(std::wstring(name), name);
  // With an error code the existence test answers false on a file system error instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

// ---- the record objects ------------------------------------------------------------------------

bool ElementLib::GetVariables(std::vector<LtVariableParam>&) { return false; }
int ElementLib::GetFragment() { return 0; }
bool ElementLib::GetMacroPlacement(const zvapi::IMacroObjectPtr&, PlacementParam&) { return false; }

// Decode is virtual, so the bytes are read in the layout of the object's real class. This has to
// be called on a finished object: from a base constructor the base's Decode would run.
void ElementLib::ReadRecord(const uint8_t* bytes, size_t size) {
  OldRecordReader in(bytes, size);
  Decode(in);
}

// The order of the reads is the stored format and must not change. These four fields take bytes 0
// to 6, so a derived class's own fields start at byte 7.
void ElementLib::Decode(OldRecordReader& in) {
  in.Read(typeSwitch);
  in.Read(ang);
  in.Read(bitVector);
  in.Read(rezUsl);
}

// Adds h, d, alf and the eight-byte r at bytes 7 to 26. The value r has to be read although no
// variable uses it, because the fields of TruncatedCone and Ring start after it, at byte 27.
void Cone::Decode(OldRecordReader& in) {
  ElementLib::Decode(in);
  in.Read(h);
  in.Read(d);
  in.Read(alf);
  in.Read(r);
}

bool Cone::GetVariables(std::vector<LtVariableParam>& vars) {
  // Every form hands all three: the fragment uses those it defines.
  Add(vars, L"H", h);
  Add(vars, L"D", d);
  Add(vars, L"A", alf);
  return true;
}

int Cone::GetFragment() {
  switch (Form()) {
    case 1: return IDF_CONE_DH;
    case 2: return IDF_CONE_DA;
    case 3: return IDF_CONE_HA;
    default: return 0;
  }
}

bool Cone::GetMacroPlacement(const zvapi::IMacroObjectPtr& macro, PlacementParam& place) {
  return GetMacroPlacementByGabarit(macro, place, false);
}

void TruncatedCone::Decode(OldRecordReader& in) {
  Cone::Decode(in);
  in.Read(d1);
}

// Form 3 has a single diameter, named D. The other forms pass d as D1 and the extra field d1 as
// D2, so the variable names are shifted by one against the field names.
bool TruncatedCone::GetVariables(std::vector<LtVariableParam>& vars) {
  Add(vars, L"H", h);
  if (Form() == 3) {
    Add(vars, L"D", d);
  } else {
    Add(vars, L"D1", d);
    Add(vars, L"D2", d1);
  }
  Add(vars, L"A", alf);
  return true;
}

int TruncatedCone::GetFragment() {
  switch (Form()) {
    case 1: return IDF_TCONE_D1_D2_H;
    case 2: return IDF_TCONE_D1_D2_A;
    case 3: return IDF_TCONE_D_H_A;
    default: return 0;
  }
}

void Ring::Decode(OldRecordReader& in) {
  Cone::Decode(in);
  in.Read(hatchAng);
  in.Read(hatchShag);
}

// Ring reuses the fields it inherits from Cone, and the form decides what they mean: h is Rnar in
// forms 1 and 3, R in form 2, L in form 4 and H in form 5. The record layout is the same for all
// forms, so Decode need not know the form.
bool Ring::GetVariables(std::vector<LtVariableParam>& vars) {
  switch (Form()) {
    case 1:
      Add(vars, L"Rnar", h);
      Add(vars, L"Rvnut", d);
      Add(vars, L"Rosi", alf);
      break;
    case 2:
      Add(vars, L"R", h);
      Add(vars, L"B", alf);
      break;
    case 3:
      Add(vars, L"B", alf);
      Add(vars, L"Rnar", h);
      Add(vars, L"Rvnut", d);
      break;
    case 4:
      Add(vars, L"L", h);
      Add(vars, L"S", alf);
      break;
    case 5:
      Add(vars, L"D", d);
      Add(vars, L"B", alf);
      Add(vars, L"H", h);
      break;
    default: break;
  }
  // An unknown form adds nothing and still answers true. The conversion has stopped by then,
  // because GetFragment gives 0 for such a form and is asked first.
  return true;
}

int Ring::GetFragment() {
  // Bit 3 lies outside the mask of Form(), so both are read from one byte: 2 is form 2 with
  // hatching, and 10 is form 2 without it.
  const bool noHatch = (bitVector & 8) != 0;
  switch (Form()) {
    case 1: return IDF_RING;
    case 2: return noHatch ? IDF_TOR : IDF_TOR_HATCH;
    case 3: return noHatch ? IDF_HOLOWTOR : IDF_HOLOWTOR_HATCH;
    case 4: return IDF_SLOTTOP;
    case 5: return IDF_SLOTSIDE;
    default: return 0;
  }
}

// Form 1 is centred on its circle if the macro holds exactly one; the other forms use the centre
// of the box.
bool Ring::GetMacroPlacement(const zvapi::IMacroObjectPtr& macro, PlacementParam& place) {
  return GetMacroPlacementByGabarit(macro, place, Form() == 1);
}

void ConventionalSign::Decode(OldRecordReader& in) {
  ElementLib::Decode(in);
  in.Read(d);
  in.Read(type);
}

bool ConventionalSign::GetVariables(std::vector<LtVariableParam>& vars) {
  Add(vars, L"D", d);
  return true;
}

// The sign number is added to the id of the group's first sign, so the ids of a group must stay
// consecutive in the resource header. Number 2 in group 1 gives IDF_CONVENTIONAL_1_1 + 2. Numbers
// above the group's last give 0, which ends the conversion.
int ConventionalSign::GetFragment() {
  switch (type) {
    case 1: return bitVector <= 5 ? IDF_CONVENTIONAL_1_1 + bitVector : 0;
    case 2: return bitVector <= 3 ? IDF_CONVENTIONAL_2_1 + bitVector : 0;
    case 3: return bitVector <= 6 ? IDF_CONVENTIONAL_3_1 + bitVector : 0;
    default: return 0;
  }
}

bool ConventionalSign::GetMacroPlacement(const zvapi::IMacroObjectPtr& macro,
                                         PlacementParam& place) {
  if (!GetMacroPlacementByGabarit(macro, place, type == 1 || type == 2)) return false;
  const std::vector<double>& angles = SignAngles(type);
  // Sets the angle after the base point has been found. Sign number 3 of group 1 gives 270
  // degrees; for an unknown group the list is empty and the angle stays as the caller set it.
  if (bitVector < angles.size()) place.ang = angles[bitVector];
  return true;
}

int ConventionalOpticSign::GetFragment() {
  // The sign number is the type here.
  return type >= 1 && type <= 12 ? IDF_OPTIC_1 + type - 1 : 0;
}

bool ConventionalOpticSign::GetMacroPlacement(const zvapi::IMacroObjectPtr& macro,
                                              PlacementParam& place) {
  return GetMacroPlacementByGabarit(macro, place, true);
}

// Several commands share a class: for Ring and ConventionalSign the record, not the command
// number, later decides which fragment is used.
ElementLib* NewOldElement(int command) {
  if (command == 12) return new Cone;
  if (command == 13) return new TruncatedCone;
  if (command >= 14 && command <= 18) return new Ring;
  if (command >= 19 && command <= 21) return new ConventionalSign;
  if (command == 29) return new ConventionalOpticSign;
  return nullptr;
}

ElementLib* CreateOldElement(const zvapi::IMacroObjectPtr& macro) {
  // Held by a smart pointer so that the early returns below free it; release() hands it to the
  // caller at the end.
  std::unique_ptr<ElementLib> element(NewOldElement(IsZellibObj(macro)));
  if (!element) return nullptr;
  zvapi::IUserParametersPtr parameters = macro->GetUserParameters();
  if (!parameters) return nullptr;
  // The reader only points into this buffer, so it must live until ReadRecord returns. The fields
  // are copies and do not need it afterwards.
  const std::vector<uint8_t> bytes = parameters->GetRecord();
  if (bytes.empty()) return nullptr;
  element->ReadRecord(bytes.data(), bytes.size());
  return element.release();
}

// ---- placing the fragment ----------------------------------------------------------------------

bool GetMacroPlacementByGabarit(const zvapi::IMacroObjectPtr& macro, PlacementParam& place,
                                bool findCircle) {
  if (!macro) return false;
  if (findCircle)
    if (auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(macro)) {
      const std::vector<zvapi::IZelvraAPIObjectPtr> circles =
          container->GetObjects({zvapi::zvDrCircle});
      // With no circle or with several there is no single centre to take, and the search falls
      // through to the box below.
      if (circles.size() == 1)
        if (auto circle = zvapi::QueryPtr<zvapi::ICircle>(circles[0])) {
          // The circle lies in the macro object's own frame: its centre in the view is where
          // the macro object's placement puts it.
          double x = 0, y = 0, angle = 0;
          bool mirror = false;
          macro->GetPlacement(x, y, angle, mirror);
          double cx = circle->GetXc(), cy = circle->GetYc();
          // The mirroring is applied in the macro's own frame, before the rotation. For a centre
          // (10, 0), an angle of 90 and a placement at (5, 5) the result is (5, 15), and mirrored
          // it is (5, -5).
          if (mirror) cx = -cx;
          const double a = angle * std::numbers::pi / 180;
          place.xBase = x + cx * std::cos(a) - cy * std::sin(a);
          place.yBase = y + cx * std::sin(a) + cy * std::cos(a);
          return true;
        }
    }
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  if (!doc) return false;
  double left = 0, bottom = 0, right = 0, top = 0;
  if (!doc->GetObjectsGabarit({zvapi::IZelvraAPIObjectPtr(macro)}, left, bottom, right, top))
    return false;
  // Without an active view the box cannot be put into view coordinates: the shape is not placed.
  zvapi::IViewPtr view = GetActiveView();
  if (!view) return false;
  // Both corners are converted before they are averaged, since the place is in view coordinates.
  // Converted corners (10, 20) and (30, 60) give the place (20, 40).
  view->SheetToView(left, bottom);
  view->SheetToView(right, top);
  place.xBase = (left + right) / 2;
  place.yBase = (bottom + top) / 2;
  return true;
}

// Names must match exactly, including case. An entry without a matching variable is passed over, a
// variable without an entry keeps its value, and of two entries with the same name the later one
// wins.
void SetNewVars(std::vector<zvapi::IVariablePtr> varArr, std::vector<LtVariableParam>& vars) {
  for (const LtVariableParam& entry : vars) {
    // A damaged record may hold numbers that are none: the fragment keeps its own value then.
    if (!std::isfinite(entry.value)) continue;
    for (const zvapi::IVariablePtr& variable : varArr)
      if (variable && variable->GetName() == entry.name) variable->SetValue(entry.value);
  }
}

zvapi::IInsertionFragmentPtr CreateFragment(int fragmentID, std::vector<LtVariableParam>& vars,
                                            PlacementParam& place) {
  const std::wstring fragment = LoadStr(fragmentID);
  if (fragment.empty()) return nullptr;

  // When the configuration cannot be read, param keeps the values it was constructed with, and the
  // file name among them is still tested below.
  ShapesAndSignsCommandParam param;
  CFG cfg(kShapesAndSignsRecord);
  if (cfg.ReadCfg()) {
    CBuf buf;
    if (cfg.GetCommandParam(kShapesAndSignsRecord, buf)) param.LoadParam(buf);
  }
  // May rewrite the name to a full path, so it has to come before the library check and the
  // definition, which both use that name.
  if (!FindFragmentLibrary(param.m_hqvFileName)) return nullptr;

  zvapi::ILibraryManagerPtr manager = zelvraApp ? zelvraApp->GetLibraryManager() : nullptr;
  if (!manager || !manager->HasFragment(param.m_hqvFileName, fragment)) return nullptr;

  zvapi::IZelvraDocument2DPtr doc2D = GetActiveDocument2D();
  auto insMng = zvapi::QueryPtr<zvapi::IInsertionsManager>(doc2D);
  if (!doc2D || !insMng) return nullptr;
  // The fragment's name carries its own separator.
  zvapi::IInsertionDefinitionPtr definition = insMng->NewInsertionDefinition(
      zvapi::zvTBodyFragment, fragment, param.m_hqvFileName + fragment);
  if (!definition) return nullptr;

  zvapi::IViewPtr view = GetActiveView();
  auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(view);
  zvapi::IInsertionObjectsPtr insertions = container ? container->GetInsertionObjects() : nullptr;
  if (!insertions) return nullptr;
  auto result = zvapi::QueryPtr<zvapi::IInsertionFragment>(insertions->Add(definition));
  if (!result) return nullptr;

  // Without a group the insertion could be neither placed nor given the shape's values: it is
  // taken out again rather than left in the drawing as a shape other than the old one.
  zvapi::IDrawingGroupsPtr groups = doc2D->GetDrawingGroups();
  zvapi::IDrawingGroupPtr group = groups ? groups->NewGroup(true, L"") : nullptr;
  if (!group) {
    if (auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(result)) object->Delete();
    return nullptr;
  }
  result->SetPlacement(place.xBase, place.yBase, place.ang, true);
  result->Update();
  group->AddObjects({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(result)});
  group->CloseForDrawing();
  // The variables are taken from the insertion itself after its first Update. The second Update
  // follows the new values and precedes the storing of the group.
  SetNewVars(result->GetVariables(), vars);
  result->Update();
  group->Store();
  return result;
}

zvapi::IInsertionFragmentPtr ConvertOldMacroToFragment(zvapi::IMacroObjectPtr m) {
  zvapi::IZelvraDocument2DPtr doc = GetActiveDocument2D();
  std::unique_ptr<ElementLib> element(doc ? CreateOldElement(m) : nullptr);
  if (!element) return nullptr;
  // The id, the variables and the place are settled before the change bracket opens, so a shape
  // that cannot be converted leaves the document untouched.
  const int fragmentID = element->GetFragment();
  if (fragmentID == 0) return nullptr;
  std::vector<LtVariableParam> vars;
  element->GetVariables(vars);
  PlacementParam place;
  if (!element->GetMacroPlacement(m, place)) return nullptr;

  // Lives until the function returns, so the insertion, the deletion and the selection all fall
  // within its scope.
  zl::ChangeBracket change(doc, true, true);
  zvapi::IInsertionFragmentPtr result = CreateFragment(fragmentID, vars, place);
  if (result) {
    // Deleted only after the insertion has succeeded; otherwise a failure would lose the shape.
    if (auto old = zvapi::QueryPtr<zvapi::IDrawingObject>(m)) old->Delete();
    if (zvapi::ISelectionManagerPtr selection = doc->GetSelectionManager())
      selection->Select({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(result)});
    // The editing process works on the selected object, so it is started after the new insertion
    // has been selected.
    if (zvapi::IDocumentFramePtr frame = doc->GetDocumentFrame())
      frame->StartHostProcess(zvapi::prEditSelectedObject, true);
  }
  return result;
}
