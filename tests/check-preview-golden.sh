#!/usr/bin/env bash
# Runs velmora-preview on every NAME.jsp in a folder and compares its output, byte for byte, with
# NAME.expected.html (with pictograms) and, without pictograms, with NAME.nopict.expected.html,
# or with NAME.expected.html again where the page holds no pictogram and so has no file of its own.
set -u
tool=$1
dir=$2
failures=0
for page in "$dir"/*.jsp; do
  base=${page%.jsp}
  for mode in "" nopict; do
    expected=$base.expected.html args=()
    if [[ -n $mode ]]; then
      args=(--no-pictograms)
      [[ -f $base.nopict.expected.html ]] && expected=$base.nopict.expected.html
    fi
    if ! cmp -s <("$tool" "${args[@]}" "$page") "$expected"; then
      echo "MISMATCH: $(basename "$page") ${args[*]}"
      cmp <("$tool" "${args[@]}" "$page") "$expected" | head -n 1
      failures=$((failures + 1))
    fi
  done
done
((failures == 0)) || { echo "$failures golden file(s) differ"; exit 1; }
echo "all golden files match"
