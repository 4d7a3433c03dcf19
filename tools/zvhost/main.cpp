// zvhost: runs a session script against the library and prints one JSON object per line.
#include <fstream>
#include <iostream>
#include <string>

#include "script.h"

int main(int argc, char** argv) {
  host::DriverOptions options;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--library" && i + 1 < argc) {
      options.library = argv[++i];
    } else if (arg == "--folder" && i + 1 < argc) {
      options.folder = argv[++i];
    } else if (scriptPath.empty() && !arg.starts_with("--")) {
      scriptPath = arg;
    } else {
      scriptPath.clear();
      break;
    }
  }
  if (scriptPath.empty()) {
    std::cerr << "usage: zvhost [--library FILE] [--folder DIR] SCRIPT\n";
    return 2;
  }
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "cannot read " << scriptPath << '\n';
    return 2;
  }
  host::Driver driver(options);
  zvhost::Session session(driver, std::cout);
  return zvhost::RunScript(session, script, std::cerr);
}
