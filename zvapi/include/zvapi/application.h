// The application, its services, the library manager and the library registrar.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zvapi/core.h"
#include "zvapi/enums.h"

namespace zvapi {

struct IZelvraDocument;
using IZelvraDocumentPtr = SmartPtr<IZelvraDocument>;
struct ILibraryHotPointsObject;
struct IProcessParam;
using IProcessParamPtr = SmartPtr<IProcessParam>;
struct IPropertyManager;
using IPropertyManagerPtr = SmartPtr<IPropertyManager>;
struct ILibraryPropertiesObject;
struct IMath2D;
using IMath2DPtr = SmartPtr<IMath2D>;
struct IPropertyMng;
using IPropertyMngPtr = SmartPtr<IPropertyMng>;

// Services of the application: the state of the keyboard.
struct IApplicationServices : IAPIObject {
  ZV_INTERFACE_ID(L"BA81916F-044A-47AA-A684-BED6E7A162DD");
  // Whether the key with this virtual-key code is held down.
  virtual bool IsKeyDown(unsigned char virtualKey) = 0;
};
using IApplicationServicesPtr = SmartPtr<IApplicationServices>;

// The parameters of the material dialog: the density of the material chosen, g/cm3.
struct IChoiceMaterialDialogParam : IAPIObject {
  ZV_INTERFACE_ID(L"629BC3D9-702C-4044-BA3F-0ACCE116ABEB");
  virtual double GetDensity() = 0;
  virtual void SetDensity(double density) = 0;
  virtual std::wstring GetMaterialName() = 0;
};
using IChoiceMaterialDialogParamPtr = SmartPtr<IChoiceMaterialDialogParam>;

// The parameters of the thread dialog (zvObjectThreadDialogParam): the thread offered first and,
// once the user confirmed, the one chosen, by standard name, nominal diameter and pitch; the
// dialog offers conical standards only for a conical thread.
struct IThreadDialogParam : IAPIObject {
  ZV_INTERFACE_ID(L"7D2A4F90-1C63-4B8E-9A05-E3B6C81F4D27");
  virtual std::wstring GetThreadName() = 0;
  virtual void SetThreadName(const std::wstring& name) = 0;
  virtual double GetDiameter() = 0;
  virtual void SetDiameter(double diameter) = 0;
  virtual double GetPitch() = 0;
  virtual void SetPitch(double pitch) = 0;
  virtual void SetConic(bool conic) = 0;
};
using IThreadDialogParamPtr = SmartPtr<IThreadDialogParam>;

struct IApplicationEvents;
using IApplicationEventsPtr = SmartPtr<IApplicationEvents>;
struct ILibraryManagerEvents;
using ILibraryManagerEventsPtr = SmartPtr<ILibraryManagerEvents>;

// A library known to the host's library manager.
struct ILibrary : IAPIObject {
  ZV_INTERFACE_ID(L"3B9E1D47-6A28-4C0F-8E53-9D2A7B61C4E8");
  virtual std::wstring GetName() = 0;
};
using ILibraryPtr = SmartPtr<ILibrary>;

// The host's texts of a library, resolved by resource id for the library's module.
struct IZelvraDictionary : IAPIObject {
  ZV_INTERFACE_ID(L"C4A81E36-2F7D-4B95-B0D2-5E6F8A19C3B7");
  virtual std::wstring GetText(void* module, int id) = 0;
};
using IZelvraDictionaryPtr = SmartPtr<IZelvraDictionary>;

// A library of procedures loaded by the host: this library as the host sees it.
struct IProceduresLibrary : ILibrary {
  ZV_INTERFACE_ID(L"7D26F0A9-1B4E-4C83-9A7F-E2C5D8B03164");
  using ParentInterface = ILibrary;
  virtual std::wstring GetFilePath() = 0;
  virtual std::wstring GetIdentityString() = 0;
  virtual std::wstring GetIconFontName() = 0;
  virtual void OpenHelp(int topic) = 0;
  virtual IZelvraDictionaryPtr GetDictionary() = 0;
};
using IProceduresLibraryPtr = SmartPtr<IProceduresLibrary>;

struct IProceduresLibraries : IAPIObject {
  ZV_INTERFACE_ID(L"A9F3C5E1-8D72-4B06-93C4-6B1E2F7D0A58");
  virtual int GetCount() = 0;
  virtual IProceduresLibraryPtr GetItem(const std::wstring& key) = 0;
};
using IProceduresLibrariesPtr = SmartPtr<IProceduresLibraries>;

struct ILibraryManager : IAPIObject {
  ZV_INTERFACE_ID(L"E15B7A3D-C96F-4820-B7A1-3F8D5C2E9B04");
  virtual IProceduresLibrariesPtr GetProceduresLibraries() = 0;
  virtual ILibraryManagerEventsPtr GetLibraryManagerEvents() = 0;
  // Whether the fragment library file holds the fragment of that name.
  virtual bool HasFragment(const std::wstring& libraryFile, const std::wstring& fragment) = 0;
};
using ILibraryManagerPtr = SmartPtr<ILibraryManager>;

// The host's registration of a library's resource names; texts, menus and cursors are then
// taken from the library's resource file by these names.
struct IResourcesModule : IAPIObject {
  ZV_INTERFACE_ID(L"2C7E9B15-4A3D-4F68-8B0E-D1A6F3C57E92");
  virtual void RegisterCursor(const std::wstring& name, int id) = 0;
  virtual void RegisterMenu(const std::wstring& name, int id) = 0;
  virtual void RegisterString(const std::wstring& name, int id) = 0;
  virtual void EndRegistration() = 0;
};
using IResourcesModulePtr = SmartPtr<IResourcesModule>;

// An ordered list of files of the host's settings, each with an enabled flag.
struct ILibArraySettings : IAPIObject {
  ZV_INTERFACE_ID(L"5E8C1A93-2D4F-4B7E-9A06-C3F1D8B2E457");
  virtual int GetCount() = 0;
  // False, outputs untouched, for an index outside the list.
  virtual bool GetItem(int index, std::wstring& path, bool& enabled) = 0;
};
using ILibArraySettingsPtr = SmartPtr<ILibArraySettings>;

// One thread standard loaded from a thread library file: its name, taper angle in degrees (0 for
// a cylindrical thread), hole coefficient and table of threads.
struct IThreadPattern : IAPIObject {
  ZV_INTERFACE_ID(L"A47D0E2B-6C91-4F38-B5E2-1D9C7A3F6B08");
  // The path it was loaded from, as it was asked for.
  virtual std::wstring GetFileName() = 0;
  virtual std::wstring GetName() = 0;
  virtual double GetTaperAngle() = 0;
  virtual double GetHoleCoefficient() = 0;
  virtual int GetThreadCount() = 0;
  // Row index of the table; false, outputs untouched, outside the table.
  virtual bool GetThread(int index, double& diameter, double& pitch, std::wstring& marking,
                         double& l, double& l1, double& l2) = 0;
  // The table's nominal diameters, each once, in table order.
  virtual std::vector<double> GetDiameters() = 0;
  // The pitches of a nominal diameter, in table order.
  virtual std::vector<double> GetPitches(double diameter) = 0;
  // The thread of a diameter and pitch; false, with an empty marking and zero lengths, when the
  // table has none.
  virtual bool GetThreadParams(double diameter, double pitch, std::wstring& marking, double& l,
                               double& l1, double& l2) = 0;
};
using IThreadPatternPtr = SmartPtr<IThreadPattern>;

struct ISystemSettings : IAPIObject {
  ZV_INTERFACE_ID(L"9B4D2E68-7F1A-4C35-A0E9-C8B3D5F16A27");
  virtual std::wstring GetSystemPath(zvSystemPathTypeEnum kind) = 0;
  // The thread library files, in the order the host offers them.
  virtual ILibArraySettingsPtr GetThreadLibraries() = 0;
  // The standard of a thread library file; null when it cannot be loaded.
  virtual IThreadPatternPtr LoadThreadPattern(const std::wstring& path) = 0;
};
using ISystemSettingsPtr = SmartPtr<ISystemSettings>;

// The host's last error: the code left by the last host call that failed.
struct IZelvraError : IAPIObject {
  ZV_INTERFACE_ID(L"F06A3C92-5E8B-4D17-9C2F-7A4B1E6D08C3");
  virtual ErrorType GetErrorType() = 0;
  virtual void ClearError() = 0;
};
using IZelvraErrorPtr = SmartPtr<IZelvraError>;

// The open documents, in the order they were made.
struct IDocuments : IAPIObject {
  ZV_INTERFACE_ID(L"6B1F4D82-3A95-4E07-B8C2-D54E9A0F7C13");
  virtual int GetCount() = 0;
  // Null for an index outside the collection.
  virtual IZelvraDocumentPtr GetItem(int index) = 0;
  // A new document of a kind, made the active one; null when the host makes none.
  virtual IZelvraDocumentPtr AddDocument(zvDocumentTypeEnum kind, bool visible) = 0;
  // The document of a file, made the active one: the open document of that path, else the file
  // opened as a new document; null when it cannot be opened. The flags are the host's.
  virtual IZelvraDocumentPtr OpenDocument(const std::wstring& path, bool visible,
                                          bool addToRecent) = 0;
};
using IDocumentsPtr = SmartPtr<IDocuments>;

// The application's standard dialogs: opening and saving a file, choosing a material or a thread.
struct IApplicationDialogs : IAPIObject {
  ZV_INTERFACE_ID(L"B3E71C09-5D2A-4F68-9C14-E0A6D82F5B37");
  // The save dialog: the chosen file name, empty when the user cancelled. The two numbers are
  // options of the host's (0: its defaults); ext is the default extension, filter the list of
  // file kinds, name the name offered first.
  virtual std::wstring SaveFileDialog(int options, const std::wstring& ext,
                                      const std::wstring& filter, const std::wstring& name,
                                      int flags) = 0;
  // The open dialog: the chosen file name, empty when the user cancelled; path is the file or
  // folder offered first, the three numbers options of the host's.
  virtual std::wstring OpenFileDialog(int options, const std::wstring& ext,
                                      const std::wstring& filter, const std::wstring& path,
                                      int mustExist, int flags) = 0;
  // The parameters of a dialog of a kind (zvObjectChoiceMaterialDialogParam,
  // zvObjectThreadDialogParam); null for another.
  virtual IZelvraAPIObjectPtr CreateDialogParam(ZelvraAPIObjectTypeEnum kind) = 0;
  // Runs the dialog of the parameters' kind; false when the user cancelled. The parameters then
  // hold the choice.
  virtual bool RunDialog(int flags, const IZelvraAPIObjectPtr& parameters) = 0;
};
using IApplicationDialogsPtr = SmartPtr<IApplicationDialogs>;

// The host application. A plain interface: never counted, alive while the library is loaded.
// The application's progress indicator: started with a range, moved, stopped.
struct IProgressBar : IAPIObject {
  ZV_INTERFACE_ID(L"A41D7C58-9E0B-4F63-B2D8-61C5E3F07A92");
  virtual bool Start(int minimum, int maximum) = 0;
  virtual bool SetPosition(int position) = 0;
  virtual bool Stop() = 0;
};
using IProgressBarPtr = SmartPtr<IProgressBar>;

struct IApplication {
  virtual IZelvraDocumentPtr GetActiveDocument() = 0;
  virtual IDocumentsPtr GetDocuments() = 0;
  virtual ILibraryManagerPtr GetLibraryManager() = 0;
  virtual ISystemSettingsPtr GetSystemSettings() = 0;
  virtual IZelvraErrorPtr GetLastError() = 0;
  virtual IResourcesModulePtr GetResourcesModule(const std::wstring& libraryName) = 0;
  virtual int MessageBox(const std::wstring& text, const std::wstring& caption,
                         zvMessageTypeEnum type, zvMessageButtonSetEnum buttons,
                         bool showModal) = 0;
  virtual int MessageDialog(WindowHandle parent, const std::wstring& text,
                            const std::wstring& caption, const std::wstring& explanation,
                            zvMessageTypeEnum type, zvMessageButtonSetEnum buttons, bool showModal,
                            const std::wstring& positiveLabel, const std::wstring& negativeLabel,
                            const std::wstring& cancelLabel, int helpTopic,
                            const std::wstring& checkText) = 0;
  virtual IApplicationEventsPtr GetApplicationEvents() = 0;
  // Ends the process running in the active document (mode 1), or only notes that a command
  // offered again is already running there (mode 0); the object handed back is not used.
  virtual IZelvraAPIObjectPtr EndCurrentProcess(int mode) = 0;
  virtual IMath2DPtr GetMath2D() = 0;
  virtual IApplicationServicesPtr GetApplicationServices() = 0;
  // A new parameter object for the panel of a process; null when the host makes none.
  virtual IProcessParamPtr CreateProcessParam() = 0;
  // A new panel without a process; keepOpen: it stays open when its document changes.
  virtual IPropertyManagerPtr CreatePropertyManager(bool keepOpen) = 0;
  // hold: the process running in the document stays alive without events until it is run
  // again; false releases the hold.
  virtual bool HoldProcess(bool hold, const IZelvraDocumentPtr& document) = 0;
  // The application's file dialogs; null when the host gives none.
  virtual IApplicationDialogsPtr GetApplicationDialogs() = 0;
  virtual IProgressBarPtr GetProgressBar() = 0;
  // The value a library hands to IText::RunTextEditor; its meaning is the host's.
  virtual int GetTextEditorValue() = 0;
  // The property definitions of a property library file; null when it cannot be read.
  virtual IPropertyMngPtr OpenPropertyLibrary(const std::wstring& path) = 0;

