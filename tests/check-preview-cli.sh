#!/usr/bin/env bash
# velmora-preview's command line: standard input, text-mode output, and its failures (one line
# on standard error, exit status 2, nothing on standard output).
set -u
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_failure NAME ARGS...: the command fails as a bad command line or input must.
expect_failure() {
  local name=$1
  shift
  "$tool" "$@" </dev/null >"$scratch/out" 2>"$scratch/err"
  local status=$?
  ((status == 2)) || fail "$name: exit status $status, expected 2"
  [[ ! -s $scratch/out ]] || fail "$name: wrote to standard output"
  [[ $(wc -l <"$scratch/err") -eq 1 && $(tr -d '\n' <"$scratch/err" | wc -c) -gt 0 ]] ||
    fail "$name: expected one line on standard error, got: $(cat "$scratch/err")"
}

expect_failure missing_file "$scratch/no-such-page.jsp"
mkdir "$scratch/folder"
expect_failure folder_as_file "$scratch/folder"
if ((EUID != 0)); then  # root reads any file
  printf 'x' >"$scratch/locked.jsp"
  chmod 000 "$scratch/locked.jsp"
  expect_failure unreadable_file "$scratch/locked.jsp"
fi
expect_failure unknown_option --bogus "$scratch/no-such-page.jsp"
expect_failure unknown_option_alone -x
expect_failure no_file
expect_failure no_file_with_option --no-pictograms
expect_failure two_files a.jsp b.jsp

# "-" reads the page from standard input; every line feed comes out as CR LF.
printf 'a<%%= x %%>b\n<%% y %%>c\r\n' | "$tool" - >"$scratch/out" 2>"$scratch/err"
status=$?
((status == 0)) || fail "stdin: exit status $status"
[[ ! -s $scratch/err ]] || fail "stdin: wrote to standard error"
cmp -s "$scratch/out" <(printf 'a x b\r\nc\r\r\n') || fail "stdin: wrong output: $(od -c "$scratch/out")"

printf '<%%= 1 %%>' | "$tool" --no-pictograms - >"$scratch/out" 2>/dev/null || fail "stdin with --no-pictograms failed"
cmp -s "$scratch/out" <(printf ' 1 ') || fail "stdin with --no-pictograms: wrong output"

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "command line checks passed"
