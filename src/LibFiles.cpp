#include "LibFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace zl {

bool WideToUtf8(const std::wstring& text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (wchar_t wc : text) {
    const uint32_t c = uint32_t(wc);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return true;
}

std::wstring Utf8ToWide(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t b = uint8_t(bytes[i]);
    // The length of the sequence a lead byte opens and the least code point it may carry, so
    // that overlong forms and surrogates are refused as well.
    size_t length = 0;
    uint32_t c = 0;
    uint32_t least = 0;
    if (b < 0x80) {
      length = 1, c = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4, c = b & 0x07, least = 0x10000;
    }
    bool ok = length != 0 && i + length <= bytes.size();
    for (size_t k = 1; ok && k < length; ++k) {
      const uint8_t next = uint8_t(bytes[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (next & 0x3F);
    }
    if (ok && (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (ok) {
      out += wchar_t(c);
      i += length;
    } else {
      out += wchar_t(0xFFFD);
      ++i;
    }
  }
  return out;
}

std::filesystem::path HostPath(const std::wstring& name) {
  std::string bytes;
  if (!WideToUtf8(name, bytes) || bytes.find('\0') != std::string::npos) return {};
  return std::filesystem::path(bytes);
}

std::wstring HostName(const std::filesystem::path& path) { return Utf8ToWide(path.native()); }

int OpenRegularFile(const std::filesystem::path& path, uint64_t* size) {
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  if (size) *size = static_cast<uint64_t>(st.st_size);
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

namespace {

// Where the bytes finally go: a link is followed to the file it names.
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) return resolved;
  }
  return path;
}

// Whether the existing target may be replaced: only a regular file that the user may write.
// Renaming over anything else would replace a file the user may not change, or take the place of
// a pipe, a device or a folder. exists is false for a target that is not there yet.
bool ReplaceableTarget(const std::filesystem::path& target, bool& exists, struct stat& existing) {
  exists = false;
  if (::stat(target.c_str(), &existing) != 0) return errno == ENOENT;
  exists = true;
  if (!S_ISREG(existing.st_mode)) return false;
  // Opening it for writing asks the file system itself (modes, access lists, read-only mounts,
  // immutable files); nothing is truncated or written.
  const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (probe < 0) return false;
  struct stat opened {};
  const bool same = ::fstat(probe, &opened) == 0 && S_ISREG(opened.st_mode) &&
                    opened.st_dev == existing.st_dev && opened.st_ino == existing.st_ino;
  ::close(probe);
  return same;
}

}  // namespace

WriteFault ReplaceFileWith(const std::filesystem::path& path,
                           const std::function<bool(int fd)>& write) {
  // A NUL would cut the name short and write another file.
  if (path.empty() || path.native().find('\0') != std::string::npos) return WriteFault::open;
  const std::filesystem::path target = FinalTarget(path);
  if (!target.has_filename()) return WriteFault::open;
  bool exists = false;
  struct stat existing {};
  if (!ReplaceableTarget(target, exists, existing)) return WriteFault::refused;

  // A name of our own beside the target: the rename then never crosses file systems. A
  // replacement stays private until it has the old file's mode.
  const std::filesystem::path folder = target.parent_path();
  const std::string stem = "." + target.filename().string() + ".part";
  int fd = -1;
  std::filesystem::path temporary;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder / (stem + std::to_string(::getpid()) + "-" + std::to_string(attempt));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return WriteFault::open;

  WriteFault fault = WriteFault::none;
  try {
    if (!write(fd)) fault = WriteFault::write;
  } catch (...) {
    // Whatever stopped the making of the bytes leaves neither the descriptor nor the file.
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (fault == WriteFault::none && exists) {
    // The old owner and group where the process may give them (the group alone where only that
    // is allowed), then the mode: a change of owner clears the set-id bits.
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
      (void)::fchown(fd, uid_t(-1), existing.st_gid);
    ::fchmod(fd, existing.st_mode & 07777);
  }
  // On the disk before the rename: a full disk or a crash then never leaves a short file under
  // the target's name.
  if (fault == WriteFault::none && ::fsync(fd) != 0) fault = WriteFault::write;
  if (::close(fd) != 0 && fault == WriteFault::none) fault = WriteFault::close;
  if (fault == WriteFault::none && ::rename(temporary.c_str(), target.c_str()) != 0)
    fault = WriteFault::rename;
  if (fault != WriteFault::none) ::unlink(temporary.c_str());
  return fault;
}

WriteFault ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
  return ReplaceFileWith(target, [&](int fd) { return WriteAll(fd, bytes); });
}

}  // namespace zl
