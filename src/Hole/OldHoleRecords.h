// The hole records of the older generation of the library (object numbers 1 to 3 and 5 to 11):
// packed little-endian bytes, read field by field, and their mapping onto current holes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Hole/HoleParam.h"

// Bits of an older record's flags.
enum OldHoleBits : uint8_t {
  ob_secondPitch = 0x01,  // the thread takes the second pitch
  ob_noAxis = 0x10,       // no axis drawn; the direction comes from the outline
  ob_analyse = 0x20,      // the outline gives the depth (numbers 1 and 6)
  ob_searchBase = 0x40,   // the base point lies between outline segments
  ob_plain = 0x80,        // a simple hole instead of a countersunk one (2, 3, 7, 8)
};

// Every field an older hole record may hold; those its layout lacks stay 0.
struct OldHoleRecord {
  uint8_t typeSwitch = 0;
  float ang = 0;
  uint8_t bitVector = 0;
  uint8_t rezUsl = 0;
  float d = 0, p = 0, p1 = 0;  // threaded records
  float h = 0, h1 = 0, h2 = 0, c = 0, alf = 0, d1 = 0, f = 0;
  int32_t ref = 0;
  uint8_t type = 0;
};

// The size of the record of an object number; 0 for a number that is no older hole (4, the older
// external thread, among them).
size_t OldHoleRecordSize(int number);
// Reads the record of a number: at most its size, a shorter one zero-filled. False for a number
// that is no older hole.
bool ReadOldHoleRecord(int number, const uint8_t* bytes, size_t size, OldHoleRecord& record);
// The current parameters of an older hole (all but its placement) and its new command number;
// false for a number that is no older hole.
bool MapOldHoleRecord(int number, const OldHoleRecord& record, BaseHoleParam& base,
                      HoleParam& hole, int& newCommand);
