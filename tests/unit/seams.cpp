// Stand-ins for the host-facing functions of the library's pure sources, answering from
// seams::Get().
#include "seams.h"

#include "HostEdge.h"
#include "LibFunctions.h"

namespace {

// Counts objects, not references. It lies outside State, so Reset() cannot hide an object that a
// caller still holds.
int liveSettings = 0;

class TestSettings final : public zvapi::ISystemSettings {
 public:
  TestSettings() { ++liveSettings; }
  long AddRef() override { return ++m_refs; }
  // The new count is kept in a local because the object may already be deleted when it is
  // returned.
  long Release() override {
    const long left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  void* QueryInterface(zvapi::IAPIObjectIID iid) override {
    if (zvapi::SameIID(iid, zvapi::IAPIObject::IID) || zvapi::SameIID(iid, ISystemSettings::IID))
      return static_cast<ISystemSettings*>(this);
    return nullptr;
  }
  std::wstring GetSystemPath(zvapi::zvSystemPathTypeEnum kind) override {
    const auto& folders = seams::Get().folders;
    auto it = folders.find(kind);
    return it == folders.end() ? std::wstring() : it->second;
  }
  // No thread standards here: the host's thread service is tested against the stand-in host.
  zvapi::ILibArraySettingsPtr GetThreadLibraries() override { return nullptr; }
  zvapi::IThreadPatternPtr LoadThreadPattern(const std::wstring&) override { return nullptr; }

 private:
  // Private, so the object can end only through Release, which keeps liveSettings in step with the
  // references.
  ~TestSettings() { --liveSettings; }
  // Starts at 0: the first AddRef makes it 1, and the Release that brings it back to 0 deletes the
  // object.
  long m_refs = 0;
};

}  // namespace

namespace seams {

State& Get() {
  static State state;
  return state;
}

// Restores the defaults, with settings present and every map empty; texts, folders and files must
// be set again after it.
void Reset() { Get() = State(); }

int LiveSettings() { return liveSettings; }

}  // namespace seams

zvapi::ISystemSettingsPtr GetSystemSettings() {
  if (!seams::Get().hasSettings) return nullptr;
  return zvapi::ISystemSettingsPtr(new TestSettings);
}

std::wstring LoadStr(int strId) {
  const auto& texts = seams::Get().texts;
  auto it = texts.find(strId);
  return it == texts.end() ? std::wstring() : it->second;
}

bool GetFullFileNameFromLibraryDir(const std::wstring& inFileName, std::wstring& outFileName) {
  const auto& files = seams::Get().libraryFiles;
  auto it = files.find(inFileName);
  // A miss leaves outFileName untouched, so a default the caller put there survives.
  if (it == files.end()) return false;
  outFileName = it->second;
  return true;
}

void ShowHostText(const wchar_t* text) noexcept { seams::Get().shown.push_back(text); }

void ShowUnexpectedFailure() noexcept { seams::Get().shown.push_back(L"unexpected"); }
