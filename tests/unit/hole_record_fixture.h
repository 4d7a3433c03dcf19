// The tests of the hole and thread records: the stand-ins reset around each test, with the texts
// of the two thread entries that a stored thread's name is compared with.
#pragma once

#include <gtest/gtest.h>

#include "seams.h"
#include "zellib_res.h"

class HoleRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seams::Reset();
    seams::Get().texts[IDS_NO_THREAD] = L"No thread";
    seams::Get().texts[IDS_NOT_STANDART_THREAD] = L"Non-standard thread";
  }
  void TearDown() override { seams::Reset(); }
};
