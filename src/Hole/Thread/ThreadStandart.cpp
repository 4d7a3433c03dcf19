/*
 * Finds thread standards in the host's list of thread library files and answers queries from the
 * one loaded. ThreadPattern holds a single pattern at a time: LoadPrepare switches it, and the
 * getters read whatever is loaded, giving zero or empty results when there is none. FindPattern
 * and GetThreadPatters load candidate files as they go, so a pattern loaded before the call may be
 * replaced after it.
 */
#include "Hole/Thread/ThreadStandart.h"

#include <cmath>
#include <limits>

#include "zellib_res.h"
#include "LibFunctions.h"

namespace {

zvapi::ILibArraySettingsPtr ThreadFiles() {
  zvapi::ISystemSettingsPtr settings = GetSystemSettings();
  return settings ? settings->GetThreadLibraries() : nullptr;
}

// The sign of the taper does not matter. The comparisons are strict, so an angle exactly at the
// tolerance passes neither as conic nor as cylindrical.
bool PassesConicFilter(double taperAngle, bool conic) {
  return conic ? std::abs(taperAngle) > kThreadTaperTolerance
               : std::abs(taperAngle) < kThreadTaperTolerance;
}

}  // namespace

bool GetThreadFile(int i, std::wstring& filePath, bool& check) {
  zvapi::ILibArraySettingsPtr files = ThreadFiles();
  if (!files || i < 0 || i >= files->GetCount()) return false;
  // Read into locals so that the caller's path and flag change only on success.
  std::wstring path;
  bool enabled = false;
  if (!files->GetItem(i, path, enabled)) return false;
  filePath = path;
  check = enabled;
  return true;
}

// On a tie the earlier entry wins: 1.75 among 1, 1.5 and 2 gives 1.5. An empty table gives 0.
double NearestTableValue(const std::vector<double>& values, double value) {
  double result = 0.0;
  double best = std::numeric_limits<double>::max();
  for (double e : values) {
    const double dist = std::abs(value - e);
    // A distance that is not a number is never smaller, so such a value keeps 0.0.
    if (dist < best) {
      result = e;
      best = dist;
    }
  }
  return result;
}

bool IsConcretePatternName(const std::wstring& name) {
  return !name.empty() && name != LoadStr(IDS_NO_THREAD) &&
         name != LoadStr(IDS_NOT_STANDART_THREAD);
}

bool ThreadPattern::LoadPrepare(const std::wstring& fileThread) {
  // Asking again for the file already loaded costs no reload, which matters to callers that
  // prepare before each query.
  if (m_pattern && m_pattern->GetFileName() == fileThread) return true;
  zvapi::ISystemSettingsPtr settings = GetSystemSettings();
  if (!settings) return IsLoaded();
  m_pattern = settings->LoadThreadPattern(fileThread);
  return IsLoaded();
}

bool ThreadPattern::GetNamePattern(std::wstring& name) {
  name.clear();
  if (m_pattern) name = m_pattern->GetName();
  return !name.empty();
}

int ThreadPattern::GetThreadCount() { return m_pattern ? m_pattern->GetThreadCount() : 0; }

void ThreadPattern::GetMainParams(int index, double& diamThread, double& stepThread) {
  if (!m_pattern) return;
  double d = 0, p = 0, l = 0, l1 = 0, l2 = 0;
  std::wstring marking;
  // When the index yields no thread, both outputs keep the values the caller put in.
  if (!m_pattern->GetThread(index, d, p, marking, l, l1, l2)) return;
  diamThread = d;
  stepThread = p;
}

double ThreadPattern::GetThAngle() { return m_pattern ? m_pattern->GetTaperAngle() : 0.0; }

double ThreadPattern::GetKoeffHole() { return m_pattern ? m_pattern->GetHoleCoefficient() : 0.0; }

