// Runs the command-line host on a script and collects what it printed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ZvhostResult {
  std::vector<std::string> lines;
  std::string err;
  int status = -1;
};

inline ZvhostResult RunZvhost(const std::string& script, const std::string& extraArgs = "") {
  namespace fs = std::filesystem;
  char dir[] = "/tmp/zvhost-test-XXXXXX";
  if (!::mkdtemp(dir)) return {};
  const fs::path scriptFile = fs::path(dir) / "script.zv";
  const fs::path errFile = fs::path(dir) / "stderr.txt";
  std::ofstream(scriptFile) << script;
  const std::string command = std::string(ZVHOST_EXE) + " " + extraArgs + " " +
                              scriptFile.string() + " 2>" + errFile.string();
  ZvhostResult result;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
  }
  std::ifstream errIn(errFile);
  result.err.assign(std::istreambuf_iterator<char>(errIn), {});
  fs::remove_all(dir);
  return result;
}
