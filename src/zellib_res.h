// Registration of the library's resource names with the host.
#pragma once

#include "zvapi/zvapi.h"

// The host's resource module of this library, held from load until unload.
extern zvapi::IResourcesModulePtr resourceModule;

// Registers every cursor, menu entry and text name of the library with the host.
void LoadResources(zvapi::IApplication& app);

// Resource ids used by the framework itself.
constexpr int IDR_LIBID = 200;
