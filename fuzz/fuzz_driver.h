// The stand-in host shared by the targets that run the library: loaded once for the whole run
// (the library's coverage counters must stay mapped, so it is never unloaded), with a fresh
// drawing for each input, closed with the journal cleared when the input is done.
#pragma once

#include "fuzz_check.h"
#include "host/driver/driver.h"

namespace fuzz {

inline host::Driver& SharedDriver() {
  static host::Driver* shared = [] {
    auto* d = new host::Driver;
    Check(d->Load());
    return d;
  }();
  return *shared;
}

struct DrawingSession {
  explicit DrawingSession(host::Driver& driver)
      : driver(driver), doc(driver.NewDocument(zvapi::zvDocumentDrawing)) {}
  ~DrawingSession() {
    driver.Close(doc);
    driver.host().journal.Clear();
  }
  DrawingSession(const DrawingSession&) = delete;
  DrawingSession& operator=(const DrawingSession&) = delete;
  host::Driver& driver;
  int doc;
};

}  // namespace fuzz
