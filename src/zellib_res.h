// The library's resource ids and their registration with the host.
#pragma once

#include "zellib_ids.h"
#include "zvapi/zvapi.h"

// One named constant per resource id of the list.
#define ZV_RESOURCE_CONSTANT(kind, name, id) constexpr int name = id;
#define ZV_RESOURCE_NOTHING(kind, name)
ZELLIB_RESOURCES(ZV_RESOURCE_CONSTANT, ZV_RESOURCE_NOTHING)
#undef ZV_RESOURCE_CONSTANT
#undef ZV_RESOURCE_NOTHING

// The host's resource module of this library, held from load until unload.
extern zvapi::IResourcesModulePtr resourceModule;

// Registers every cursor, menu entry and text name of the library with the host.
void LoadResources(zvapi::IApplication& app);
