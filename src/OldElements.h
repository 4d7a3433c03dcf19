// Shapes of the older generation of the library (cones, rings and conventional signs), replaced
// by insertions of the fragments of the shapes-and-signs fragment library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zvapi/zvapi.h"

// One fragment variable to set.
struct LtVariableParam {
  std::wstring name;
  double value = 0;
};

// Where a fragment goes, in the active view's coordinates; the scale is not handed to the host.
struct PlacementParam {
  double xBase = 0, yBase = 0, scale = 1.0, ang = 0;
};

class OldRecordReader;

// The record of an old shape. The stored record holds the fields only, little-endian and packed
// in record order; each class reads its own fields after those of its base.
class ElementLib {
 public:
  virtual ~ElementLib() = default;
  // Appends the shape's variables; the base appends none.
  virtual bool GetVariables(std::vector<LtVariableParam>& vars);
  // The resource id of the fragment's name; 0 when the record names none.
  virtual int GetFragment();
  // Where the fragment goes for the macro object; false when no place could be found.
  virtual bool GetMacroPlacement(const zvapi::IMacroObjectPtr& macro, PlacementParam& place);

  // Fills the fields from the first bytes of a record (bytes past the kind's fields are not
  // read); the bytes a short record lacks read as 0.
  void ReadRecord(const uint8_t* bytes, size_t size);

  uint8_t typeSwitch = 0;
  float ang = 0;
  // The form of a cone, truncated cone or ring (low three bits, bit 3 a torus without hatching);
  // the sign number of a conventional sign.
  uint8_t bitVector = 0;
  uint8_t rezUsl = 0;

 protected:
  // Reads the kind's fields in record order, its base's first.
  virtual void Decode(OldRecordReader& in);
  int Form() const { return bitVector & 7; }
};

class Cone : public ElementLib {
 public:
  bool GetVariables(std::vector<LtVariableParam>& vars) override;
  int GetFragment() override;
  bool GetMacroPlacement(const zvapi::IMacroObjectPtr& macro, PlacementParam& place) override;

  float h = 0, d = 0, alf = 0;
  int64_t r = 0;

 protected:
  void Decode(OldRecordReader& in) override;
};

class TruncatedCone : public Cone {
 public:
  bool GetVariables(std::vector<LtVariableParam>& vars) override;
  int GetFragment() override;

  float d1 = 0;

 protected:
  void Decode(OldRecordReader& in) override;
};

class Ring : public Cone {
 public:
  bool GetVariables(std::vector<LtVariableParam>& vars) override;
  int GetFragment() override;
  bool GetMacroPlacement(const zvapi::IMacroObjectPtr& macro, PlacementParam& place) override;

  float hatchAng = 0, hatchShag = 0;

 protected:
  void Decode(OldRecordReader& in) override;
};

class ConventionalSign : public ElementLib {
 public:
  bool GetVariables(std::vector<LtVariableParam>& vars) override;
  int GetFragment() override;
  bool GetMacroPlacement(const zvapi::IMacroObjectPtr& macro, PlacementParam& place) override;

  float d = 0;
  // The sign group.
  uint8_t type = 0;

 protected:
  void Decode(OldRecordReader& in) override;
};

class ConventionalOpticSign : public ConventionalSign {
 public:
  int GetFragment() override;
  bool GetMacroPlacement(const zvapi::IMacroObjectPtr& macro, PlacementParam& place) override;
};

// A zero-filled record object of the kind the command number names (12 to 21, 29); null for any
// other number. Owned by the caller.
ElementLib* NewOldElement(int command);
// The record object of the macro's kind filled from its user parameters; null for any other
// kind or an empty record. Owned by the caller.
ElementLib* CreateOldElement(const zvapi::IMacroObjectPtr& macro);

// Sets the place to the centre of the macro's single circle (findCircle) or of its box, in the
// active view's coordinates; false when neither can be found (no box, no active view).
bool GetMacroPlacementByGabarit(const zvapi::IMacroObjectPtr& macro, PlacementParam& place,
                                bool findCircle);
// Inserts the fragment in the active view, placed and with its variables set; null on failure.
zvapi::IInsertionFragmentPtr CreateFragment(int fragmentID, std::vector<LtVariableParam>& vars,
                                            PlacementParam& place);
// Sets every variable an entry names exactly to the entry's value.
void SetNewVars(std::vector<zvapi::IVariablePtr> varArr, std::vector<LtVariableParam>& vars);

// Replaces the old shape m by an insertion of its fragment; null when nothing was converted.
zvapi::IInsertionFragmentPtr ConvertOldMacroToFragment(zvapi::IMacroObjectPtr m);
