// The calling thread's processor clock and the wall clock, and two things timed in turn on one of
// them, for benchmarks that report the ratio of the two.
#pragma once

#include <time.h>

// The processor time of this thread, in seconds.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The wall clock, in seconds: for work whose time is partly the system's (writing a file).
inline double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A measured piece of work and its reference, timed one just after the other in each iteration,
// the reference first every other time, so that their ratio compares the two at the same moment
// of a machine whose speed swings.
class TimedInTurn {
 public:
  // Timed on the given clock: the thread's processor time unless told.
  explicit TimedInTurn(double (*clock)() = ThreadSeconds) : m_clock(clock) {}
  // Runs both, adds their times and answers the measured one's.
  template <class Measured, class Reference>
  double Time(Measured&& measured, Reference&& reference) {
    m_referenceFirst = !m_referenceFirst;
    if (m_referenceFirst) m_reference += Seconds(reference);
    const double time = Seconds(measured);
    m_measured += time;
    if (!m_referenceFirst) m_reference += Seconds(reference);
    return time;
  }
  // The measured time over the reference's, 0 before any.
  double Ratio() const { return m_reference > 0 ? m_measured / m_reference : 0.0; }

 private:
  template <class Work>
  double Seconds(Work& work) {
    const double start = m_clock();
    work();
    return m_clock() - start;
  }
  double (*m_clock)();
  double m_measured = 0, m_reference = 0;
  bool m_referenceFirst = false;
};

// One piece of work at two sizes, measured in turn (the small one first every other time), so
// that the ratio of their costs per item compares them at the same moment. Each run answers the
// seconds it measured itself, or a negative number when its work was not done.
class SizesInTurn {
 public:
  SizesInTurn(int smallItems, int largeItems)
      : m_smallItems(smallItems), m_largeItems(largeItems) {}
  // Runs both; false when either was not done. Last() is then the large run's time.
  template <class Small, class Large>
  bool Run(Small&& small, Large&& large) {
    m_smallFirst = !m_smallFirst;
    double s = m_smallFirst ? small() : 0;
    const double l = large();
    if (!m_smallFirst) s = small();
    if (s < 0 || l < 0) return false;
    m_small += s;
    m_large += l;
    m_last = l;
    return true;
  }
  double Last() const { return m_last; }
  // The large run's time per item over the small run's, 0 before any.
  double PerItemRatio() const {
    return m_small > 0 ? (m_large / m_largeItems) / (m_small / m_smallItems) : 0.0;
  }

 private:
  const int m_smallItems, m_largeItems;
  double m_small = 0, m_large = 0, m_last = 0;
  bool m_smallFirst = false;
};
