#!/bin/sh
# Compares the names a module exports with the expected list.
set -eu
lib="${1:?usage: check_exported_names.sh LIBRARY NAMES_FILE}"
expected="${2:?usage: check_exported_names.sh LIBRARY NAMES_FILE}"
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort)
wanted=$(grep -v '^#' "$expected" | sed '/^$/d' | sort)
if [ "$actual" != "$wanted" ]; then
  echo "exported names differ (< exported, > expected):"
  printf '%s\n' "$actual" >/tmp/exported.$$
  printf '%s\n' "$wanted" >/tmp/wanted.$$
  diff /tmp/exported.$$ /tmp/wanted.$$ || true
  rm -f /tmp/exported.$$ /tmp/wanted.$$
  exit 1
fi
echo "$(printf '%s\n' "$actual" | wc -l) names as expected"
