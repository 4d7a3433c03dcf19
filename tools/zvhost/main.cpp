// zvhost: runs a session script against the library and prints one JSON object per line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "script.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  // Two commands (or kinds of add) of one name would leave one of them unreachable.
  if (!zvhost::Commands().Duplicates().empty() || !zvhost::AddKinds().Duplicates().empty()) {
    for (const std::string& name : zvhost::Commands().Duplicates())
      std::cerr << "zvhost: the script command " << name << " is registered twice\n";
    for (const std::string& kind : zvhost::AddKinds().Duplicates())
      std::cerr << "zvhost: the kind of add " << kind << " is registered twice\n";
    // Stops before the command line is even read. Status 2 is also what a ScriptError in a script
    // gives, while 1 means a failed run or leftover answers and faults.
    return 2;
  }
  host::DriverOptions options;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that is the last word has no value, so it matches neither test and ends in the
    // usage text.
    if (arg == "--library" && i + 1 < argc) {
      options.library = argv[++i];
    } else if (arg == "--folder" && i + 1 < argc) {
      options.folder = argv[++i];
    } else if (scriptPath.empty() && !arg.starts_with("--")) {
      scriptPath = arg;
    } else {
      // Emptying the path, even one already read, is what makes the check after the loop print the
      // usage.
      scriptPath.clear();
      break;
    }
  }
  if (scriptPath.empty()) {
    std::cerr << "usage: zvhost [--library FILE] [--folder DIR] SCRIPT (- for standard input)\n";
    return 2;
  }
  std::error_code ec;
  const bool fromStdin = scriptPath == "-";
  // Tested before opening because on some platforms a folder opens as a stream and then yields no
  // lines, which would look like an empty script.
  if (!fromStdin && fs::is_directory(scriptPath, ec)) {
    std::cerr << "the script " << scriptPath << " is a folder\n";
    return 2;
  }
  std::ifstream file;
  if (!fromStdin) {
    file.open(scriptPath);
    if (!file) {
      std::cerr << "cannot read " << scriptPath << '\n';
      return 2;
    }
  }
  // A folder that does not exist yet is accepted; just an existing path of another sort is
  // refused.
  if (!options.folder.empty() && fs::exists(options.folder, ec) &&
      !fs::is_directory(options.folder, ec)) {
    std::cerr << "the session folder " << options.folder.string() << " is not a folder\n";
    return 2;
  }
  host::Driver driver(options);
  zvhost::Session session(driver, std::cout);
  session.scriptName = fromStdin ? "stdin" : scriptPath;
  return zvhost::RunScript(session, fromStdin ? std::cin : file, std::cerr);
}
