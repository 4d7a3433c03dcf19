/*
 * Plays the application that a library talks to: it owns the open documents, the system folders,
 * the dialogs and the resource modules, and writes what happens to a journal. Dialogs and message
 * boxes show nothing; they take the next answer from queues on the host and fall back to a default
 * or a cancel when a queue is empty. Documents enter the list through NewDocument or
 * OpenDocumentFile, which draw references from one counter, make the newcomer active, journal it
 * and then raise the application event. CloseDocument runs the reverse path, with handlers and
 * processes finishing before the document leaves the list. Several entry points first ask the
 * fault switch whether they should fail.
 */
#include "host/host.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/document_file.h"
#include "host/files.h"
#include "host/properties.h"
#include "host/text_search.h"

namespace fs = std::filesystem;

namespace host {

namespace {
// The host that Current() hands out, without ownership; null until one is constructed and again
// once that one is destroyed.
Host* g_current = nullptr;

// Gives the folder name under the host's folder for a kind of path. The constructor creates
// folders for the four named kinds only, so the fallback name stands for a folder that is not made
// there.
const char* SystemFolderName(zvapi::zvSystemPathTypeEnum kind) {
  switch (kind) {
    case zvapi::zvSystemFiles: return "System";
    case zvapi::zvApplications: return "Applications";
    case zvapi::zvConfigurations: return "Configurations";
    case zvapi::zvTemplates: return "Templates";
  }
  return "Other";
}

// The default answer of a dialog nobody answered: OK where it is the only button, else cancel
// (no for a yes/no question).
int DefaultAnswer(zvapi::zvMessageButtonSetEnum buttons) {
  switch (buttons) {
    case zvapi::zvButtonSetOk: return zvapi::zvButtonOk;
    case zvapi::zvButtonSetYesNo: return zvapi::zvButtonNo;
    // Every set other than the two above ends here, so an unanswered message confirms something
    // only when OK is its sole button.
    default: return zvapi::zvButtonCancel;
  }
}
}  // namespace

SystemSettings::SystemSettings(fs::path folder, Journal& journal)
    : m_folder(std::move(folder)), m_journal(journal) {
  m_threadFiles->entries = ShippedThreadFiles();
}

// A table that cannot be loaded is journaled with its path and the reason, and the caller gets a
// null pointer; the error text goes nowhere else.
zvapi::IThreadPatternPtr SystemSettings::LoadThreadPattern(const std::wstring& path) {
  std::string error;
  zvapi::SmartPtr<ThreadTable> table = m_threadStandards.Load(path, error);
  if (!table)
    m_journal.Add(JournalEntry("thread-load-failed").Set("path", path).Set("error", error));
  return zvapi::IThreadPatternPtr(table.get());
}

// An override set through SetPath wins over the default folder. Without one, the result is the
// host's folder joined with the kind's name, such as Templates for zvTemplates.
std::wstring SystemSettings::GetSystemPath(zvapi::zvSystemPathTypeEnum kind) {
  for (const auto& [k, path] : m_overrides)
    if (k == kind) return NameOf(path);
  return NameOf(m_folder / SystemFolderName(kind));
}

// Replaces the entry of a kind already overridden instead of adding a second. GetSystemPath stops
// at the first match, so a later duplicate would never be seen; setting zvTemplates twice leaves
// one entry holding the second path.
void SystemSettings::SetPath(zvapi::zvSystemPathTypeEnum kind, fs::path path) {
  for (auto& [k, p] : m_overrides)
    if (k == kind) {
      p = std::move(path);
      return;
    }
  m_overrides.emplace_back(kind, std::move(path));
}

// Returns the registrar to its empty state member by member. A member added to Registrar needs its
// own line here, or its value survives into the next registration.
void Registrar::Clear() {
  runCommand = nullptr;
  commandState = nullptr;
  menuId = nullptr;
  hotPoints = nullptr;
  properties = nullptr;
  createCopy = nullptr;
  version = nullptr;
}

// The settings take their folder from m_options because options has already been moved from.
// Members initialise in the order of their declaration, so m_options has to be declared before
// m_settings.
Host::Host(HostOptions options)
    : m_options(std::move(options)),
      m_settings(new SystemSettings(m_options.folder, journal)),
      m_error(new ErrorObject),
      m_libraryManager(new LibraryManager),
      m_applicationEvents(new ApplicationEvents) {
  // A search stalled by an earlier session's test is not this session's.
  ResetSearchStalls();
  // Errors from the file system go into ec and are not acted on: a folder that exists already or
  // cannot be made does not stop the host from starting.
  std::error_code ec;
  for (auto kind :
       {zvapi::zvSystemFiles, zvapi::zvApplications, zvapi::zvConfigurations, zvapi::zvTemplates})
    fs::create_directories(m_options.folder / SystemFolderName(kind), ec);
  // The property library ships with the host, as its installation leaves it.
  const fs::path library = m_options.folder / SystemFolderName(zvapi::zvSystemFiles) /
                           kPropertyLibraryFileName;
  std::string bytes;
  // A property library already in the folder is kept, so changes made to it in an earlier session
  // survive; the shipped one is written only when none is found and it could be serialised.
  if (!fs::exists(library, ec) && WritePropertyLibrary(ShippedProperties(), bytes))
    std::ofstream(library, std::ios::binary) << bytes;
  // The newest host becomes the current one, replacing any earlier host that is still alive.
  g_current = this;
}

// A forced fault returns null without a journal entry, while a library that cannot be read also
// returns null but leaves its path and error in the journal.
zvapi::IPropertyMngPtr Host::OpenPropertyLibrary(const std::wstring& path) {
  if (faults.Fails("OpenPropertyLibrary")) return nullptr;
  std::string error;
  zvapi::SmartPtr<PropertyDefinitions> library = ReadPropertyLibrary(path, error);
  if (!library)
    journal.Add(JournalEntry("property-library-failed").Set("path", path).Set("error", error));
  return zvapi::IPropertyMngPtr(library.get());
}

// Clears the global only if it still points here, so destroying an older host does not take away a
// newer one. An earlier host is not made current again.
Host::~Host() {
  if (g_current == this) g_current = nullptr;
}

Host* Host::Current() { return g_current; }

zvapi::IApplicationEventsPtr Host::GetApplicationEvents() {
  return zvapi::IApplicationEventsPtr(m_applicationEvents.get());
}

namespace {

// Carries values into and out of the material dialog. The interface has no setter for the name
// here, so it stays empty until RunDialog accepts an answer and fills it.
class MaterialDialogParam
    : public Object<zvapi::IChoiceMaterialDialogParam, zvapi::IZelvraAPIObject> {
 public:
  double GetDensity() override { return density; }
  void SetDensity(double d) override { density = d; }
  std::wstring GetMaterialName() override { return name; }
  double density = 0;
  std::wstring name;
};

// Holds what the library proposes and, after an accepted dialog, what was chosen. The conic flag
// goes one way: it is set by the library and journaled, but an answer leaves it as it was.
class ThreadDialogParam : public Object<zvapi::IThreadDialogParam, zvapi::IZelvraAPIObject> {
 public:
  std::wstring GetThreadName() override { return name; }
  void SetThreadName(const std::wstring& n) override { name = n; }
  double GetDiameter() override { return diameter; }
  void SetDiameter(double d) override { diameter = d; }
  double GetPitch() override { return pitch; }
  void SetPitch(double p) override { pitch = p; }
  void SetConic(bool c) override { conic = c; }
  std::wstring name;
  double diameter = 0, pitch = 0;
  bool conic = false;
};

// The application's dialogs: each takes the next answer the driver queued; none queued is the
// user cancelling.
class FileDialogs : public Object<zvapi::IApplicationDialogs> {
 public:
  explicit FileDialogs(Host& host) : m_host(host) {}
  std::wstring SaveFileDialog(int, const std::wstring& ext, const std::wstring& filter,
                              const std::wstring& name, int) override {
    // The fault is tested before the queue is touched, so a forced failure uses up no queued
    // answer and writes no journal entry; the answer waits for the next file dialog.
    if (m_host.faults.Fails("SaveFileDialog")) return {};
    return FileAnswer(true, ext, filter, name);
  }
  std::wstring OpenFileDialog(int, const std::wstring& ext, const std::wstring& filter,
                              const std::wstring& path, int, int) override {
    if (m_host.faults.Fails("OpenFileDialog")) return {};
    return FileAnswer(false, ext, filter, path);
  }
  // Makes the parameter objects RunDialog recognises; any other kind gives null.
  zvapi::IZelvraAPIObjectPtr CreateDialogParam(zvapi::ZelvraAPIObjectTypeEnum kind) override {
    if (kind == zvapi::zvObjectChoiceMaterialDialogParam)
      return zvapi::IZelvraAPIObjectPtr(new MaterialDialogParam);
    if (kind == zvapi::zvObjectThreadDialogParam)
      return zvapi::IZelvraAPIObjectPtr(new ThreadDialogParam);
    return nullptr;
  }
  // The concrete class of the parameters picks the dialog. Null or an unknown class fails both
  // casts and returns false, with no answer consumed and nothing journaled.
  bool RunDialog(int, const zvapi::IZelvraAPIObjectPtr& parameters) override {
    if (auto* thread = dynamic_cast<ThreadDialogParam*>(parameters.get()))
      return RunThreadDialog(*thread);
    auto* material = dynamic_cast<MaterialDialogParam*>(parameters.get());
    if (!material) return false;
    std::optional<double> answer;
    if (!m_host.materialAnswers.empty()) {
      answer = m_host.materialAnswers.front();
      m_host.materialAnswers.pop_front();
    }
    // On a cancel the parameters keep the values the library gave them, so the return value is
    // what tells the two outcomes apart.
    if (!answer) {
      m_host.journal.Add(JournalEntry("material").Set("cancelled", true));
      return false;
    }
    material->density = *answer;
    // The queue carries only a density, so the name is a fixed one.
    material->name = L"Material";
    m_host.journal.Add(JournalEntry("material").Set("density", *answer));
    return true;
  }

