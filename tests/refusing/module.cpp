// A library that hands over a callback and then refuses to load.
#include "zvapi/zvapi.h"

extern "C" __attribute__((visibility("default"))) bool LoadZelvraLibrary(
    zvapi::IApplication&, zvapi::IZelvraLibraryActions& actions) {
  actions.SetMenuId([] { return 999; });
  return false;
}

extern "C" __attribute__((visibility("default"))) void UnloadZelvraLibrary() {}
