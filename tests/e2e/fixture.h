// A fresh stand-in host session with the built library, for end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/driver/driver.h"

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { driver = std::make_unique<host::Driver>(Options()); }
  void TearDown() override {
    // A fault armed and never triggered means the test did not test what it meant to.
    if (driver) {
      EXPECT_EQ(driver->UnfiredFaults(), std::vector<std::string>{});
    }
    driver.reset();
  }
  virtual host::DriverOptions Options() { return {}; }

  host::Driver& Drv() { return *driver; }
  host::Host& Host() { return driver->host(); }
  // The journal entries of one kind added since the last call of TakeJournal.
  std::vector<host::JournalEntry> Take(const std::string& kind) {
    std::vector<host::JournalEntry> out;
    for (auto& e : driver->TakeJournal())
      if (e.Kind() == kind) out.push_back(e);
    return out;
  }
  // A number or a flag of a journal entry; NaN or false when it has no such field.
  static double Number(const host::JournalEntry& e, const char* key) {
    const host::JsonValue* v = e.Get(key);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : std::nan("");
  }
  static bool Flag(const host::JournalEntry& e, const char* key) {
    const host::JsonValue* v = e.Get(key);
    return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
  }

  std::unique_ptr<host::Driver> driver;
};
