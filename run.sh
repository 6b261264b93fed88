#!/bin/bash
# Installs what is missing, builds, and starts one of the programs.
#   ./run.sh [vyn|nyx|zyd] [FILE...]
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
program="${1:-vyn}"
case "$program" in
  vyn|nyx|zyd) shift || true ;;
  *) program=vyn ;;
esac
install_packages
setup_locale
configure
build
if [ -x "$BUILD_DIR/bin/$program" ]; then
  exec "$BUILD_DIR/bin/$program" "$@"
fi
echo "The program '$program' is not built yet. Built so far in $BUILD_DIR/bin:"
for f in "$BUILD_DIR"/bin/*; do
  case "$(basename "$f")" in
    *_tests|*_bench) ;;
    *) echo "  $(basename "$f")" ;;
  esac
done
exit 1
