#!/usr/bin/env bash
# Fails when a source file includes a folder that is not below its own, so
# that the folders stay layers and nothing goes in a circle. The order is
# written once, here, from the top down; folders on one line are siblings
# and include neither each other nor anything above them.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(
  "monitor"
  "monitor/driver"
  "monitor/watch"
  "monitor/split"
  "monitor/explain"
  "monitor/screen monitor/report monitor/export"
  "monitor/accounting"
  "monitor/tariff monitor/discovery"
  "monitor/config divider"
  "feelog"
  "common"
  "platform"
)

declare -A level
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do level[$folder]=$(( ${#layers[@]} - i )); done
done

status=0
while IFS= read -r file; do
  own=$(dirname "$file")
  [ -n "${level[$own]:-}" ] || continue
  while IFS= read -r included; do
    target=$(dirname "$included")
    [ "$target" = "$own" ] && continue
    # Tests may use what the tests share.
    if [[ "$target" == tests* ]]; then
      [[ "$file" == *_test.cc || "$file" == *_test_support.h ]] && continue
    fi
    if [ -z "${level[$target]:-}" ] || [ "${level[$target]}" -ge "${level[$own]}" ]; then
      echo "$file includes $included, which is not below $own" >&2
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files '*.h' '*.cc' 2>/dev/null || find . -name '*.h' -o -name '*.cc')

[ $status -eq 0 ] && echo "includes: every folder includes only folders below it"
exit $status
