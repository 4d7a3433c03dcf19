// The host's library manager, the library objects it knows, their dictionaries and resource
// modules.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "host/app_events.h"
#include "host/journal.h"
#include "host/object.h"
#include "zvapi/application.h"

namespace host {

class Host;

// The resource names a library registered, in order.
class ResourcesModule : public Object<zvapi::IResourcesModule> {
 public:
  struct Row {
    std::string kind;  // "cursor", "menu" or "text"
    std::wstring name;
    int id;
  };
  explicit ResourcesModule(Journal& journal) : m_journal(journal) {}
  void RegisterCursor(const std::wstring& name, int id) override { Add("cursor", name, id); }
  void RegisterMenu(const std::wstring& name, int id) override { Add("menu", name, id); }
  void RegisterString(const std::wstring& name, int id) override { Add("text", name, id); }
  void EndRegistration() override;

  const std::vector<Row>& Rows() const { return m_rows; }
  bool Ended() const { return m_ended; }
  void ClearRecords() {
    m_rows.clear();
    m_ended = false;
  }
  // The name registered as a text under id (the last registration of an id wins), else the name
  // of the menu entry with that id.
  const std::wstring* TextName(int id) const;

 private:
  void Add(const char* kind, const std::wstring& name, int id);
  Journal& m_journal;
  std::vector<Row> m_rows;
  std::map<int, std::wstring> m_textNames;
  std::map<int, std::wstring> m_menuNames;
  bool m_ended = false;
};

// A library file the host loads, as whoever starts the host names it.
struct LibraryFile {
  std::wstring key;                    // the library manager's key of the library
  std::filesystem::path file;          // the library file
  std::wstring identity;               // its identity string
  std::filesystem::path resourceFile;  // its texts: UTF-8 lines "NAME = text"
  std::wstring resourceModule;         // the name under which it asks for its resource module
  std::wstring iconFont;               // the font of its icons
};

// The texts of a resource file by name. The file holds UTF-8 lines "NAME = text"; '#' starts a
// comment line, a line without " = " is skipped; in a text "\n" is a line break and "\\" a
// backslash. A name given twice keeps its last text.
std::map<std::wstring, std::wstring> ReadResourceTexts(std::istream& in);

// Texts of a library's resource file, found by the names its module registered.
class Dictionary : public Object<zvapi::IZelvraDictionary> {
 public:
  Dictionary(Host& host, const LibraryFile& library);
  // Unknown ids give an empty text.
  std::wstring GetText(void* module, int id) override;

 private:
  Host& m_host;
  std::wstring m_module;
  std::map<std::wstring, std::wstring> m_texts;
};

class ProceduresLibrary : public Object<zvapi::IProceduresLibrary> {
 public:
  ProceduresLibrary(Host& host, const LibraryFile& library);
  std::wstring GetName() override { return m_library.key; }
  std::wstring GetFilePath() override;
  std::wstring GetIdentityString() override { return m_library.identity; }
  std::wstring GetIconFontName() override { return m_library.iconFont; }
  void OpenHelp(int topic) override;
  zvapi::IZelvraDictionaryPtr GetDictionary() override { return m_dictionary; }

 private:
  Journal& m_journal;
  LibraryFile m_library;
  zvapi::SmartPtr<Dictionary> m_dictionary;
};

class ProceduresLibraries : public Object<zvapi::IProceduresLibraries> {
 public:
  int GetCount() override { return int(m_items.size()); }
  zvapi::IProceduresLibraryPtr GetItem(const std::wstring& key) override;
  void Add(zvapi::SmartPtr<ProceduresLibrary> library);
  void Clear() { m_items.clear(); }

 private:
  std::vector<zvapi::SmartPtr<ProceduresLibrary>> m_items;
};

class LibraryManager : public Object<zvapi::ILibraryManager> {
 public:
  LibraryManager();
  zvapi::IProceduresLibrariesPtr GetProceduresLibraries() override { return m_libraries; }
  zvapi::ILibraryManagerEventsPtr GetLibraryManagerEvents() override { return m_events; }
  // Reads the file afresh for each check (host/insertions.cpp).
  bool HasFragment(const std::wstring& libraryFile, const std::wstring& fragment) override;
  ProceduresLibraries& Libraries() { return *m_libraries; }
  LibraryManagerEvents& Events() { return *m_events; }

 private:
  zvapi::SmartPtr<ProceduresLibraries> m_libraries;
  zvapi::SmartPtr<LibraryManagerEvents> m_events;
};

}  // namespace host
