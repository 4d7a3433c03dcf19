/*
 * Runs one library inside a host made for the session: it prepares a folder and the host, opens
 * the shared object and passes calls on to the callbacks the library registered. Loading is lazy,
 * as commands, states and queries go through EnsureLoaded, which opens the library on first need.
 * The registrar's callbacks point into the library's code, so they live only from Load to
 * ReleaseLibrary. Teardown runs the other way: library, host, then folder.
 */
#include "host/driver/driver.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "host/host_calls.h"

namespace fs = std::filesystem;

namespace host {

namespace {

using LoadFn = bool (*)(zvapi::IApplication&, zvapi::IZelvraLibraryActions&);
using UnloadFn = void (*)();

// mkdtemp fills in the X's in place and creates the folder. If it fails, the name built from the
// process id is only a name, and the constructor's create_directories makes the folder.
fs::path MakeSessionFolder() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "zvhost-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return base / ("zvhost-" + std::to_string(::getpid()));
  return pattern;
}

// The host counts the calls made from the code of the loaded object that holds `code` (its
// executable segment).
void CountCallsFromObjectOf(const void* code) {
  struct Search {
    ElfW(Addr) code;
    // Both bounds stay 0 if no segment holds the address, and CountHostCallsFrom then gets the
    // same null range that ReleaseLibrary passes.
    ElfW(Addr) begin = 0, end = 0;
  } search{reinterpret_cast<ElfW(Addr)>(code)};
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        Search& s = *static_cast<Search*>(data);
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
          // Program headers give addresses relative to the load base. With base 0x7000, p_vaddr
          // 0x1000 and p_memsz 0x500 the range is 0x8000 up to, but not including, 0x8500.
          const ElfW(Addr) begin = info->dlpi_addr + segment.p_vaddr;
          if (s.code >= begin && s.code < begin + segment.p_memsz) {
            s.begin = begin;
            s.end = begin + segment.p_memsz;
            return 1;
          }
        }
        return 0;
      },
      &search);
  CountHostCallsFrom(reinterpret_cast<const void*>(search.begin),
                     reinterpret_cast<const void*>(search.end));
}

}  // namespace

Driver::Driver(DriverOptions options) : m_options(std::move(options)) {
  m_folder = m_options.folder;
  if (m_folder.empty()) {
    m_folder = MakeSessionFolder();
    m_ownsFolder = true;
  }
  std::error_code ec;
  fs::create_directories(m_folder, ec);
  m_host = std::make_unique<Host>(HostOptions{m_folder, m_options.testMode});
  const fs::path library = fs::absolute(m_options.library, ec);
  // By default the applications folder is two levels above the library file: /a/b/lib.so gives /a.
  const fs::path apps = m_options.applicationsFolder.empty() ? library.parent_path().parent_path()
                                                             : m_options.applicationsFolder;
  m_host->Settings().SetPath(zvapi::zvApplications, apps);
  const fs::path resources = m_options.resourceFile.empty()
                                 ? library.parent_path() / (Utf8(m_options.resourceModule) + ".txt")
                                 : m_options.resourceFile;
  if (m_options.knownToLibraryManager)
    m_host->AddLibrary({m_options.key, library, m_options.identity, resources,
                        m_options.resourceModule, m_options.iconFont});
}

// Unload needs the live host for its journal and registrar, so the host goes second and the folder
// last. A folder named in the options is left in place.
Driver::~Driver() {
  Unload();
  m_host.reset();
  if (m_ownsFolder) {
    std::error_code ec;
    fs::remove_all(m_folder, ec);
  }
}

void Driver::SetTestMode(bool on) { m_host->SetTestMode(on); }