 private:
  // Saving and opening share one queue, so answers have to be queued in the order the dialogs will
  // be asked. An empty queue yields an empty string, which is journaled as the answer and returned
  // as the cancel.
  std::wstring FileAnswer(bool save, const std::wstring& ext, const std::wstring& filter,
                          const std::wstring& name) {
    std::wstring answer;
    if (!m_host.fileAnswers.empty()) {
      answer = NameOf(m_host.fileAnswers.front());
      m_host.fileAnswers.pop_front();
    }
    m_host.journal.Add(JournalEntry("filedialog")
                           .Set("save", save)
                           .Set("ext", ext)
                           .Set("filter", filter)
                           .Set("name", name)
                           .Set("answer", answer));
    return answer;
  }
  // The thread dialog shows what it was given and takes the thread the driver queued.
  bool RunThreadDialog(ThreadDialogParam& thread) {
    std::optional<ThreadAnswer> answer;
    if (!m_host.threadAnswers.empty()) {
      answer = m_host.threadAnswers.front();
      m_host.threadAnswers.pop_front();
    }
    // The entry is filled before the thread is overwritten, so it keeps both sides. With a
    // diameter of 10 proposed and 12 queued, it records diameter 10 and answerDiameter 12.
    JournalEntry entry("threaddialog");
    entry.Set("name", thread.name)
        .Set("diameter", thread.diameter)
        .Set("pitch", thread.pitch)
        .Set("conic", thread.conic);
    if (!answer) {
      m_host.journal.Add(entry.Set("cancelled", true));
      return false;
    }
    thread.name = answer->name;
    thread.diameter = answer->diameter;
    thread.pitch = answer->pitch;
    m_host.journal.Add(entry.Set("answer", answer->name)
                           .Set("answerDiameter", answer->diameter)
                           .Set("answerPitch", answer->pitch));
    return true;
  }

