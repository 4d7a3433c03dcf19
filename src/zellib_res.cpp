// Resource names registered with the host at load, in registration order: cursors, then menu
// entries, then texts. The host takes the texts, menus and cursors of these names from the
// library's resource file.
#include "zellib_res.h"

#include <iterator>

#include "LibFunctions.h"

namespace {

enum class Kind { Cursor, Menu, Text };

struct ResourceRow {
  Kind kind;
  const wchar_t* name;
  int id;
};

#define ZV_WIDE(text) L##text
#define ZV_REGISTER(kind, name, id) {Kind::kind, ZV_WIDE(#name), name},
#define ZV_REGISTER_AGAIN(kind, name) {Kind::kind, ZV_WIDE(#name), name},
constexpr ResourceRow kResources[] = {ZELLIB_RESOURCES(ZV_REGISTER, ZV_REGISTER_AGAIN)};
#undef ZV_REGISTER
#undef ZV_REGISTER_AGAIN
#undef ZV_WIDE

}  // namespace

zvapi::IResourcesModulePtr resourceModule;

void LoadResources(zvapi::IApplication& app) {
  zvapi::IResourcesModulePtr module = app.GetResourcesModule(L"zellib");
  if (!zvapi::IsSameObject(module, resourceModule)) resourceModule = module;
  // Without a module there is nothing to register with; texts are still looked up through the
  // dictionary with the module handle.
  if (!resourceModule) return;
  for (const ResourceRow& row : kResources) {
    switch (row.kind) {
      case Kind::Cursor: resourceModule->RegisterCursor(row.name, row.id); break;
      case Kind::Menu: resourceModule->RegisterMenu(row.name, row.id); break;
      case Kind::Text: resourceModule->RegisterString(row.name, row.id); break;
    }
  }
  resourceModule->EndRegistration();
}
