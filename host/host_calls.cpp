// The hooks the compiler calls at every entry and exit of a host function (host/CMakeLists.txt
// builds the host with them); nothing here is hooked itself.
#include "host/host_calls.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

#include <cxxabi.h>

#define ZV_UNHOOKED __attribute__((no_instrument_function))

namespace {

const char* g_begin = nullptr;
const char* g_end = nullptr;
uint64_t g_calls = 0;

ZV_UNHOOKED bool FromLibrary(const void* site) {
  const char* at = static_cast<const char*>(site);
  return at >= g_begin && at < g_end;
}

// The object model's own calls (reference counting, interface queries) are not operations of
// the interface; what a function is, is read once from its symbol.
ZV_UNHOOKED bool IsObjectModelCall(void* fn) {
  // Never destroyed: the library's statics release host objects while the process exits.
  static auto& known = *new std::unordered_map<void*, bool>;
  auto [it, added] = known.try_emplace(fn, false);
  if (!added) return it->second;
  Dl_info info{};
  if (!::dladdr(fn, &info) || !info.dli_sname) return false;
  int status = 0;
  char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  if (!name) return false;
  const std::string_view n(name);
  it->second = n.ends_with("::AddRef()") || n.ends_with("::Release()") ||
               n.find("::QueryInterface(") != std::string_view::npos;
  std::free(name);
  return it->second;
}

// The host calls the library has open, innermost last. GCC hooks a function expanded inline into
// another too, with the outer function's call site: a hook from the same site in the same frame
// as the open call belongs to that call.
struct OpenCall {
  const void* fn;
  const void* site;
  const void* frame;
};
constexpr size_t kDepth = 256;
OpenCall g_open[kDepth];
size_t g_depth = 0;

}  // namespace

extern "C" {

ZV_UNHOOKED void __cyg_profile_func_enter(void* fn, void* site) {
  if (!FromLibrary(site)) return;
  const void* frame = __builtin_frame_address(0);
  // A call left by an exception lies deeper than this one: it is over.
  while (g_depth && g_open[g_depth - 1].frame < frame) --g_depth;
  if (g_depth && g_open[g_depth - 1].site == site && g_open[g_depth - 1].frame == frame) return;
  if (!IsObjectModelCall(fn)) ++g_calls;
  if (g_depth < kDepth) g_open[g_depth++] = {fn, site, frame};
}

ZV_UNHOOKED void __cyg_profile_func_exit(void* fn, void* site) {
  if (!g_depth || !FromLibrary(site)) return;
  const OpenCall& top = g_open[g_depth - 1];
  if (top.fn == fn && top.site == site && top.frame == __builtin_frame_address(0)) --g_depth;
}

}  // extern "C"

namespace host {

ZV_UNHOOKED void CountHostCallsFrom(const void* begin, const void* end) {
  g_begin = static_cast<const char*>(begin);
  g_end = static_cast<const char*>(end);
  g_calls = 0;
  g_depth = 0;
}

ZV_UNHOOKED uint64_t HostCalls() { return g_calls; }

}  // namespace host