  // A plain reference: the host has to outlive any dialogs object handed out by
  // GetApplicationDialogs.
  Host& m_host;
};

}  // namespace

// Each call makes a new object, but the queues live in the host, so answers are consumed in one
// sequence whichever object asks.
zvapi::IApplicationDialogsPtr Host::GetApplicationDialogs() {
  return zvapi::IApplicationDialogsPtr(new FileDialogs(*this));
}

// Every call is journaled, with document 0 when none is active, but only mode 1 stops the active
// document's current process. The returned object is non-null either way, so it does not tell
// whether anything was stopped.
zvapi::IZelvraAPIObjectPtr Host::EndCurrentProcess(int mode) {
  journal.Add(JournalEntry("endprocess")
                  .Set("mode", mode)
                  .Set("doc", m_active ? m_active->Reference() : 0));
  if (mode == 1 && m_active)
    if (ProcessCore* process = processes.Current(m_active->Reference())) processes.Stop(*process);
  return zvapi::IZelvraAPIObjectPtr(new GenericObject);
}

// The counter and the hook come before m_active is read, so a hook that activates or closes a
// document changes the answer of this same query.
zvapi::IZelvraDocumentPtr Host::GetActiveDocument() {
  ++activeDocumentQueries;
  if (onActiveDocumentQuery) onActiveDocumentQuery();
  return zvapi::IZelvraDocumentPtr(m_active ? m_active->Interface() : nullptr);
}

// Modules are made on first request and kept under the exact library name, so repeated calls with
// one name reach the same module. With provideResourcesModule off, the result is null even for a
// module made earlier.
zvapi::IResourcesModulePtr Host::GetResourcesModule(const std::wstring& libraryName) {
  if (!provideResourcesModule) return nullptr;
  for (auto& [name, module] : m_modules)
    if (name == libraryName) return zvapi::IResourcesModulePtr(module.get());
  m_modules.emplace_back(libraryName, zvapi::SmartPtr<ResourcesModule>(new ResourcesModule(journal)));
  return zvapi::IResourcesModulePtr(m_modules.back().second.get());
}

// Looks up without creating: null means that the library has not obtained a module yet.
const ResourcesModule* Host::ResourcesOf(const std::wstring& libraryName) const {
  for (auto& [name, module] : m_modules)
    if (name == libraryName) return module.get();
  return nullptr;
}

// Message boxes and message dialogs draw from the same queue in call order. A queued answer is
// returned as it is, without being matched against the buttons offered; the buttons matter only
// for the default.
int Host::NextAnswer(zvapi::zvMessageButtonSetEnum buttons) {
  if (messageAnswers.empty()) return DefaultAnswer(buttons);
  const int answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

int Host::MessageBox(const std::wstring& text, const std::wstring& caption,
                     zvapi::zvMessageTypeEnum type, zvapi::zvMessageButtonSetEnum buttons,
                     bool showModal) {
  const int answer = NextAnswer(buttons);
  journal.Add(JournalEntry("message")
                  .Set("type", int(type))
                  .Set("buttons", int(buttons))
                  .Set("modal", showModal)
                  .Set("caption", caption)
                  .Set("text", text)
                  .Set("answer", answer));
  return answer;
}

// Answers like MessageBox but journals the labels, explanation and help topic as well. Of the
// parent window only its presence is recorded, not the handle's value.
int Host::MessageDialog(zvapi::WindowHandle parent, const std::wstring& text,
                        const std::wstring& caption, const std::wstring& explanation,
                        zvapi::zvMessageTypeEnum type, zvapi::zvMessageButtonSetEnum buttons,
                        bool showModal, const std::wstring& positiveLabel,
                        const std::wstring& negativeLabel, const std::wstring& cancelLabel,
                        int helpTopic, const std::wstring& checkText) {
  const int answer = NextAnswer(buttons);
  journal.Add(JournalEntry("dialog")
                  .Set("type", int(type))
                  .Set("buttons", int(buttons))
                  .Set("modal", showModal)
                  .Set("caption", caption)
                  .Set("text", text)
                  .Set("explanation", explanation)
                  .Set("positive", positiveLabel)
                  .Set("negative", negativeLabel)
                  .Set("cancel", cancelLabel)
                  .Set("help", helpTopic)
                  .Set("parent", parent != nullptr)
                  .Set("answer", answer));
  return answer;
}

// Compares identities rather than the pointers given, because one object may be reached through
// several interfaces at different addresses. Both sides are reduced to the IAPIObject pointer
// first; null or a document not in the list gives 0.
int Host::GetDocumentReference(zvapi::IAPIObject* document) {
  if (!document) return 0;
  void* identity = document->QueryInterface(zvapi::IAPIObject::IID);
  for (auto& doc : m_documents)
    if (doc->Identity() == identity) return doc->Reference();
  return 0;
}

// An empty name is replaced by one built from the reference, so reference 3 gives "Document 3".
// The document is listed, active and journaled before the created event is raised, so handlers can
// already find it and their own entries follow its creation.
Document* Host::NewDocument(zvapi::zvDocumentTypeEnum kind, std::wstring name) {
  const int reference = m_nextReference++;
  if (name.empty()) name = L"Document " + std::to_wstring(reference);
  m_documents.push_back(MakeDocument(*this, kind, std::move(name), reference));
  m_active = m_documents.back().get();
  journal.Add(JournalEntry("document")
                  .Set("event", "created")
                  .Set("doc", reference)
                  .Set("type", DocumentKindName(kind))
                  .Set("name", m_active->Name()));
  m_applicationEvents->created.Raise(zvapi::IZelvraDocumentPtr(m_active->Interface()));
  return m_active;
}

Document* Host::FindDocument(int reference) {
  for (auto& doc : m_documents)
    if (doc->Reference() == reference) return doc.get();
  return nullptr;
}

// Changes the active document and journals who asked, in by. An unknown reference returns false
// and leaves the active document alone; activating the one already active is journaled again. No
// application event is raised here.
bool Host::ActivateDocument(int reference, const char* by) {
  Document* doc = FindDocument(reference);
  if (!doc) return false;
  m_active = doc;
  journal.Add(JournalEntry("document").Set("event", "activated").Set("doc", reference).Set("by", by));
  return true;
}

zvapi::IDocumentsPtr Host::GetDocuments() { return zvapi::IDocumentsPtr(m_documentsCollection.get()); }

int DocumentsCollection::GetCount() { return int(m_host.Documents().size()); }

// Indices start at 0 and follow the order of the host's list, so closing a document moves the
// later ones down by one. An index outside the list gives null.
zvapi::IZelvraDocumentPtr DocumentsCollection::GetItem(int index) {
  const auto& docs = m_host.Documents();
  if (index < 0 || index >= int(docs.size())) return nullptr;
  return zvapi::IZelvraDocumentPtr(docs[size_t(index)]->Interface());
}

// The empty name lets NewDocument number the document. A forced fault returns before that, so it
// uses up no reference.
zvapi::IZelvraDocumentPtr DocumentsCollection::AddDocument(zvapi::zvDocumentTypeEnum kind, bool) {
  if (m_host.faults.Fails("AddDocument")) return nullptr;
  return zvapi::IZelvraDocumentPtr(m_host.NewDocument(kind, L"")->Interface());
}

zvapi::IZelvraDocumentPtr DocumentsCollection::OpenDocument(const std::wstring& path, bool, bool) {
  if (m_host.faults.Fails("OpenDocument")) return nullptr;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(PathOf(path), ec);
  // An empty path is refused by its own test, whatever absolute makes of it; ec covers a path that
  // cannot be made absolute.
  if (path.empty() || ec) {
    m_host.journal.Add(
        JournalEntry("document").Set("event", "open-failed").Set("path", path).Set("error", "no path"));
    return nullptr;
  }
  // A file already open is activated instead of being read again, which would give a second
  // document for one path and leave out changes made in the first. The match is on the text of the
  // full path, so two different spellings count as two files.
  if (Document* open = m_host.FindDocumentByPath(NameOf(full))) {
    m_host.ActivateDocument(open->Reference(), "library");
    return zvapi::IZelvraDocumentPtr(open->Interface());
  }
  Document* doc = m_host.OpenDocumentFile(full);
  return zvapi::IZelvraDocumentPtr(doc ? doc->Interface() : nullptr);
}

Document* Host::FindDocumentByPath(const std::wstring& path) {
  // Without this test an empty search would match the first document that has no path.
  if (path.empty()) return nullptr;
  for (auto& doc : m_documents)
    if (doc->path == path) return doc.get();
  return nullptr;
}

// Reads and parses the whole file before it touches the host. Each refusal therefore comes before
// a reference is taken, and leaves the document list and the active document as they were; it is
// journaled as open-failed and returns null.
Document* Host::OpenDocumentFile(const std::filesystem::path& path) {
  auto refuse = [&](const std::string& error) -> Document* {
    journal.Add(JournalEntry("document")
                    .Set("event", "open-failed")
                    .Set("path", NameOf(path))
                    .Set("error", error));
    return nullptr;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return refuse("no such file");
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before reading, so that an oversized file is not loaded into memory.
  if (ec || size > kDocumentFileMaxBytes) return refuse("file too large");
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The stream-buffer iterators do not set the stream's state themselves, so what shows up here is
  // chiefly a file that could not be opened.
  if (!in && !in.eof()) return refuse("cannot read the file");
  SpecificationFile content;
  std::string error;
  if (!ParseSpecificationFile(text, content, error)) return refuse(error);
  const int reference = m_nextReference++;
  m_documents.push_back(
      MakeDocument(*this, zvapi::zvDocumentSpecification, NameOf(path.filename()), reference));
  // The cast rests on MakeDocument giving a SpecificationDocument for the kind passed just above.
  auto* spec = static_cast<SpecificationDocument*>(m_documents.back().get());
  spec->path = NameOf(path);
  spec->box = content.box;
  // The box counts as set only if it differs from that of a freshly made SpecificationFile, so a
  // file that spells out the default reads as one without a box.
  spec->boxSet = content.box != SpecificationFile{}.box;
  // Sheets the new document already has are counted, and only the shortfall is added. With one
  // present and three in the file, two are added, so each index in the next loop has its sheet.
  LayoutSheetsObject& sheets = *spec->Sheets();
  while (sheets.GetCount() < int(content.sheets.size())) sheets.Add();
  for (size_t i = 0; i < content.sheets.size(); ++i)
    for (const auto& [cell, text] : content.sheets[i]) sheets.sheets[i]->stamp->SetCell(cell, text);
  for (const SpecificationFile::Description& read : content.descriptions) {
    SpecDescriptionObject& description = spec->AddDescription();
    description.library = read.library;
    description.styleNumber = read.style;
    // Numbers start at 1 and current is an index from 0, so description 2 is stored as 1. If
    // several are marked current, the last one read wins.
    if (read.current) spec->Descriptions()->current = description.number - 1;
    for (const SpecificationFile::Section& section : read.sections) {
      zvapi::SmartPtr<SpecSectionStyleObject> style(new SpecSectionStyleObject(section.name));
      for (const ColumnStyleValue& column : section.main)
        style->main->styles.emplace_back(new SpecColumnStyleObject(column));
      for (const ColumnStyleValue& column : section.extra)
        style->extra->styles.emplace_back(new SpecColumnStyleObject(column));
      description.style->sections->sections.push_back(style);
    }
  }
  for (const SpecificationFile::SpecObject& read : content.objects) {
    // Objects name their description by a number from 1, so 1 picks index 0. The descriptions and
    // their sections have to be complete before this loop, since both are looked up here.
    SpecDescriptionObject& description =
        *spec->Descriptions()->descriptions[size_t(read.description - 1)];
    const SpecSectionStyleObject* section =
        read.section.empty() ? nullptr : description.style->Find(read.section);
    SpecObject& object = MakeSpecObject(
        journal, *spec, {read.base, read.columns, read.extra, section, read.counts, read.linked});
    // A non-zero read.of names another object, which is looked up among those in the document at
    // this point in file order; zero passes null.
    FileSpecObject(object, description, read.of ? spec->SpecObjects().Find(read.of) : nullptr);
  }
  // The document becomes active only once its contents are in place, so the handlers of the opened
  // event see it whole.
  m_active = spec;
  journal.Add(JournalEntry("document")
                  .Set("event", "opened")
                  .Set("doc", reference)
                  .Set("type", DocumentKindName(zvapi::zvDocumentSpecification))
                  .Set("name", spec->Name())
                  .Set("path", spec->path));
  m_applicationEvents->opened.Raise(zvapi::IZelvraDocumentPtr(spec->Interface()));
  return spec;
}

namespace {

// Records calls and draws nothing. Each method succeeds, and neither the order of the calls nor a
// position against the limits given to Start is checked.
class ProgressBar : public Object<zvapi::IProgressBar> {
 public:
  explicit ProgressBar(Journal& journal) : m_journal(journal) {}
  bool Start(int minimum, int maximum) override {
    m_journal.Add(JournalEntry("progress-start").Set("min", minimum).Set("max", maximum));
    return true;
  }
  bool SetPosition(int position) override {
    m_journal.Add(JournalEntry("progress-position").Set("position", position));
    return true;
  }
  bool Stop() override {
    m_journal.Add(JournalEntry("progress-stop"));
    return true;
  }

 private:
  Journal& m_journal;
};

}  // namespace

zvapi::IProgressBarPtr Host::GetProgressBar() {
  return zvapi::IProgressBarPtr(new ProgressBar(journal));
}

// Returns false only when the reference is unknown at the start; a document that a handler closes
// along the way still counts as closed.
bool Host::CloseDocument(int reference, int option) {
  zvapi::SmartPtr<Document> doc(FindDocument(reference));  // alive until the close is done
  if (!doc) return false;
  // The closing handlers run while the document is still open.
  doc->Events().closing.Raise();
  doc->Events().frameClosing.Raise();
  // Sought only after the handlers have run: they may open or close documents, which would
  // invalidate an iterator taken earlier.
  auto it = std::find(m_documents.begin(), m_documents.end(), doc);
  if (it == m_documents.end()) return true;  // a handler closed it already
  // Its processes stop while the document is still open, so their commands can still tell it.
  processes.DocumentClosed(reference);
  // Stopping processes can run their code as well, so the position is looked up afresh before the
  // erase.
  it = std::find(m_documents.begin(), m_documents.end(), doc);
  if (it == m_documents.end()) return true;
  m_documents.erase(it);
  doc->MarkClosed();
  const bool wasActive = m_active == doc.get();
  // The last document in the list takes over, which is the one added latest and not the one active
  // before. With 1, 2 and 3 open and 2 active, closing 2 activates 3.
  if (wasActive) m_active = m_documents.empty() ? nullptr : m_documents.back().get();
  JournalEntry closed("document");
  closed.Set("event", "closed").Set("doc", reference);
  // A negative option means none was given, and the entry then leaves it out.
  if (option >= 0) closed.Set("option", option);
  journal.Add(std::move(closed));
  if (wasActive && m_active)
    journal.Add(JournalEntry("document")
                    .Set("event", "activated")
                    .Set("doc", m_active->Reference())
                    .Set("by", "host"));
  return true;
}

// The returned reference stays valid as long as the manager's collection holds the library, since
// the local pointer is gone on return.
ProceduresLibrary& Host::AddLibrary(const LibraryFile& library) {
  zvapi::SmartPtr<ProceduresLibrary> item(new ProceduresLibrary(*this, library));
  m_libraryManager->Libraries().Add(item);
  return *item;
}

}  // namespace host
