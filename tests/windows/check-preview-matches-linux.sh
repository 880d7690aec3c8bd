#!/usr/bin/env bash
# The Windows batch command against the Linux one on the same pages: the golden pages, the
# samples, and every 16th page of the fuzz corpora of the conversion and the pictograms, with
# and without pictograms. The output must be the same bytes, and so must the exit status of a
# refused input.   check-preview-matches-linux.sh WINDOWS-TOOL LINUX-TOOL SOURCE-DIR
set -u
windows=$1 linux=$2 source=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0 compared=0

pages=("$source"/tests/data/preview/*.jsp "$source"/docs/sample/*.jsp)
for corpus in convert pictograms; do
  mapfile -t corpus_pages < <(find "$source/tests/fuzz/corpus/$corpus" -type f | sort | awk 'NR % 16 == 1')
  pages+=("${corpus_pages[@]}")
done
# Refused inputs: too long a page, a missing one.
head -c 1048576 /dev/zero | tr '\0' 'a' >"$scratch/large.jsp"
pages+=("$scratch/large.jsp" "$scratch/missing.jsp")

for page in "${pages[@]}"; do
  for args in "" --no-pictograms; do
    "$windows" $args "$page" >"$scratch/windows" 2>"$scratch/windows-errors"
    windows_status=$?
    "$linux" $args "$page" >"$scratch/linux" 2>/dev/null
    linux_status=$?
    compared=$((compared + 1))
    if ((windows_status != linux_status)) || ! cmp -s "$scratch/windows" "$scratch/linux"; then
      echo "DIFFERENT: $page $args (exit status $windows_status on Windows, $linux_status on Linux)"
      cmp "$scratch/windows" "$scratch/linux" | head -n 1
      # What the Windows program (or wine) said, for a difference seen once.
      head -n 5 "$scratch/windows-errors"
      failures=$((failures + 1))
    fi
  done
done
((failures == 0)) || { echo "$failures of $compared outputs differ"; exit 1; }
echo "all $compared outputs are the same bytes as the Linux build's"
