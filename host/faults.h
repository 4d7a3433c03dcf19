// Faults the driver arms for the next calls of host operations.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// The host operations a fault can be armed for, one name a line. A host operation that can fail
// adds its name here and asks Fails("Name") at its start.
#define ZV_HOST_FAULT_CALLS(X) \
  X(AddControl)                \
  X(AddDocument)               \
  X(AddLayer)                  \
  X(AddProperty)               \
  X(AddTab)                    \
  X(Boundary)                  \
  X(CalcInertia)               \
  X(CalcMassInertia)           \
  X(ContourBoolean)            \
  X(CopyObjects)               \
  X(CreateObject)              \
  X(CreateProcess)             \
  X(CreateProcessParam)        \
  X(CreatePropertyManager)     \
  X(CurveApproximation)        \
  X(Decompose)                 \
  X(DeleteObjects)             \
  X(FillUpdate)                \
  X(GetActiveView)             \
  X(GetDefaultTab)             \
  X(GetDocumentSettings)       \
  X(GetDrawingGroups)          \
  X(GetObjectStorages)         \
  X(GetObjectsGabarit)         \
  X(GetPhantom)                \
  X(GetPropertyMng)            \
  X(GetPropertyTabs)           \
  X(GetStorage)                \
  X(HatchUpdate)               \
  X(HoldProcess)               \
  X(NewGroup)                  \
  X(NurbsFromObject)           \
  X(OpenDocument)              \
  X(OpenFileDialog)            \
  X(OpenPropertyLibrary)       \
  X(ProjectCurve)              \
  X(SaveFileDialog)            \
  X(Serializer)                \
  X(Select)                    \
  X(SetCaption)                \
  X(SetContextSnap)            \
  X(SetPropertyValue)          \
  X(SetGeomCalc)               \
  X(SetSecondCaption)          \
  X(SetSpecToolBar)            \
  X(SheetGroup)                \
  X(Show)                      \
  X(TextUpdate)                \
  X(Unselect)                  \
  X(WalkCurve)

#define ZV_HOST_FAULT_NAME(name) #name,
inline constexpr std::string_view kFaultCalls[] = {ZV_HOST_FAULT_CALLS(ZV_HOST_FAULT_NAME)};
#undef ZV_HOST_FAULT_NAME

inline constexpr size_t kFaultCallCount = std::size(kFaultCalls);

// The index of a host operation in kFaultCalls; kFaultCallCount for a name that is none.
constexpr size_t FaultCallIndex(std::string_view call) {
  for (size_t i = 0; i < kFaultCallCount; ++i)
    if (kFaultCalls[i] == call) return i;
  return kFaultCallCount;
}

constexpr bool IsFaultCall(std::string_view call) { return FaultCallIndex(call) < kFaultCallCount; }

// The name of a host operation at its fault point, checked when the host is compiled.
struct FaultCall {
  consteval FaultCall(const char* name) : name(name), index(FaultCallIndex(name)) {
    if (index == kFaultCallCount) throw "not a name of ZV_HOST_FAULT_CALLS";
  }
  const char* name;
  size_t index;
};

// Faults the driver arms for the next call of a host operation, by the operation's name: a
// failure makes the call answer null or false and change nothing; a throw makes it throw the
// given wide text as a wchar_t*.
class Faults {
 public:
  // False, arming nothing, for a name that is not a host operation's.
  bool FailNext(const std::string& call);
  // skip: the number of calls of that name let through first (the fault hits the one after).
  bool ThrowOnNext(const std::string& call, std::wstring text, int skip = 0);
  // True when the call is to fail; throws when a throw is armed for it. Each armed fault is used
  // once.
  bool Fails(FaultCall call);
  bool Armed() const { return !m_armed.empty(); }
  // The calls of the faults armed and not triggered yet, in the order they were armed.
  std::vector<std::string> Unfired() const;

  // How often each operation was called since the last ResetCounts, by its index in
  // kFaultCalls: what a test arms its faults over.
  const std::array<int, kFaultCallCount>& Counts() const { return m_counts; }
  void ResetCounts() { m_counts.fill(0); }

 private:
  struct Fault {
    std::string call;
    bool throws;
    std::wstring text;
    int skip = 0;
  };
  std::vector<Fault> m_armed;
  std::array<int, kFaultCallCount> m_counts{};
  // The text thrown last; it lives on until the next throw, since the catcher reads it later.
  std::vector<wchar_t> m_thrown;
};

}  // namespace host
