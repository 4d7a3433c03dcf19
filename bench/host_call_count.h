// The host calls the library makes for an event, as the stand-in host counts them (every host
// function entered straight from the library's code, the object model's reference counting and
// queries left out), reported as the benchmark's host_calls counter: the calls of one event, on
// average over the events counted.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "host/driver/driver.h"
#include "host/host_calls.h"

class HostCallCount {
 public:
  // Runs the event and adds the calls it made.
  template <class Event>
  void operator()(Event&& event) {
    const uint64_t before = host::HostCalls();
    event();
    m_calls += host::HostCalls() - before;
    ++m_events;
  }
  double PerEvent() const { return m_events ? double(m_calls) / double(m_events) : 0.0; }
  void Report(benchmark::State& state) const { state.counters["host_calls"] = PerEvent(); }

 private:
  uint64_t m_calls = 0, m_events = 0;
};

// The benchmark's loop of cursor moves along y = 3 (x stepping over 0 to 96), each counted, the
// journal emptied every 1,000 moves: for a command that waits for the user inside its run.
inline void CountedMoves(benchmark::State& state, host::Driver& driver, HostCallCount& calls) {
  int i = 0;
  for (auto _ : state) {
    const double x = double(i++ % 97);
    calls([&] { driver.Move(x, 3); });
    if (i % 1000 == 0) {
      state.PauseTiming();
      driver.host().journal.Clear();
      state.ResumeTiming();
    }
  }
}
