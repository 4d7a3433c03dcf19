// Thread standards: the host's list of thread library files and one loaded standard, with the
// library's rules for finding a standard and the nearest table value.
#pragma once

#include <string>
#include <vector>

#include "zvapi/zvapi.h"
#include "Tolerances.h"

// Entry i of the host's list of thread library files. False, with both outputs untouched, when
// there are no settings or no list, or the list is shorter.
bool GetThreadFile(int i, std::wstring& filePath, bool& check);

// Taper angles within this of zero belong to neither filter: cylindrical below it, conical above.
constexpr double kThreadTaperTolerance = zl::tol::kThreadTaper;

// One thread standard loaded from the host. Short-lived, passed by reference, never copied. When
// nothing is loaded the queries answer empty, 0 or false and leave their outputs untouched.
class ThreadPattern {
 public:
  ThreadPattern() = default;
  explicit ThreadPattern(const std::wstring& fileThread) { LoadPrepare(fileThread); }
  ThreadPattern(const ThreadPattern&) = delete;
  ThreadPattern& operator=(const ThreadPattern&) = delete;

  // Keeps the loaded standard when the host reports it was loaded from fileThread.
  bool LoadPrepare(const std::wstring& fileThread);
  bool IsLoaded() const { return static_cast<bool>(m_pattern); }

  // name is emptied first.
  bool GetNamePattern(std::wstring& name);
  int GetThreadCount();
  void GetMainParams(int index, double& diamThread, double& stepThread);
  double GetThAngle();
  double GetKoeffHole();
  // The conic length l of the thread (first), else l2.
  double GetThLConic(double nominalDiameter, double p, bool first);
  std::wstring GetThreadMarking(double d, double p);
  // diams := all table diameters; findDiam := the nearest of them.
  bool LoadDiams(std::vector<double>& diams, double& findDiam);
  // steps := the pitches of findDiam; findStep := the nearest of them.
  bool LoadSteps(std::vector<double>& steps, double findDiam, double& findStep);
  // Loads a standard by its file, else by its name from the host's list (cylindrical or conical
  // as conic asks when the file is not given), completing the name or the file.
  bool FindPattern(std::wstring& fileName, std::wstring& patternName, bool conic);
  // Appends the names of the standards of the enabled files (all, or those of the kind conic
  // names), then the non-standard entry. Always true.
  bool GetThreadPatters(std::vector<std::wstring>& patternNameArray, bool allThread, bool conic);

 private:
  zvapi::IThreadPatternPtr m_pattern;
};

// The entry of values nearest to value, the earlier one on a tie; 0.0 when value is not a
// number. values must not be empty.
double NearestTableValue(const std::vector<double>& values, double value);

// The name of a thread is a real standard's name (neither no thread nor a non-standard one).
bool IsConcretePatternName(const std::wstring& name);
