// Reads of parameter records from arbitrary bytes. The first input byte gives the number of
// operation bytes that follow; the rest is the record. Each operation byte selects one read (or an
// append, since records are also written and read in one buffer) and every result is checked
// against the record's bytes.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "Macro.h"

// Runs the same operations on a CBuf and on a plain byte vector with its own cursor, and aborts
// the comparison at the first difference. The entry point splits the input, builds a Runner from
// the record part and feeds it one operation byte at a time. Each read compares its result with
// the vector's bytes and advances the cursor only when the read should succeed; appends grow both
// sides. After every step the two positions and sizes must agree.
static_assert(std::endian::native == std::endian::little,
              "the checks decode the record with the host's own byte order");

namespace {

enum class Probe { a = -1, b = 0x7FFFFFFF };

using fuzz::Check;

// Reads zero bytes just for the position that Next returns, so asking must not move the buffer.
uint32_t Cursor(CBuf& buf) {
  byte unused;
  return buf.Next(&unused, 0);
}

class Runner {
 public:
  Runner(const uint8_t* record, size_t size) : m_bytes(record, record + size) {
    m_buf.SetSize(static_cast<uint32_t>(size));
    if (size) std::memcpy(m_buf.GetValue(), record, size);
    m_buf.First();
  }

  void Step(uint8_t op) {
    switch (op % 14) {
      case 0: Fixed<int>(); break;
      case 1: Fixed<unsigned int>(); break;
      case 2: Fixed<short>(); break;
      case 3: Fixed<unsigned short>(); break;
      case 4: Fixed<double>(); break;
      case 5: Fixed<unsigned char>(); break;
      case 6: Fixed<Probe>(); break;
      case 7: Bool(); break;
      case 8: Byte(); break;
      case 9: String(); break;
      // The high four bits give the length, 0 to 15: op 10 asks for no bytes, op 24 for one.
      case 10: Vector(op >> 4); break;
      case 11:
        m_buf.AddByte(op);
        m_bytes.push_back(op);
        break;
      case 12: {
        // Every text that is not empty consists of lone high surrogates: op 26 gives one unit
        // 0xD80A, op 250 fifteen of 0xD8EA.
        const std::wstring text(op >> 4, static_cast<wchar_t>(0xD7F0 + op));
        const size_t before = m_buf.GetSize();
        m_buf.AddString(text);
        m_bytes.insert(m_bytes.end(), m_buf.GetValue() + before,
                       m_buf.GetValue() + m_buf.GetSize());
        break;
      }
      case 13:
        // Rewinds for op 128 and above, so 139 starts over while 125 does nothing.
        if (op >> 7) {
          m_buf.First();
          m_cursor = 0;
        }
        break;
    }
    Check(Cursor(m_buf) == m_cursor);
    Check(m_buf.GetSize() == m_bytes.size());
  }

 private:
  size_t Unread() const { return m_cursor < m_bytes.size() ? m_bytes.size() - m_cursor : 0; }

  template <class T>
  void Fixed() {
    T value{};
    // The fill pattern shows whether a read that runs out of bytes left the value untouched.
    std::memset(&value, 0xA5, sizeof value);
    T before;
    std::memcpy(&before, &value, sizeof value);
    m_buf.NextT(value);
    if (Unread() < sizeof(T)) {
      Check(std::memcmp(&value, &before, sizeof value) == 0);
      return;
    }
    Check(std::memcmp(&value, m_bytes.data() + m_cursor, sizeof value) == 0);
    m_cursor += sizeof(T);
  }

  void Bool() {
    bool value = true;
    m_buf.NextT(value);
    if (Unread() < 1) {
      Check(value);
      return;
    }
    // Only a stored 1 reads as true; a 2 gives false.
    Check(value == (m_bytes[m_cursor] == 1));
    ++m_cursor;
  }

  void Byte() {
    const byte value = m_buf.NextByte();
    if (Unread() < 1) {
      Check(value == 0);
      return;
    }
    Check(value == m_bytes[m_cursor]);
    ++m_cursor;
  }

  void String() {
    const std::wstring text = m_buf.NextString();
    if (Unread() < 4) {
      Check(text.empty());
      return;
    }
    uint32_t count;
    std::memcpy(&count, m_bytes.data() + m_cursor, 4);
    // Widened first, since a count of 0x80000000 doubled in 32 bits would wrap to 0 and pass. A
    // refused string leaves the cursor before its count.
    if (uint64_t{count} * 2 > Unread() - 4) {
      Check(text.empty());
      return;
    }
    const byte* units = m_bytes.data() + m_cursor + 4;
    Check(text.size() <= count);
    // Joined pairs and lone units alike give back exactly the stored units, unless the text
    // holds a NUL, where writing stops.
    if (text.find(L'\0') == std::wstring::npos) {
      CBuf again;
      again.AddString(text);
      Check(again.GetSize() == 4 + 2 * count);
      Check(std::memcmp(again.GetValue() + 4, units, 2 * count) == 0);
    }
    m_cursor += 4 + 2 * count;
  }

  void Vector(uint32_t n) {
    const std::vector<unsigned char> got = m_buf.NextVector<unsigned char>(n);
    if (n == 0 || Unread() < n) {
      Check(got.empty());
      return;
    }
    Check(got.size() == n && std::memcmp(got.data(), m_bytes.data() + m_cursor, n) == 0);
    m_cursor += n;
  }

  CBuf m_buf;
  std::vector<byte> m_bytes;
  size_t m_cursor = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Capped at the bytes present: input {200, a, b} gives two operations and an empty record.
  const size_t opCount = data[0] < size - 1 ? data[0] : size - 1;
  const uint8_t* ops = data + 1;
  Runner runner(ops + opCount, size - 1 - opCount);
  for (size_t i = 0; i < opCount; ++i) runner.Step(ops[i]);
  return 0;
}