double ThreadPattern::GetThLConic(double nominalDiameter, double p, bool first) {
  if (!m_pattern) return 0.0;
  std::wstring marking;
  double l = 0, l1 = 0, l2 = 0;
  m_pattern->GetThreadParams(nominalDiameter, p, marking, l, l1, l2);
  // l1 is fetched only because the call fills all three lengths; it is not returned.
  return first ? l : l2;
}

std::wstring ThreadPattern::GetThreadMarking(double d, double p) {
  if (!m_pattern) return {};
  std::wstring marking;
  double l = 0, l1 = 0, l2 = 0;
  m_pattern->GetThreadParams(d, p, marking, l, l1, l2);
  return marking;
}

bool ThreadPattern::LoadDiams(std::vector<double>& diams, double& findDiam) {
  if (!m_pattern) return false;
  diams = m_pattern->GetDiameters();
  if (diams.empty()) return false;
  // findDiam goes in as the wish and comes out as a table value: 10.7 among 8, 10 and 12 becomes
  // 10.
  findDiam = NearestTableValue(diams, findDiam);
  return true;
}

bool ThreadPattern::LoadSteps(std::vector<double>& steps, double findDiam, double& findStep) {
  if (!m_pattern) return false;
  // Pitches are looked up for one diameter, so findDiam should already be a table value, as
  // LoadDiams leaves it.
  steps = m_pattern->GetPitches(findDiam);
  if (steps.empty()) return false;
  findStep = NearestTableValue(steps, findStep);
  return true;
}

bool ThreadPattern::FindPattern(std::wstring& fileName, std::wstring& patternName, bool conic) {
  // Taken before the search, while patternName still holds the caller's text; the two placeholder
  // texts do not count as concrete.
  const bool concrete = IsConcretePatternName(patternName);
  if (!fileName.empty() && LoadPrepare(fileName)) {
    // A concrete name is not checked against the file's standard.
    std::wstring name;
    if (!concrete && GetNamePattern(name)) patternName = name;
    return true;
  }
  zvapi::ILibArraySettingsPtr files = ThreadFiles();
  if (!files) return false;
  const int count = files->GetCount();
  for (int i = 0; i < count; ++i) {
    // The enabled flags do not matter here: a stored hole keeps its standard.
    std::wstring path;
    bool enabled = false;
    if (!files->GetItem(i, path, enabled)) continue;
    if (!fileName.empty()) {
      // Reached when the named file did not load directly: only a listed entry with the same path
      // gets another try, and the taper filter is not applied to it.
      if (path != fileName || !LoadPrepare(path)) continue;
      std::wstring name;
      if (patternName.empty() && GetNamePattern(name)) patternName = name;
      return true;
    }
    if (!LoadPrepare(path) || !PassesConicFilter(GetThAngle(), conic)) continue;
    std::wstring name;
    if (!GetNamePattern(name)) continue;
    // With no file given, a name must match exactly and brings its file along; with neither given,
    // the first file that passes the filter supplies both.
    if (!patternName.empty()) {
      if (name != patternName) continue;
      fileName = path;
      return true;
    }
    fileName = path;
    patternName = name;
    return true;
  }
  return false;
}

bool ThreadPattern::GetThreadPatters(std::vector<std::wstring>& patternNameArray, bool allThread,
                                     bool conic) {
  std::wstring path;
  bool enabled = false;
  // Stops at the first index GetThreadFile refuses. Unlike FindPattern, this list honours the
  // enabled flags.
  for (int i = 0; GetThreadFile(i, path, enabled); ++i) {
    if (!enabled || !LoadPrepare(path)) continue;
    if (!allThread && !PassesConicFilter(GetThAngle(), conic)) continue;
    std::wstring name;
    if (GetNamePattern(name)) patternNameArray.push_back(name);
  }
  // Names are appended without clearing the array. The non-standard entry always goes last, so the
  // list offers a choice even when no file loads.
  patternNameArray.push_back(LoadStr(IDS_NOT_STANDART_THREAD));
  return true;
}
