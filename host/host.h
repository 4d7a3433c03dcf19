// The stand-in host: one session of the application with its services, as the library sees it
// through zvapi, and the state a driver sets up and reads back.
#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/app_events.h"
#include "host/documents.h"
#include "host/faults.h"
#include "host/journal.h"
#include "host/library.h"
#include "host/processes.h"
#include "host/threads.h"
#include "host/math2d.h"
#include "zvapi/zvapi.h"

namespace host {

// The thread the user picks in the host's thread dialog.
struct ThreadAnswer {
  std::wstring name;
  double diameter = 0, pitch = 0;
};

struct HostOptions {
  // The session's folder; the system folders lie below it.
  std::filesystem::path folder;
  bool testMode = false;
};

class SystemSettings : public Object<zvapi::ISystemSettings> {
 public:
  SystemSettings(std::filesystem::path folder, Journal& journal);
  std::wstring GetSystemPath(zvapi::zvSystemPathTypeEnum kind) override;
  void SetPath(zvapi::zvSystemPathTypeEnum kind, std::filesystem::path path);
  zvapi::ILibArraySettingsPtr GetThreadLibraries() override { return m_threadFiles; }
  // A file that does not load is journalled with the reason.
  zvapi::IThreadPatternPtr LoadThreadPattern(const std::wstring& path) override;
  // The thread library files the settings list; the shipped ones at the start.
  std::vector<ThreadFileEntry>& ThreadFiles() { return m_threadFiles->entries; }

 private:
  std::filesystem::path m_folder;
  Journal& m_journal;
  zvapi::SmartPtr<ThreadLibraries> m_threadFiles{new ThreadLibraries};
  ThreadStandards m_threadStandards;
  std::vector<std::pair<zvapi::zvSystemPathTypeEnum, std::filesystem::path>> m_overrides;
};

class ErrorObject : public Object<zvapi::IZelvraError> {
 public:
  zvapi::ErrorType GetErrorType() override { return m_code; }
  void ClearError() override {
    m_code = zvapi::etSuccess;
    ++m_clears;
  }
  void SetError(zvapi::ErrorType code) { m_code = code; }
  int ClearCount() const { return m_clears; }

 private:
  zvapi::ErrorType m_code = zvapi::etSuccess;
  int m_clears = 0;
};

// The registrar keeps its own copy of every callback the library hands over.
class Registrar : public zvapi::IZelvraLibraryActions {
 public:
  explicit Registrar(Journal& journal) : m_journal(journal) {}
  void SetRunCommand(const RunCommandFn& fn) override {
    runCommand = fn;
    Note("dispatcher");
  }
  void SetCommandState(const CommandStateFn& fn) override {
    commandState = fn;
    Note("state");
  }
  void SetMenuId(const MenuIdFn& fn) override {
    menuId = fn;
    Note("menu");
  }
  void SetHotPointsFactory(const HotPointsFactoryFn& fn) override {
    hotPoints = fn;
    Note("hotpoints");
  }
  void SetPropertiesFactory(const PropertiesFactoryFn& fn) override {
    properties = fn;
    Note("properties");
  }
  void SetCreateCopy(const CreateCopyFn& fn) override {
    createCopy = fn;
    Note("copy");
  }
  void SetVersion(const VersionFn& fn) override {
    version = fn;
    Note("version");
  }
  // Drops every callback, before the library's code goes away.
  void Clear();

  RunCommandFn runCommand;
  CommandStateFn commandState;
  MenuIdFn menuId;
  HotPointsFactoryFn hotPoints;
  PropertiesFactoryFn properties;
  CreateCopyFn createCopy;
  VersionFn version;

 private:
  void Note(const char* role) { m_journal.Add(JournalEntry("callback").Set("role", role)); }
  Journal& m_journal;
};

// The open documents of a session, in the order they were made.
class DocumentsCollection : public Object<zvapi::IDocuments> {
 public:
  explicit DocumentsCollection(Host& host) : m_host(host) {}
  int GetCount() override;
  zvapi::IZelvraDocumentPtr GetItem(int index) override;
  zvapi::IZelvraDocumentPtr AddDocument(zvapi::zvDocumentTypeEnum kind, bool visible) override;
  zvapi::IZelvraDocumentPtr OpenDocument(const std::wstring& path, bool visible,
                                         bool addToRecent) override;

