// The calling thread's processor clock, for benchmarks that time two things in turn in each
// iteration and report their ratio.
#pragma once

#include <time.h>

// The processor time of this thread, in seconds.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
