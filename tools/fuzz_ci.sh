#!/bin/bash
# Builds the fuzz targets with clang into build-fuzz and runs each over its
# seeds and regressions plus a short bounded run with a fixed seed (the CTest
# label "fuzz"). The normal build and tests stay on g++ (./test.sh).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_packages
FUZZ_DIR="$ROOT/build-fuzz"
targets=(compound_file_fuzzer picture_fuzzer metafile_fuzzer)
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_DIR" -G Ninja -DOFFICE_FUZZ=ON -DOFFICE_BENCHMARKS=OFF \
  -DOFFICE_GUI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
build_targets=()
for target in "${targets[@]}"; do build_targets+=("$target" "${target}_replay"); done
cmake --build "$FUZZ_DIR" -j "$(nproc)" --target "${build_targets[@]}"
# Only the targets built above; the others' replays run in the normal build.
pattern="^($(IFS='|'; echo "${targets[*]}"))_(replay|run)$"
(cd "$FUZZ_DIR" && ctest -L fuzz -R "$pattern" --output-on-failure -j "$(nproc)")
