/*
 * Packs a hole's parameter record behind a signature and its length, and unpacks it again with
 * each part checked before the next is read.
 */
#include "Hole/HoleTemplateFile.h"

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Low byte first whatever the machine's own order: 0x00008854 is written as 54 88 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool GetU32(std::istream& in, uint32_t& v) {
  uint8_t b[4];
  if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
  v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return true;
}

}  // namespace

std::vector<uint8_t> HoleTemplateBytes(const uint8_t* record, uint32_t size) {
  std::vector<uint8_t> out;
  out.reserve(kHoleTemplateHeaderSize + size);
  // The eleven signature words and the length make twelve words of 4 bytes, the 48 of
  // kHoleTemplateHeaderSize.
  for (uint32_t word : kHoleTemplateSignature) PutU32(out, word);
  PutU32(out, size);
  if (record) out.insert(out.end(), record, record + size);
  return out;
}

std::optional<std::vector<uint8_t>> ReadHoleTemplate(std::istream& in) {
  for (uint32_t word : kHoleTemplateSignature) {
    uint32_t v = 0;
    if (!GetU32(in, v) || v != word) return std::nullopt;
  }
  uint32_t size = 0;
  // The length is tested before the buffer is made, so a damaged one cannot ask for a huge
  // allocation.
  if (!GetU32(in, size) || size == 0 || size > kMaxHoleTemplateRecord) return std::nullopt;
  std::vector<uint8_t> record(size);
  if (!in.read(reinterpret_cast<char*>(record.data()), size)) return std::nullopt;
  return record;
}
