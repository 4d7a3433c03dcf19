// Parameter records of holes and external threads: their defaults, their stored form with the
// readers of older versions, the thread operations, the length and validity rules of holes and
// the last-used parameters of each hole kind.
#pragma once

#include <cstdint>
#include <string>

#include "Macro.h"
#include "Tolerances.h"

class HoleRecordReader;
class ThreadPattern;

enum HoleView : int32_t { hv_sideView = 0, hv_topView = 1 };
enum DrillType : int32_t {
  dt_conicDrilled = 0,
  dt_flatDrilled = 1,
  dt_sphereDrilled = 2,
  dt_throughDrilled = 3
};
enum HoleType : int32_t {
  ht_simple = 0,
  ht_zenk = 1,
  ht_cek = 2,
  ht_zenk_cek = 3,
  ht_conic = 4,
  ht_maleThread = 5
};
enum ZenkBuildType : int32_t { bt_byDiamAngle = 0, bt_byDiamHeight = 1, bt_byHeightAngle = 2 };
enum ConicBuildType : int32_t { bt_byDiam = 0, bt_byAngle = 1 };

// The version every record is written with; 1 to it are read.
constexpr uint8_t kHoleRecordVersion = 5;
// The number of hole kinds (ht_simple to ht_conic); the command of a kind is 49 + the kind.
constexpr int kHoleKinds = 5;
constexpr int kFirstHoleCommand = 49;
constexpr int kMaleThreadCommand = 76;
// The largest hole length and thread diameter the library accepts.
constexpr double kMaxHoleSize = 50000000;
constexpr double kDefaultThreadKoeff = 0.541265877;

bool IsHoleKind(int holeType);

// The common part of holes and external threads: kind, view, drill end, drawing flags and the
// placement, which is not part of the stored record.
struct BaseHoleParam {
  uint8_t version = kHoleRecordVersion;
  bool drawAxis = true;
  bool byNormal = true;
  int32_t lineStyle = 1;
  HoleView view = hv_sideView;
  DrillType drillType = dt_conicDrilled;
  HoleType holeType = ht_simple;
  double xBase = 0;
  double yBase = 0;
  double angle = 0;

  // Both copy every field but the placement.
  void Assign(const BaseHoleParam& other);
  void AssignConfig(const BaseHoleParam& other) { Assign(other); }
  // The 19 bytes of the common part, always as version 5.
  void SaveParam(CBuf& buf) const;
  // False for a version outside 1 to 5 (the version field then keeps the byte read) and for an
  // enumeration out of its range (nothing changes).
  bool LoadParam(CBuf& buf);
};

// The thread of a hole or an external thread: its standard, name, marking and sizes.
class StandartThreadParam {
 public:
  StandartThreadParam();
  StandartThreadParam(const StandartThreadParam& other) = default;
  StandartThreadParam& operator=(const StandartThreadParam& other) = default;
  virtual ~StandartThreadParam() = default;

  void Assign(const StandartThreadParam& other) { *this = other; }
  // The thread part that ends every record: coefficient, file, name, marking, taper angle.
  void SaveParam(CBuf& buf) const;
  bool LoadParam(CBuf& buf, uint8_t version);

  // A thread is drawn: the name is not the no-thread text.
  bool IsDrawThread() const;
  // The thread comes from a standard.
  bool IsPatternThread() const;
  // The thread's depth leaves its inner radius r - k*p positive: a thread that does not is drawn
  // by no hole and no external thread.
  bool HasInnerRadius() const { return diam * 0.5 - m_koeff * m_p > 0; }
  bool IsValidDiam(double diamToCheck, ThreadPattern& pattern);
  bool SetDiameter(double newDiam);
  bool SetStep(double newStep, bool* needUpdatePropDiam = nullptr);
  bool SetThreadPattern(const std::wstring& newPattern, bool conic);
  bool ApplyFirstPattern(bool conic);
  bool InitStandart();
  double GetThAngle();
  double GetThLConic(bool first);

  std::wstring m_thread_fileName;
  std::wstring m_threadPattern;
  std::wstring m_threadMarking;
  double dr = 10;
  double m_p = 2;
  double m_koeff = kDefaultThreadKoeff;
  double m_thA = 0;
  double diam = 10;

 protected:
  // The thread part, read by the reader of the whole record.
  void ReadTail(HoleRecordReader& in, uint8_t version);

 private:
  // Marking, coefficient, taper, nearest diameter and pitch of the standard loaded in pattern.
  void TakeStandard(ThreadPattern& pattern);
};

// The dimensions of a hole.
class HoleParam : public StandartThreadParam {
 public:
  HoleParam() = default;
  HoleParam(const HoleParam& other) = default;
  HoleParam& operator=(const HoleParam& other) = default;
  ~HoleParam() override = default;

  void Assign(const HoleParam& other) { *this = other; }
  // Every field but the length.
  void AssignConfig(const HoleParam& other);
  void SaveParam(CBuf& buf) const;
  // False for a build type out of its range (nothing changes).
  bool LoadParam(CBuf& buf, uint8_t version);
  bool LoadConfigParam(CBuf& buf, uint8_t version);

