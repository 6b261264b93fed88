#!/bin/sh
# Checks every module in the output folder: it carries RUNPATH $ORIGIN and
# exports only plain (extern "C") names, never a C++ symbol, except the
# helpers in namespace platform that the platform modules share.
set -eu
bin="${1:?usage: check_exports.sh BIN_DIR}"
status=0
found=0
for lib in "$bin"/lib*.so; do
  [ -e "$lib" ] || continue
  found=$((found + 1))
  if ! readelf -d "$lib" | grep -q 'RUNPATH.*\[\$ORIGIN\]'; then
    echo "FAIL: $lib has no RUNPATH \$ORIGIN"
    status=1
  fi
  cxx=$(nm -D --defined-only "$lib" | awk '$3 ~ /^_Z/ {print $3}' | c++filt | grep -v '^platform::' | head -5 || true)
  if [ -n "$cxx" ]; then
    echo "FAIL: $lib exports C++ symbols:"
    echo "$cxx"
    status=1
  fi
done
if [ "$found" -eq 0 ]; then
  echo "FAIL: no modules in $bin"
  exit 1
fi
echo "checked $found modules"
exit $status
