// Runs the command-line host on a script and collects what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Runs a shell command that starts zvhost: what it prints, the standard error it wrote to
// errFile, its exit status.
inline ZvhostResult RunZvhostCommand(const std::string& command, const std::string& errFile) {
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
  return result;
}

inline ZvhostResult RunZvhost(const std::string& script, const std::string& extraArgs = "") {
  namespace fs = std::filesystem;
  char dir[] = "/tmp/zvhost-test-XXXXXX";
  if (!::mkdtemp(dir)) return {};
  const fs::path scriptFile = fs::path(dir) / "script.zv";
  const fs::path errFile = fs::path(dir) / "stderr.txt";
  std::ofstream(scriptFile) << script;
  const std::string command = std::string(ZVHOST_EXE) + " " + extraArgs + " " +
                              scriptFile.string() + " 2>" + errFile.string();
  ZvhostResult result = RunZvhostCommand(command, errFile.string());
  fs::remove_all(dir);
  return result;
}

// A script and the lines it must print, with status 0.
struct ZvhostCase {
  std::string script;
  std::vector<std::string> expected;
};

// A script with a malformed line: the error it must report (status 2) and what it printed before.
struct ZvhostBadCase {
  std::string script;
  std::string error;
  std::vector<std::string> printed;
};

inline void ExpectPrinted(const ZvhostCase& c, const std::string& extraArgs = "") {
  SCOPED_TRACE(c.script);
  const ZvhostResult r = RunZvhost(c.script, extraArgs);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.lines, c.expected);
}

// Whether the report names an error: "line N: MESSAGE" is the report of line N (after the
// script's name) whose text holds MESSAGE, whatever command and usage it names around it; any
// other error is a part of the report as written.
inline bool ReportSays(const std::string& err, const std::string& error) {
  const size_t colon = error.find(':');
  if (error.rfind("line ", 0) != 0 || colon == std::string::npos)
    return err.find(error) != std::string::npos;
  const std::string at = ":" + error.substr(5, colon - 5) + ": ";
  const std::string message = error.substr(std::min(error.size(), colon + 2));
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    const size_t place = line.find(at);
    if (place != std::string::npos && line.find(message, place + at.size()) != std::string::npos)
      return true;
  }
  return false;
}

inline void ExpectRefused(const ZvhostBadCase& c, const std::string& extraArgs = "") {
  SCOPED_TRACE(c.script);
  const ZvhostResult r = RunZvhost(c.script, extraArgs);
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(ReportSays(r.err, c.error)) << r.err;
  EXPECT_EQ(r.lines, c.printed);
}

// The field of a printed JSON line, as printed ("" when absent).
inline std::string JsonField(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  if (at == std::string::npos) return "";
  size_t end = at + key.size();
  int depth = 0;
  for (; end < line.size(); ++end) {
    const char c = line[end];
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0) break;
  }
  return line.substr(at + key.size(), end - at - key.size());
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the stored script DIR/NAME.zv and writes its picture: what it prints must be NAME.out and
// the picture NAME.svg.
inline void ExpectStoredOutput(const std::string& dir, const std::string& name) {
  char out[] = "/tmp/zvhost-stored-XXXXXX";
  ASSERT_TRUE(::mkdtemp(out));
  const std::string svg = std::string(out) + "/" + name + ".svg";
  const ZvhostResult result =
      RunZvhost(ReadWholeFile(dir + name + ".zv") + "svg \"" + svg + "\"\n");
  ASSERT_EQ(result.status, 0) << result.err;
  std::string printed;
  for (const std::string& line : result.lines) printed += line + "\n";
  EXPECT_EQ(printed, ReadWholeFile(dir + name + ".out"));
  EXPECT_EQ(ReadWholeFile(svg), ReadWholeFile(dir + name + ".svg"));
  std::filesystem::remove_all(out);
}