  ZenkBuildType zenkBuildType = bt_byDiamAngle;
  ConicBuildType conicBuildType = bt_byDiam;
  double l1 = 30;
  double d2 = 20;
  double d3 = 16;
  double l2 = 5;
  double l3 = 5;
  double a = 120;
  double b = 15;
  double s = 90;
  bool thread_full = true;
  double h = 20;
};

// The thread of an external thread and whether its rod is drawn.
class MaleThreadParam : public StandartThreadParam {
 public:
  // enableInit: the first cylindrical standard is applied at once.
  explicit MaleThreadParam(bool enableInit = false);
  MaleThreadParam(const MaleThreadParam& other) = default;
  MaleThreadParam& operator=(const MaleThreadParam& other) = default;
  ~MaleThreadParam() override = default;

  void Assign(const MaleThreadParam& other) { *this = other; }
  void SaveParam(CBuf& buf) const;
  bool LoadParam(CBuf& buf, uint8_t version);

  bool visibleRod = true;
};

// The packed record of an external thread of the older generation (object number 4). Only its
// first 19 bytes count: a shorter record is completed with zero bytes.
struct OldMaleThreadRecord {
  uint8_t typeSwitch = 0;
  float ang = 0;
  uint8_t bitVector = 0;
  uint8_t rezUsl = 0;
  float d = 0;
  float p = 0;
  float p1 = 0;

  static constexpr size_t kSize = 19;
  static OldMaleThreadRecord Read(const uint8_t* data, size_t size);
};

// The current parameters of an older thread: a non-standard thread of the record's diameter and
// pitch (the second pitch when bit 0x01 is set), axes hidden by bit 0x10, the record's angle
// modulo 360 with its sign. A number that is not finite reads as 0.
void ConvertOldMaleThreadRecord(const OldMaleThreadRecord& old, BaseHoleParam& base,
                                MaleThreadParam& thread);

// Whole stored records. Each reads into copies and changes base and the kind's part only when
// the record is accepted: a hole record must hold a hole kind (0 to 4), a thread record the
// external-thread kind.
bool ReadHoleRecord(CBuf& buf, BaseHoleParam& base, HoleParam& hole, bool keepLength);
void WriteHoleRecord(CBuf& buf, const BaseHoleParam& base, const HoleParam& hole);
bool ReadMaleThreadRecord(CBuf& buf, BaseHoleParam& base, MaleThreadParam& thread);
void WriteMaleThreadRecord(CBuf& buf, const BaseHoleParam& base, const MaleThreadParam& thread);

// The length rules of a hole: an exact 0 becomes tol::kLeastHoleSize, the kind's least length and a
// drawn thread's length raise it, 50000000 caps it.
void CorrectHoleLength(const BaseHoleParam& base, const HoleParam& hole, double& length);
// Whether the sizes of a hole agree: every radius that is drawn is positive and the kind's
// steps fit inside each other.
bool IsValidHoleSizes(const BaseHoleParam& base, const HoleParam& hole);
// The diameters that follow a hole's diameter when it changes to v, as both the panel and the
// object properties change them: the cone diameter d3 keeps its ratio to the hole's (unchanged
// when the old diameter is not positive), except for the conical kind; the countersink diameter
// d2 of simple and conical holes keeps its difference. False, d2 and d3 untouched, for a kind
// that is no hole.
bool DependentHoleDiameters(HoleType type, const HoleParam& before, double v, double& d2,
                            double& d3);
// The resource id of a hole kind's name (also its panel's caption), 0 for no hole kind.
int HoleObjIdName(int holeType);
// The distance from the base point to the end line of a thread of length h.
double HoleDistToHLine(const BaseHoleParam& base, const HoleParam& hole);

// The parameters of the last hole created, per kind, and the automatic-creation flag that all
// kinds share. Kept in memory while the library is loaded.
class HoleConfig {
 public:
  HoleConfig();
  // Fills a new hole's records from the entry of its kind, all but the placement and the length;
  // false, nothing changed, for a kind that is no hole.
  bool LoadConfigParam(BaseHoleParam& bParam, HoleParam& hParam, bool& autoReduce) const;
  // Keeps a created hole's records as the entry of its kind; false for a kind that is no hole.
  bool SaveConfigParam(const BaseHoleParam& bParam, const HoleParam& hParam, bool autoReduce);

  BaseHoleParam baseParam[kHoleKinds];
  HoleParam holeParam[kHoleKinds];
  bool autoRed = true;
};

// Made on first use, destroyed when the library unloads.
HoleConfig* GetHoleConfig();

// The last-used settings of the external thread, kept in memory while the library is loaded.
class MaleThreadConfig {
 public:
  MaleThreadConfig();
  // Copies the settings out; the thread's marking is derived from its standard first.
  void LoadParam(BaseHoleParam& bParam, MaleThreadParam& tParam, bool& autoReduce);
  void SaveParam(const BaseHoleParam& bParam, const MaleThreadParam& tParam, bool autoReduce);

  BaseHoleParam baseParam;
  MaleThreadParam maleThreadParam;
  bool autoRed = true;
};

// Made on first use, destroyed when the library unloads.
MaleThreadConfig* GetMaleThreadConfig();
