// Hole template files: a fixed signature, the length of the record and a hole's parameter record,
// as a stored hole keeps it.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

// Eleven little-endian 32-bit words that mark a file as a hole template.
inline constexpr uint32_t kHoleTemplateSignature[11] = {
    0xCB2111C7, 0x00008854, 0x00004C6E, 0x000000A9, 0x00000075, 0x00000003,
    0x000000AA, 0x00000083, 0x0000001D, 0x00000042, 0x000000DD};
inline constexpr uint32_t kHoleTemplateHeaderSize = 48;
// No hole record comes near this; a larger length marks a damaged file.
inline constexpr uint32_t kMaxHoleTemplateRecord = 64 * 1024;

// The bytes of a template file holding a record.
std::vector<uint8_t> HoleTemplateBytes(const uint8_t* record, uint32_t size);
// The record a template file holds; nullopt when the stream holds no template: another
// signature, a length that is missing, 0, above kMaxHoleTemplateRecord or more than the bytes
// that follow. Bytes after the record are ignored.
std::optional<std::vector<uint8_t>> ReadHoleTemplate(std::istream& in);