 private:
  Host& m_host;
};

class Host final : public zvapi::IApplication,
                   public zvapi::ITransferService,
                   public zvapi::ITestsService {
 public:
  explicit Host(HostOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The session the interface library's free functions answer for; null when none is open.
  static Host* Current();

  // zvapi::IApplication
  zvapi::IZelvraDocumentPtr GetActiveDocument() override;
  zvapi::IDocumentsPtr GetDocuments() override;
  zvapi::ILibraryManagerPtr GetLibraryManager() override { return m_libraryManager; }
  zvapi::ISystemSettingsPtr GetSystemSettings() override { return m_settings; }
  zvapi::IZelvraErrorPtr GetLastError() override { return m_error; }
  zvapi::IResourcesModulePtr GetResourcesModule(const std::wstring& libraryName) override;
  int MessageBox(const std::wstring& text, const std::wstring& caption,
                 zvapi::zvMessageTypeEnum type, zvapi::zvMessageButtonSetEnum buttons,
                 bool showModal) override;
  int MessageDialog(zvapi::WindowHandle parent, const std::wstring& text,
                    const std::wstring& caption, const std::wstring& explanation,
                    zvapi::zvMessageTypeEnum type, zvapi::zvMessageButtonSetEnum buttons,
                    bool showModal, const std::wstring& positiveLabel,
                    const std::wstring& negativeLabel, const std::wstring& cancelLabel,
                    int helpTopic, const std::wstring& checkText) override;
  zvapi::IApplicationEventsPtr GetApplicationEvents() override;
  // Journals the request; what ending a process means is the processes' affair.
  zvapi::IZelvraAPIObjectPtr EndCurrentProcess(int mode) override;
  // Panels and processes (host/processes.cpp).
  zvapi::IProcessParamPtr CreateProcessParam() override;
  zvapi::IPropertyManagerPtr CreatePropertyManager(bool keepOpen) override;
  bool HoldProcess(bool hold, const zvapi::IZelvraDocumentPtr& document) override;
  // The editor's value: 2, a text edited inside a drawing.
  int GetTextEditorValue() override { return 2; }
  // A file that cannot be read is journalled with the reason (host/properties.cpp).
  zvapi::IPropertyMngPtr OpenPropertyLibrary(const std::wstring& path) override;
  zvapi::IMath2DPtr GetMath2D() override {
    return provideMath2D ? zvapi::IMath2DPtr(m_math.get()) : nullptr;
  }
  zvapi::IApplicationDialogsPtr GetApplicationDialogs() override;
  // Journalled as progress-start, progress-position and progress-stop.
  zvapi::IProgressBarPtr GetProgressBar() override;
  zvapi::IApplicationServicesPtr GetApplicationServices() override {
    return provideServices ? zvapi::IApplicationServicesPtr(m_services.get()) : nullptr;
  }
  // Whether the application gives its math service and its services at all.
  bool provideMath2D = true;
  bool provideServices = true;
  ApplicationServices& Services() { return *m_services; }

  // zvapi::ITransferService
  int GetDocumentReference(zvapi::IAPIObject* document) override;
  // zvapi::ITestsService
  bool IsTestMode() override { return m_options.testMode; }
  void SetTestMode(bool on) { m_options.testMode = on; }

  // Documents.
  Document* NewDocument(zvapi::zvDocumentTypeEnum kind, std::wstring name);
  Document* FindDocument(int reference);
  // by: who made the choice ("user", "library" or "host"), journalled.
  bool ActivateDocument(int reference, const char* by = "user");
  // option: how the library closed it (journalled), -1 for a close by the user.
  bool CloseDocument(int reference, int option = -1);
  // The open document of a file, by its full path; null for none.
  Document* FindDocumentByPath(const std::wstring& path);
  // A specification's file as a new document, made active (journalled); null with the reason
  // journalled for anything else.
  Document* OpenDocumentFile(const std::filesystem::path& path);
  // Called when a modal run reaches a queued look at the panel.
  std::function<void()> onQueuedPanel;
  Document* ActiveDocument() { return m_active; }
  const std::vector<zvapi::SmartPtr<Document>>& Documents() const { return m_documents; }

  // A library file known to the library manager under its key.
  ProceduresLibrary& AddLibrary(const LibraryFile& library);
  const ResourcesModule* ResourcesOf(const std::wstring& libraryName) const;
  // Whether the application gives a resource module at all.
  bool provideResourcesModule = true;

  // Answers the driver queued for the next dialogs; an unanswered one gets its default.
  std::deque<int> messageAnswers;
  std::deque<std::filesystem::path> fileAnswers;
  // The point of the next area requests (in the current view), none for a cancel; the density
  // of the next material dialogs, none for a cancel.
  std::deque<std::optional<geo::Pt>> areaAnswers;
  std::deque<std::optional<double>> materialAnswers;
  // The thread chosen in the next thread dialogs, none for a cancel.
  std::deque<std::optional<ThreadAnswer>> threadAnswers;
  // The answers of the next dimension associations, given without working: result, complete and
  // incomplete counts.
  std::deque<std::array<int, 3>> forcedAssociations;
  // The next runs of the text editor: new markup, or none to cancel. An unanswered editor is
  // cancelled. They belong to this host, so that what one session left unused reaches no other.
  std::deque<std::optional<std::wstring>> textEditorAnswers;
  // Decomposition of a composite into its parts answers a group holding the whole composite
  // again, as a host whose decomposition never gets below the composite would.
  bool decomposeAnswersWhole = false;

  ErrorObject& Error() { return *m_error; }
  SystemSettings& Settings() { return *m_settings; }
  LibraryManager& Libraries() { return *m_libraryManager; }
  ApplicationEvents& AppEvents() { return *m_applicationEvents; }
  Registrar& registrar() { return m_registrar; }
  const HostOptions& Options() const { return m_options; }

  Journal journal;
  // Faults armed for the next host calls, and the processes of the documents.
  Faults faults;
  ProcessManager processes{*this};
  // Counts the active-document queries; called at each one when set (a test acting from inside
  // a library call).
  int activeDocumentQueries = 0;
  std::function<void()> onActiveDocumentQuery;

 private:
  // The answer the driver queued for the next dialog, else the dialog's default.
  int NextAnswer(zvapi::zvMessageButtonSetEnum buttons);
  HostOptions m_options;
  Registrar m_registrar{journal};
  zvapi::SmartPtr<SystemSettings> m_settings;
  zvapi::SmartPtr<ErrorObject> m_error;
  zvapi::SmartPtr<LibraryManager> m_libraryManager;
  zvapi::SmartPtr<ApplicationEvents> m_applicationEvents;
  zvapi::SmartPtr<Math2D> m_math{new Math2D};
  zvapi::SmartPtr<ApplicationServices> m_services{new ApplicationServices};
  std::vector<std::pair<std::wstring, zvapi::SmartPtr<ResourcesModule>>> m_modules;
  std::vector<zvapi::SmartPtr<Document>> m_documents;
  zvapi::SmartPtr<DocumentsCollection> m_documentsCollection{new DocumentsCollection(*this)};
  Document* m_active = nullptr;
  int m_nextReference = 1;
};

}  // namespace host
