/*
 * Keeps the libraries known to the host and resolves their texts in two steps. A resource module
 * maps a registered id to a name, and the dictionary maps that name to a text read from the
 * resource file when the dictionary is built. Registrations and help requests also go to the
 * journal.
 */
#include "host/library.h"

#include <fstream>

#include "host/files.h"
#include "host/host.h"

namespace host {

void ResourcesModule::Add(const char* kind, const std::wstring& name, int id) {
  m_rows.push_back({kind, name, id});
  // The row's kind is a std::string, so this compares contents, not pointers. The maps keep one
  // name per id, while the rows keep every registration.
  if (m_rows.back().kind == "text") m_textNames[id] = name;
  if (m_rows.back().kind == "menu") m_menuNames[id] = name;
  m_journal.Add(JournalEntry("resource").Set("type", kind).Set("name", name).Set("id", id));
}

void ResourcesModule::EndRegistration() {
  m_ended = true;
  m_journal.Add(JournalEntry("resources-end").Set("rows", int64_t(m_rows.size())));
}

const std::wstring* ResourcesModule::TextName(int id) const {
  auto it = m_textNames.find(id);
  if (it != m_textNames.end()) return &it->second;
  // A command number used as a caption names its menu entry.
  auto menu = m_menuNames.find(id);
  return menu == m_menuNames.end() ? nullptr : &menu->second;
}

std::map<std::wstring, std::wstring> ReadResourceTexts(std::istream& in) {
  std::map<std::wstring, std::wstring> texts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The first separator splits the line: "A = b = c" names A with the text "b = c".
    const auto eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    std::string text;
    for (size_t i = eq + 3; i < line.size(); ++i) {
      // A backslash before any character but 'n' gives that character; one at the end of the line
      // is kept as it stands.
      if (line[i] == '\\' && i + 1 < line.size()) {
        const char next = line[++i];
        text += next == 'n' ? '\n' : next;
      } else {
        text += line[i];
      }
    }
    texts[Wide(line.substr(0, eq))] = Wide(text);
  }
  return texts;
}

Dictionary::Dictionary(Host& host, const LibraryFile& library)
    : m_host(host), m_module(library.resourceModule) {
  // A file that does not open gives no lines, hence an empty dictionary and no error.
  std::ifstream in(library.resourceFile);
  m_texts = ReadResourceTexts(in);
}

std::wstring Dictionary::GetText(void* module, int id) {
  // Looked up on each call, so names registered after the dictionary was built are found. The
  // module argument is not used; the library's own module name decides.
  const ResourcesModule* resources = m_host.ResourcesOf(m_module);
  const std::wstring* name = resources ? resources->TextName(id) : nullptr;
  if (!name) return {};
  auto it = m_texts.find(*name);
  return it == m_texts.end() ? std::wstring() : it->second;
}

std::wstring ProceduresLibrary::GetFilePath() { return NameOf(m_library.file); }

ProceduresLibrary::ProceduresLibrary(Host& host, const LibraryFile& library)
    : m_journal(host.journal), m_library(library), m_dictionary(new Dictionary(host, library)) {}

void ProceduresLibrary::OpenHelp(int topic) {
  m_journal.Add(JournalEntry("help").Set("library", m_library.key).Set("topic", topic));
}

zvapi::IProceduresLibraryPtr ProceduresLibraries::GetItem(const std::wstring& key) {
  // With two libraries of the same key, the one added first is found.
  for (auto& item : m_items)
    if (item->GetName() == key) return zvapi::IProceduresLibraryPtr(item.get());
  return nullptr;
}

void ProceduresLibraries::Add(zvapi::SmartPtr<ProceduresLibrary> library) {
  m_items.push_back(std::move(library));
}

LibraryManager::LibraryManager()
    : m_libraries(new ProceduresLibraries), m_events(new LibraryManagerEvents) {}

}  // namespace host
