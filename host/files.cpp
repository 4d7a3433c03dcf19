/*
 * Converts between wide names and file system paths through UTF-8, loads a regular file of limited
 * size into memory, and hands out its lines with a running number. NumberedLines holds only a
 * view, so the bytes must outlive it and the lines taken from it.
 */
#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/json.h"

namespace host {

std::filesystem::path PathOf(const std::wstring& name) { return std::filesystem::path(Utf8(name)); }

std::wstring NameOf(const std::filesystem::path& path) { return Wide(path.string()); }

bool ReadSmallFile(const std::filesystem::path& file, size_t maxBytes, std::string& bytes,
                   std::string& error) {
  // Opened without blocking and checked as opened: a FIFO or a device put where a file was
  // expected is refused instead of waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "no such file";
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "no such file";
    return false;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size_t(st.st_size) > maxBytes) {
    error = "file too large";
    return false;
  }
  std::string text(size_t(st.st_size), '\0');
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read the file";
      return false;
    }
    // The file shrank after fstat; the resize below drops the unread tail.
    if (n == 0) break;
    done += size_t(n);
  }
  text.resize(done);
  bytes = std::move(text);
  return true;
}

bool NumberedLines::Next(std::string_view& line) {
  // A final '\n' opens no further line: "a\nb\n" gives a and b, then the start equals the size 4.
  if (m_start >= m_bytes.size()) return false;
  size_t end = m_bytes.find('\n', m_start);
  if (end == std::string_view::npos) end = m_bytes.size();
  line = m_bytes.substr(m_start, end - m_start);
  m_start = end + 1;
  ++m_number;
  return true;
}

bool NumberedLines::Fail(std::string& error, const std::string& why) const {
  error = "line " + std::to_string(m_number) + ": " + why;
  return false;
}

}  // namespace host
