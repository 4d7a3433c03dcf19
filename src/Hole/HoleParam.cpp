/*
 * Holds the parameters of holes and external threads, writes them to binary records and reads them
 * back, and checks their sizes. A record starts with the common part, whose first byte is the
 * version; that version decides how the part after it is read, so the order of the two is fixed.
 * The record readers work on copies and hand them over only on success. Thread changes go through
 * ThreadPattern, which settles the diameter, then the pitch, then the marking. The last used
 * settings live in two shared configuration objects.
 */
#include "Hole/HoleParam.h"
#include "Tolerances.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "zellib_res.h"
#include "Hole/HoleKinds.h"
#include "Hole/Thread/ThreadStandart.h"
#include "LibFunctions.h"

// Reads the fields of a record in turn. A record that ends early still counts as read, but its
// end is where the first field stops short: that field and every later one are missing, so no
// field is ever taken from the bytes of another. A missing number keeps its value, a missing bool
// becomes false and a missing text empty.
class HoleRecordReader {
 public:
  // Keeps a reference, so the buffer must outlive the reader, and each read moves the caller's own
  // position forward.
  explicit HoleRecordReader(CBuf& buf) : m_buf(buf) {}

  template <class T>
  void Num(T& value) {
    // With 5 bytes left a double is not read, and a bool after it is not read either, although its
    // one byte would be there.
    if (m_ended || m_buf.Unread() < sizeof(T))
      m_ended = true;
    else
      m_buf.NextT(value);
  }
  void Bool(bool& value) {
    // Cleared before the test, so a missing flag does not keep its earlier value as a missing
    // number does.
    value = false;
    if (m_ended || m_buf.Unread() < 1)
      m_ended = true;
    else
      m_buf.NextT(value);
  }
  std::wstring Str() {
    if (m_ended) return {};
    // An empty text still uses up its count, so an unchanged number of unread bytes tells a cut
    // text from an empty one.
    const uint32_t before = m_buf.Unread();
    std::wstring text = m_buf.NextString();
    // A text that is cut is left unread, its count included.
    if (m_buf.Unread() == before) m_ended = true;
    // A text ends at its first NUL, as the writer and the host take it.
    if (const size_t nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
    return text;
  }

 private:
  CBuf& m_buf;
  // Stays set for the life of the reader once a field has fallen short.
  bool m_ended = false;
};

namespace {

// The limit itself is refused: IsValidDiam asks for a diameter above it.
constexpr double kMinThreadDiam = zl::tol::kLeastHoleSize;
// Table diameters are widened by this on both sides when a diameter is checked against them.
constexpr double kTableDiamMargin = zl::tol::kTableDiameterMargin;
// The taper angle a thread falls back to when no standard gives one.
constexpr double kFallbackTaperAngle = 3.58;
// The highest stored curve style (zvCSNormal 1 to zvCSBrokenLine 5).
constexpr int32_t kMaxLineStyle = 5;

// The stored file name carries ".xml"; everything from the last "." is cut.
std::wstring StoredFileName(const std::wstring& text) {
  // Only the last extension goes: "a.b.xml" becomes "a.b", and a name without a dot is returned
  // whole.
  const size_t dot = text.rfind(L'.');
  return dot == std::wstring::npos ? text : text.substr(0, dot);
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

// Besides sorting out the kinds, this is the bounds check for the per-kind arrays of HoleConfig.
bool IsHoleKind(int holeType) { return holeType >= ht_simple && holeType < kHoleKinds; }

// Copies the settings but not the base point or the angle, so one hole can take over another's
// settings without being moved.
void BaseHoleParam::Assign(const BaseHoleParam& other) {
  version = other.version;
  drawAxis = other.drawAxis;
  byNormal = other.byNormal;
  lineStyle = other.lineStyle;
  view = other.view;
  drillType = other.drillType;
  holeType = other.holeType;
}

// The order must match the branch for version 3 and later in LoadParam. The current version is
// written, whatever version the parameters were read from.
void BaseHoleParam::SaveParam(CBuf& buf) const {
  buf.AddT(kHoleRecordVersion);
  buf.AddT(drawAxis);
  buf.AddT(byNormal);
  buf.AddT(lineStyle);
  buf.AddT(view);
  buf.AddT(drillType);
  buf.AddT(holeType);
}

bool BaseHoleParam::LoadParam(CBuf& buf) {
  const uint8_t read = buf.NextByte();
  // A version of 0 or above the newest known is refused. It is still stored, the one field that a
  // failed read changes.
  if (read == 0 || read > kHoleRecordVersion) {
    version = read;
    return false;
  }
  // Reading into a copy means that missing numbers keep their present values and that a record
  // failing the range check changes nothing.
  BaseHoleParam p = *this;
  p.version = read;
  HoleRecordReader in(buf);
  if (read >= 3) {
    in.Bool(p.drawAxis);
    in.Bool(p.byNormal);
    in.Num(p.lineStyle);
    in.Num(p.view);
    in.Num(p.drillType);
    in.Num(p.holeType);
  } else {
    // Versions 1 and 2 start with the kind and have no by-normal flag. The line style came with
    // version 2, so for version 1 it keeps its present value.
    in.Num(p.holeType);
    in.Num(p.drillType);
    in.Bool(p.drawAxis);
    in.Num(p.view);
    if (read == 2) in.Num(p.lineStyle);
  }
  // These numbers choose branches and table entries later, so one value out of range refuses the
  // whole record; a line style of 6 is enough.
  if (!InRange(p.lineStyle, 1, kMaxLineStyle) || !InRange(p.view, hv_sideView, hv_topView) ||
      !InRange(p.drillType, dt_conicDrilled, dt_throughDrilled) ||
      !InRange(p.holeType, ht_simple, ht_maleThread))
    return false;
  *this = p;
  return true;
}

// A new thread starts as "no thread", which IsDrawThread recognises by comparing the pattern with
// the same resource text.
StandartThreadParam::StandartThreadParam() : m_threadPattern(LoadStr(IDS_NO_THREAD)) {}

// The fields stand in the order in which ReadTail takes them. An empty file name is written as
// ".xml" and comes back empty, since the cut is at the dot.
void StandartThreadParam::SaveParam(CBuf& buf) const {
  buf.AddT(m_koeff);
  buf.AddString(m_thread_fileName + L".xml");
  buf.AddString(m_threadPattern);
  buf.AddString(m_threadMarking);
  buf.AddT(m_thA);
}

bool StandartThreadParam::LoadParam(CBuf& buf, uint8_t version) {
  HoleRecordReader in(buf);
  ReadTail(in, version);
  return true;
}

// Goes on with the caller's reader, so a record that ended among the earlier fields stays ended
// here.
void StandartThreadParam::ReadTail(HoleRecordReader& in, uint8_t version) {
  in.Num(m_koeff);
  m_thread_fileName = StoredFileName(in.Str());
  m_threadPattern = in.Str();
  // Version 1 stored no marking, so it is built from the standard. That needs the file name,
  // pattern, diameter and pitch, which is why all of them are read before this point.
  if (version >= 2)
    m_threadMarking = in.Str();
  else
    InitStandart();
  // Records before version 4 have no taper angle; the present one stays.
  if (version >= 4) in.Num(m_thA);
}

// The pattern's name carries three states: no thread, a non-standard thread, or the name of a
// standard. This is false for the first only, IsPatternThread for the first two.
bool StandartThreadParam::IsDrawThread() const { return m_threadPattern != LoadStr(IDS_NO_THREAD); }

bool StandartThreadParam::IsPatternThread() const {
  return IsDrawThread() && m_threadPattern != LoadStr(IDS_NOT_STANDART_THREAD);
}

bool StandartThreadParam::IsValidDiam(double diamToCheck, ThreadPattern& pattern) {
  // Written as a negation so that a NaN, which fails both comparisons, is refused too.
  if (!(diamToCheck > kMinThreadDiam && diamToCheck < kMaxHoleSize)) return false;
  if (!IsPatternThread()) return true;
  // A standard the host no longer has accepts any diameter.
  if (!pattern.FindPattern(m_thread_fileName, m_threadPattern, false)) return true;
  const int count = pattern.GetThreadCount();
  if (count <= 0) return false;
  // Only the ends of the table count. With diameters from 6 to 20 in it, 6.3 is valid even if
  // absent, and SetDiameter then moves it to a table value.
  double lowest = 0, highest = 0;
  for (int i = 0; i < count; ++i) {
    double d = 0, p = 0;
    pattern.GetMainParams(i, d, p);
    if (i == 0 || d < lowest) lowest = d;
    if (i == 0 || d > highest) highest = d;
  }
  return diamToCheck > lowest - kTableDiamMargin && diamToCheck < highest + kTableDiamMargin;
}

// False also means that the diameter is already the present one, so the caller can take true as a
// real change.
bool StandartThreadParam::SetDiameter(double newDiam) {
  ThreadPattern pattern;
  if (!IsValidDiam(newDiam, pattern) || IsEqDbl(newDiam, diam, zl::tol::kSameHoleLength))
    return false;
  diam = newDiam;
  if (IsPatternThread() && pattern.LoadPrepare(m_thread_fileName)) {
    // The diameter is settled first, because the pitches are those of the table diameter and the
    // marking needs both.
    std::vector<double> values;
    pattern.LoadDiams(values, diam);
    pattern.LoadSteps(values, diam, m_p);
  }
  // Without a standard the marking is lost: it would name another thread.
  m_threadMarking = pattern.GetThreadMarking(diam, m_p);
  return true;
}

bool StandartThreadParam::SetStep(double newStep, bool* needUpdatePropDiam) {
  // Refuses zero, negative values and NaN before anything is changed.
  if (!(newStep > 0)) return false;
  m_p = newStep;
  // InitStandart stands first in the test, so the marking is rebuilt even when no flag is passed.
  // The flag is raised when there is no marking and is not cleared here.
  if (!InitStandart() && needUpdatePropDiam) *needUpdatePropDiam = true;
  return true;
}

// The result tells whether the thread has a marking, not whether it was rebuilt: without a loaded
// standard the earlier marking stays and still gives true.
bool StandartThreadParam::InitStandart() {
  ThreadPattern pattern;
  if (IsPatternThread() && pattern.LoadPrepare(m_thread_fileName)) {
    // A conical hole recomputes dr as its small end on every drawing; its thread is named by
    // the nominal diameter.
    const bool conical = std::abs(pattern.GetThAngle()) > kThreadTaperTolerance;
    m_threadMarking = pattern.GetThreadMarking(conical ? diam : dr, m_p);
  }
  return !m_threadMarking.empty();
}

void StandartThreadParam::TakeStandard(ThreadPattern& pattern) {
  m_koeff = 0.5 * pattern.GetKoeffHole();
  m_thA = pattern.GetThAngle();
  std::vector<double> values;
  pattern.LoadDiams(values, diam);
  pattern.LoadSteps(values, diam, m_p);
  m_threadMarking = pattern.GetThreadMarking(diam, m_p);
}

// Returns true on both paths. The search works on local copies, so m_threadPattern remains the
// name that was asked for.
bool StandartThreadParam::SetThreadPattern(const std::wstring& newPattern, bool conic) {
  m_threadPattern = newPattern;
  if (IsPatternThread()) {
    ThreadPattern pattern;
    std::wstring file;
    std::wstring name = m_threadPattern;
    if (pattern.FindPattern(file, name, conic)) {
      m_thread_fileName = file;
      TakeStandard(pattern);
      return true;
    }
  }
  // Reached for no thread, a non-standard one and a standard that was not found. The values of the
  // former standard are replaced, while the diameter and pitch stay.
  m_thread_fileName.clear();
  m_koeff = kDefaultThreadKoeff;
  m_thA = kFallbackTaperAngle;
  m_threadMarking.clear();
  return true;
}

// Unlike SetThreadPattern, it takes the name from the search as well, and it changes nothing when
// no pattern is found.
bool StandartThreadParam::ApplyFirstPattern(bool conic) {
  ThreadPattern pattern;
  std::wstring file, name;
  if (!pattern.FindPattern(file, name, conic)) return false;
  m_thread_fileName = file;
  m_threadPattern = name;
  TakeStandard(pattern);
  return true;
}

// An angle near zero counts as not yet known and is asked from the standard, then kept. If the
// standard gives zero too, the next call asks again.
double StandartThreadParam::GetThAngle() {
  if (std::abs(m_thA) < zl::tol::kNoThreadAngle && !m_thread_fileName.empty())
    m_thA = ThreadPattern(m_thread_fileName).GetThAngle();
  return m_thA;
}

// Without a standard there is no table to ask, and the length is 0.
double StandartThreadParam::GetThLConic(bool first) {
  if (m_thread_fileName.empty()) return 0.0;
  return ThreadPattern(m_thread_fileName).GetThLConic(diam, m_p, first);
}

void HoleParam::AssignConfig(const HoleParam& other) {
  // The assignment below copies every field, so the length is set aside and put back: it belongs
  // to the hole and not to the settings.
  const double length = l1;
  *this = other;
  l1 = length;
}

// Writes no version of its own. The common part written before it carries the version that
// LoadParam needs.
void HoleParam::SaveParam(CBuf& buf) const {
  buf.AddT(zenkBuildType);
  buf.AddT(conicBuildType);
  buf.AddT(dr);
  buf.AddT(l1);
  buf.AddT(d2);
  buf.AddT(d3);
  buf.AddT(l2);
  buf.AddT(l3);
  buf.AddT(a);
  buf.AddT(b);
  buf.AddT(s);
  buf.AddT(m_p);
  buf.AddT(thread_full);
  buf.AddT(h);
  buf.AddT(diam);
  StandartThreadParam::SaveParam(buf);
}

bool HoleParam::LoadParam(CBuf& buf, uint8_t version) {
  HoleParam p = *this;
  HoleRecordReader in(buf);
  in.Num(p.zenkBuildType);
  in.Num(p.conicBuildType);
  // Tested before the sizes are read; the work so far is in a copy, so a refusal leaves this
  // object unchanged.
  if (!InRange(p.zenkBuildType, bt_byDiamAngle, bt_byHeightAngle) ||
      !InRange(p.conicBuildType, bt_byDiam, bt_byAngle))
    return false;
  // The list is the order of the fields in the record, the same as in SaveParam; moving an entry
  // would give sizes to the wrong fields.
  for (double* field : {&p.dr, &p.l1, &p.d2, &p.d3, &p.l2, &p.l3, &p.a, &p.b, &p.s, &p.m_p})
    in.Num(*field);
  in.Bool(p.thread_full);
  in.Num(p.h);
  // Before version 5 the thread diameter was not stored apart, and d3 stands for it.
  if (version >= 5)
    in.Num(p.diam);
  else
    p.diam = p.d3;
  p.ReadTail(in, version);
  *this = p;
  return true;
}

bool HoleParam::LoadConfigParam(CBuf& buf, uint8_t version) {
  const double length = l1;
  if (!LoadParam(buf, version)) return false;
  l1 = length;
  return true;
}

// With true the first available standard is looked up at once, as MaleThreadConfig wants for its
// starting values.
MaleThreadParam::MaleThreadParam(bool enableInit) {
  if (enableInit) ApplyFirstPattern(false);
}

void MaleThreadParam::SaveParam(CBuf& buf) const {
  buf.AddT(visibleRod);
  buf.AddT(dr);
  buf.AddT(m_p);
  buf.AddT(diam);
  StandartThreadParam::SaveParam(buf);
}

// Reads straight into the fields and does not fail, so a caller who may still refuse the record
// should pass a copy.
bool MaleThreadParam::LoadParam(CBuf& buf, uint8_t version) {
  HoleRecordReader in(buf);
  in.Bool(visibleRod);
  in.Num(dr);
  in.Num(m_p);
  // Here the older records take dr as the thread diameter, where a hole takes d3.
  if (version >= 5)
    in.Num(diam);
  else
    diam = dr;
  ReadTail(in, version);
  return true;
}

// With keepLength the present l1 stays and the rest comes from the record. Both parts are handed
// over together at the end, so the caller does not get a new kind with old sizes.
bool ReadHoleRecord(CBuf& buf, BaseHoleParam& base, HoleParam& hole, bool keepLength) {
  BaseHoleParam b = base;
  if (!b.LoadParam(buf) || !IsHoleKind(b.holeType)) return false;
  HoleParam h = hole;
  if (!(keepLength ? h.LoadConfigParam(buf, b.version) : h.LoadParam(buf, b.version))) return false;
  base = b;
  hole = h;
  return true;
}

void WriteHoleRecord(CBuf& buf, const BaseHoleParam& base, const HoleParam& hole) {
  base.SaveParam(buf);
  hole.SaveParam(buf);
}

// Accepts only the external thread's kind. The result of the second read is not tested because it
// is always true.
bool ReadMaleThreadRecord(CBuf& buf, BaseHoleParam& base, MaleThreadParam& thread) {
  BaseHoleParam b = base;
  if (!b.LoadParam(buf) || b.holeType != ht_maleThread) return false;
  MaleThreadParam t = thread;
  t.LoadParam(buf, b.version);
  base = b;
  thread = t;
  return true;
}

void WriteMaleThreadRecord(CBuf& buf, const BaseHoleParam& base, const MaleThreadParam& thread) {
  base.SaveParam(buf);
  thread.SaveParam(buf);
}

OldMaleThreadRecord OldMaleThreadRecord::Read(const uint8_t* data, size_t size) {
  // A short record is filled up with zeros and a long one is cut at kSize; without data every
  // field is zero.
  uint8_t bytes[kSize] = {};
  if (data) std::memcpy(bytes, data, std::min(size, kSize));
  OldMaleThreadRecord r;
  r.typeSwitch = bytes[0];
  // The numbers are packed without gaps at offsets 1, 7, 11 and 15, which do not suit a float's
  // alignment, so they are copied byte by byte.
  std::memcpy(&r.ang, bytes + 1, 4);
  r.bitVector = bytes[5];
  r.rezUsl = bytes[6];
  std::memcpy(&r.d, bytes + 7, 4);
  std::memcpy(&r.p, bytes + 11, 4);
  std::memcpy(&r.p1, bytes + 15, 4);
  return r;
}

void ConvertOldMaleThreadRecord(const OldMaleThreadRecord& old, BaseHoleParam& base,
                                MaleThreadParam& thread) {
  // Stored bytes may hold any float; a NaN or an infinity would reach the placement.
  auto finite = [](float v) { return std::isfinite(v) ? static_cast<double>(v) : 0.0; };
  base.holeType = ht_maleThread;
  base.view = hv_topView;
  base.drillType = dt_conicDrilled;
  // The bit has the opposite sense: when it is set, the axis is not drawn.
  base.drawAxis = (old.bitVector & 0x10) == 0;
  // The remainder keeps its sign, so 725 becomes 5 and -450 becomes -90.
  base.angle = std::fmod(finite(old.ang), 360.0);
  // The thread is reset first, so nothing of its former standard or marking is carried over.
  thread = MaleThreadParam();
  thread.m_threadPattern = LoadStr(IDS_NOT_STANDART_THREAD);
  thread.dr = thread.diam = finite(old.d);
  // The lowest bit chooses between the two stored pitches: p1 when it is set, p when it is clear.
  thread.m_p = finite((old.bitVector & 0x01) ? old.p1 : old.p);
  thread.m_koeff = kDefaultThreadKoeff;
}

void CorrectHoleLength(const BaseHoleParam& base, const HoleParam& hole, double& length) {
  // A length of exactly zero is replaced first, so a kind without a minimum still gets a usable
  // length.
  if (length == 0) length = zl::tol::kLeastHoleSize;
  const HoleKind* kind = FindHoleKind(base.holeType);
  const double least = kind ? kind->leastLength(hole) : 0;
  // A drawn thread needs its own length below where it begins.
  const double need = hole.h + (kind ? kind->threadStart(hole) : 0);
  // The kind's minimum comes before the upper limit, so a minimum or a need above kMaxHoleSize
  // still ends at kMaxHoleSize.
  if (length < least) length = least;
  if (hole.IsDrawThread() && length < need)
    length = std::min(need, kMaxHoleSize);
  else if (length > kMaxHoleSize)
    length = kMaxHoleSize;
}

bool IsValidHoleSizes(const BaseHoleParam& base, const HoleParam& hole) {
  const bool drawThread = hole.IsDrawThread();
  // A drawn thread is measured by its nominal diameter, a plain hole by dr. The negated test below
  // also refuses a NaN.
  const double r = (drawThread ? hole.diam : hole.dr) * 0.5;
  if (!(r > 0)) return false;
  if (drawThread && !hole.HasInnerRadius()) return false;
  const HoleKind* kind = FindHoleKind(base.holeType);
  return kind && kind->stepsFit(hole);
}

bool DependentHoleDiameters(HoleType type, const HoleParam& before, double v, double& d2,
                            double& d3) {
  const HoleKind* kind = FindHoleKind(type);
  if (!kind) return false;
  // With dr 10, d2 14 and d3 20 before, a new dr of 12 gives d3 24 by ratio and d2 16 by
  // difference. A former dr of zero has no ratio, so d3 is then left alone.
  const double dr0 = before.dr;
  if (kind->d3KeepsRatio && dr0 > 0) d3 = v * before.d3 / dr0;
  if (kind->d2KeepsDifference) d2 = v + (before.d2 - dr0);
  return true;
}

// Gives 0 for a kind that is not in the table.
int HoleObjIdName(int holeType) {
  const HoleKind* kind = FindHoleKind(holeType);
  return kind ? kind->nameId : 0;
}

// The same sum that CorrectHoleLength uses as the least length of a drawn thread, so the two must
// change together.
double HoleDistToHLine(const BaseHoleParam& base, const HoleParam& hole) {
  const HoleKind* kind = FindHoleKind(base.holeType);
  return kind ? hole.h + kind->threadStart(hole) : 0;
}

// Entry k must hold kind k, because the kind serves as the index and is copied out along with the
// other settings.
HoleConfig::HoleConfig() {
  for (int kind = 0; kind < kHoleKinds; ++kind)
    baseParam[kind].holeType = static_cast<HoleType>(kind);
}

bool HoleConfig::LoadConfigParam(BaseHoleParam& bParam, HoleParam& hParam, bool& autoReduce) const {
  if (!IsHoleKind(bParam.holeType)) return false;
  bParam.AssignConfig(baseParam[bParam.holeType]);
  // The index is still the same after the line before, since each entry holds its own kind.
  hParam.AssignConfig(holeParam[bParam.holeType]);
  autoReduce = autoRed;
  return true;
}

// The sizes are kept apart for each kind, but there is a single autoRed, so the last save sets it
// for all of them.
bool HoleConfig::SaveConfigParam(const BaseHoleParam& bParam, const HoleParam& hParam,
                                 bool autoReduce) {
  if (!IsHoleKind(bParam.holeType)) return false;
  baseParam[bParam.holeType].Assign(bParam);
  holeParam[bParam.holeType].Assign(hParam);
  autoRed = autoReduce;
  return true;
}

// Made at the first call and kept until the program ends. The pointer stays owned here and must
// not be deleted by the caller.
HoleConfig* GetHoleConfig() {
  static std::unique_ptr<HoleConfig> config;
  if (!config) config = std::make_unique<HoleConfig>();
  return config.get();
}

MaleThreadConfig::MaleThreadConfig() : maleThreadParam(true) {
  baseParam.holeType = ht_maleThread;
  baseParam.view = hv_topView;
}

void MaleThreadConfig::LoadParam(BaseHoleParam& bParam, MaleThreadParam& tParam, bool& autoReduce) {
  // The marking is renewed in the stored thread before it is copied, so the caller gets one that
  // fits the stored sizes.
  maleThreadParam.InitStandart();
  bParam.Assign(baseParam);
  tParam.Assign(maleThreadParam);
  autoReduce = autoRed;
}

// Stores without testing the kind, so it must be called with the parameters of an external thread
// only.
void MaleThreadConfig::SaveParam(const BaseHoleParam& bParam, const MaleThreadParam& tParam,
                                 bool autoReduce) {
  baseParam.Assign(bParam);
  maleThreadParam.Assign(tParam);
  autoRed = autoReduce;
}

// The same single shared object as for holes: made on first use and owned here.
MaleThreadConfig* GetMaleThreadConfig() {
  static std::unique_ptr<MaleThreadConfig> config;
  if (!config) config = std::make_unique<MaleThreadConfig>();
  return config.get();
}
