// The host's programming-interface library as a module links against it: the interface
// identifiers and the free functions, nothing of the stand-in's own classes. A module is loaded
// into a host that has its libzvAPI.so loaded already, so these definitions are never the ones
// that run; they abort if they ever are.
#include <cstdio>
#include <cstdlib>

#include "zvapi/zvapi.h"

namespace {

[[noreturn]] void NotTheHost() {
  std::fputs("libzvAPI.so: the link-time interface was loaded instead of the host's library\n",
             stderr);
  std::abort();
}

}  // namespace

zvapi::ITransferService* GetTransferService() { NotTheHost(); }
zvapi::ITestsService* GetTestsService() { NotTheHost(); }
zvapi::IApplication* GetZelvraApplication() { NotTheHost(); }
