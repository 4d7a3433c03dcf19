// The stand-in host seen from outside: load the library file, open documents, call the library's
// callbacks, act as the user and read the journal. Tests and tools use only this.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

struct DriverOptions {
  std::filesystem::path library = ZV_DEFAULT_LIBRARY;
  // The session folder; a fresh temporary folder when empty (removed with the driver).
  std::filesystem::path folder;
  bool testMode = false;
  // The applications folder; by default the parent of the library's folder.
  std::filesystem::path applicationsFolder;
  // The library's texts; by default zellib.txt beside the library file.
  std::filesystem::path resourceFile;
  std::wstring identity = L"{7E1A5C3D-9B2F-4D68-A0E4-3C5B7D9F1A26}";
};

struct CommandState {
  bool enable = false;
  int checked = 0;
  std::wstring reason;
};

struct Version {
  int major = 0, minor = 0, release = 0, build = 0;
};

class Driver {
 public:
  explicit Driver(DriverOptions options = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Loading.
  void SetTestMode(bool on);
  bool Load();
  bool IsLoaded() const { return m_handle != nullptr; }
  // Calls UnloadZelvraLibrary and unmaps the library; its statics are destroyed.
  void Unload();
  const std::string& LoadError() const { return m_loadError; }

  // The library's callbacks (loading the library first when needed).
  void RunCommand(unsigned commandId, zvapi::zvRunCommandModeEnum mode = zvapi::zvRunCommandMenu);
  CommandState State(int commandId);
  int MenuId();
  Version GetVersion();

  // Documents: the transfer service's number of each.
  int NewDocument(zvapi::zvDocumentTypeEnum kind, const std::wstring& name = L"");
  bool Activate(int doc);
  bool Close(int doc);

  // The user's answers to the next dialogs.
  void AnswerNextMessage(int answer) { m_host->messageAnswers.push_back(answer); }
  void AnswerNextFileDialog(const std::filesystem::path& path) { m_host->fileAnswers.push_back(path); }

  // The journal.
  std::vector<JournalEntry> TakeJournal() { return m_host->journal.TakeNew(); }
  std::vector<JournalEntry> JournalOf(const std::string& kind) const { return m_host->journal.OfKind(kind); }

  Host& host() { return *m_host; }
  const std::filesystem::path& Folder() const { return m_folder; }
  const DriverOptions& Options() const { return m_options; }

 private:
  bool EnsureLoaded();
  DriverOptions m_options;
  std::filesystem::path m_folder;
  bool m_ownsFolder = false;
  std::unique_ptr<Host> m_host;
  void* m_handle = nullptr;
  std::string m_loadError;
};

}  // namespace host
