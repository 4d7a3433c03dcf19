// A configurations folder of its own for a fuzz target, given to the seams; removed at exit.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "../tests/unit/seams.h"

struct ConfigFolder {
  explicit ConfigFolder(const std::string& prefix) {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/" + prefix + "_XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
    seams::Get().folders[zvapi::zvConfigurations] = path.wstring();
  }
  ~ConfigFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};