 protected:
  ~IApplication() = default;
};

// Receives a library's callbacks at load; keeps its own copy of each.
struct IZelvraLibraryActions {
  using RunCommandFn = std::function<void(unsigned int commandId, zvRunCommandModeEnum mode)>;
  using CommandStateFn =
      std::function<void(int commandId, bool& enable, int& checked, std::wstring& fullReason)>;
  using MenuIdFn = std::function<int()>;
  using HotPointsFactoryFn = std::function<ILibraryHotPointsObject*(IZelvraAPIObjectPtr object)>;
  using PropertiesFactoryFn = std::function<ILibraryPropertiesObject*(IZelvraAPIObjectPtr object)>;
  using CreateCopyFn = std::function<void(IZelvraAPIObjectPtr source)>;
  using VersionFn = std::function<void(int& major, int& minor, int& release, int& build)>;

  virtual void SetRunCommand(const RunCommandFn& fn) = 0;
  virtual void SetCommandState(const CommandStateFn& fn) = 0;
  virtual void SetMenuId(const MenuIdFn& fn) = 0;
  virtual void SetHotPointsFactory(const HotPointsFactoryFn& fn) = 0;
  virtual void SetPropertiesFactory(const PropertiesFactoryFn& fn) = 0;
  virtual void SetCreateCopy(const CreateCopyFn& fn) = 0;
  virtual void SetVersion(const VersionFn& fn) = 0;

 protected:
  ~IZelvraLibraryActions() = default;
};

// Turns a document into a stable integer reference: positive for a document, 0 for none.
struct ITransferService {
  virtual int GetDocumentReference(IAPIObject* document) = 0;

 protected:
  ~ITransferService() = default;
};

struct ITestsService {
  virtual bool IsTestMode() = 0;

 protected:
  ~ITestsService() = default;
};

}  // namespace zvapi

// Free functions of the interface library.
zvapi::ITransferService* GetTransferService();
zvapi::ITestsService* GetTestsService();
zvapi::IApplication* GetZelvraApplication();
