#!/usr/bin/env bash
# Runs velmora-preview on every NAME.jsp in a folder and compares its output, byte for byte,
# with NAME.expected.html (with pictograms) and, where present, NAME.nopict.expected.html.
set -u
tool=$1
dir=$2
failures=0
for page in "$dir"/*.jsp; do
  base=${page%.jsp}
  for mode in "" nopict; do
    if [[ -z $mode ]]; then expected=$base.expected.html; args=(); else expected=$base.nopict.expected.html; args=(--no-pictograms); fi
    [[ -f $expected ]] || continue
    if ! cmp -s <("$tool" "${args[@]}" "$page") "$expected"; then
      echo "MISMATCH: $(basename "$page") ${args[*]}"
      cmp <("$tool" "${args[@]}" "$page") "$expected" | head -n 1
      failures=$((failures + 1))
    fi
  done
done
((failures == 0)) || { echo "$failures golden file(s) differ"; exit 1; }
echo "all golden files match"
