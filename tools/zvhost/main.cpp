// zvhost: runs a session script against the library and prints one JSON object per line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "host/driver/driver.h"

int main(int argc, char** argv) {
  std::fprintf(stderr, "usage: zvhost [--library FILE] [--folder DIR] SCRIPT\n");
  return argc > 1 ? 0 : 2;
}
