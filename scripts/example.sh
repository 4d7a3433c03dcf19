#!/usr/bin/env bash
# Builds the library and the command-line host, then runs the example session.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build zellib zvhost
mkdir -p out
./build/tools/zvhost/zvhost examples/session.zv
