#!/bin/bash
# Installs what is missing, builds everything and runs every test through CTest.
#   ./test.sh              all tests
#   ./test.sh -R pattern   only the tests whose names match
# SANITIZE=1 builds into build-asan with AddressSanitizer and UBSan.
set -euo pipefail
start=$(date +%s)
source "$(dirname "$0")/tools/setup.sh"
install_packages
setup_locale
options=()
if [ "${SANITIZE:-0}" = 1 ]; then
  BUILD_DIR="$ROOT/build-asan"
  options+=(-DOFFICE_SANITIZE=ON -DOFFICE_BENCHMARKS=OFF)
fi
configure "${options[@]}"
build
status=0
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" "$@") || status=$?
echo "Elapsed: $(( $(date +%s) - start )) s"
exit $status