bool Driver::Load() {
  if (m_handle) return true;
  m_refused = false;
  // An absolute path contains a slash, so dlopen opens exactly that file; a bare name would be
  // sought along the library search path.
  const std::string path = fs::absolute(m_options.library).string();
  m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) {
    const char* err = ::dlerror();
    m_loadError = err ? err : "dlopen failed";
    return false;
  }
  auto load = reinterpret_cast<LoadFn>(::dlsym(m_handle, "LoadZelvraLibrary"));
  if (!load) {
    m_loadError = "LoadZelvraLibrary not found";
    ::dlclose(m_handle);
    m_handle = nullptr;
    return false;
  }
  // Set before the entry point runs, so that the calls the library makes while loading are counted
  // too.
  CountCallsFromObjectOf(reinterpret_cast<const void*>(load));
  m_host->journal.Add(JournalEntry("load").Set("library", path));
  const bool ok = load(*m_host, m_host->registrar());
  m_host->journal.Add(JournalEntry("loaded").Set("result", ok));
  if (!ok) {
    // A library that refuses to load is not kept: what it handed over goes with it, unused.
    ReleaseLibrary();
    m_loadError = "the library refused to load (LoadZelvraLibrary answered false)";
    m_refused = true;
    return false;
  }
  return true;
}

// Processes, listeners and the library's own unload function all run while its code is still
// mapped. That function is optional: without it the library is simply released.
void Driver::Unload() {
  if (!m_handle) return;
  m_host->processes.StopAll();
  // The library manager tells its listeners before the library goes.
  RaiseLibraryUnload(false);
  if (auto unload = reinterpret_cast<UnloadFn>(::dlsym(m_handle, "UnloadZelvraLibrary"))) unload();
  ReleaseLibrary();
}

void Driver::ReleaseLibrary() {
  // The callbacks hold library code: drop them before the library goes.
  m_host->registrar().Clear();
  // So do the handlers of panels and processes.
  HandlerHolder::ClearEveryHandler();
  // Once the library is closed its addresses may be reused by other code, so the counted range is
  // dropped first.
  CountHostCallsFrom(nullptr, nullptr);
  ::dlclose(m_handle);
  m_handle = nullptr;
  m_host->journal.Add(JournalEntry("unloaded"));
}

// A failed or refused load is not final: with no handle kept, the next call tries again.
bool Driver::EnsureLoaded() { return m_handle || Load(); }

// A command turned down by OfferCommand does not reach the library, and the edited object stays
// set.
void Driver::RunCommand(unsigned commandId, zvapi::zvRunCommandModeEnum mode) {
  if (!EnsureLoaded() || !m_host->registrar().runCommand) return;
  if (!OfferCommand(commandId)) return;
  m_host->registrar().runCommand(commandId, mode);
  EndEdit();
}

CommandState Driver::State(int commandId) {
  // The host's own flag, which the library keeps for the commands whose state it leaves to the
  // host: a library's menu item is shown enabled.
  CommandState state;
  state.enable = true;
  if (EnsureLoaded() && m_host->registrar().commandState)
    m_host->registrar().commandState(commandId, state.enable, state.checked, state.reason);
  return state;
}

int Driver::MenuId() {
  if (!EnsureLoaded() || !m_host->registrar().menuId) return 0;
  return m_host->registrar().menuId();
}

Version Driver::GetVersion() {
  Version v;
  if (EnsureLoaded() && m_host->registrar().version)
    m_host->registrar().version(v.major, v.minor, v.release, v.build);
  return v;
}

int Driver::NewDocument(zvapi::zvDocumentTypeEnum kind, const std::wstring& name) {
  return m_host->NewDocument(kind, name)->Reference();
}

bool Driver::Activate(int doc) { return m_host->ActivateDocument(doc, "user"); }

// -1 means there is no such drawing, which keeps it apart from a drawing with 0 lookups.
int Driver::LayerLookups(int doc) {
  Document2D* doc2D = Doc2D(doc);
  return doc2D ? doc2D->DrawingModel().layerLookups : -1;
}

bool Driver::Close(int doc) { return m_host->CloseDocument(doc); }

}  // namespace host
