// The host calls a library makes: every function of the host entered straight from the library's
// code, counted by the compiler's entry and exit hooks of the host's functions. The object
// model's reference counting and queries are left out; so is what the host runs for itself
// inside such a call.
#pragma once

#include <cstdint>

namespace host {

// Counts the calls made from code in [begin, end) (the library's loaded code), from now on.
void CountHostCallsFrom(const void* begin, const void* end);
// Host calls counted since the counting began; 0 when the host is built without the hooks.
uint64_t HostCalls();
// Whether this build of the host counts its calls.
bool CountsHostCalls();

}  // namespace host
