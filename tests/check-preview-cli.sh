#!/usr/bin/env bash
# velmora-preview's command line: standard input, text-mode output, and its failures (one line
# on standard error, exit status 2, nothing on standard output), bad input among them: more than
# the editor's limit, endless streams, pipes named as FILE, control characters in names.
set -u
tool=$(readlink -f "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_failure NAME ARGS...: the command fails as a bad command line or input must. Standard
# input is $stdin (/dev/null unless set). A run that does not end within 10 seconds hangs.
stdin=/dev/null
expect_failure() {
  local name=$1
  shift
  timeout 10 "$tool" "$@" <"$stdin" >"$scratch/out" 2>"$scratch/err"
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

# Input beyond the editor's limit of 1,048,575 bytes, from a file or a stream; reading stops at
# the limit, so an endless stream ends at once.
head -c 1048576 /dev/zero >"$scratch/large.jsp"
expect_failure file_over_the_limit "$scratch/large.jsp"
stdin=$scratch/large.jsp expect_failure stdin_over_the_limit -
stdin=/dev/zero expect_failure endless_stdin -
if [[ $(grep -c "larger than 1048575 bytes" "$scratch/err") -ne 1 ]]; then fail "endless_stdin: $(cat "$scratch/err")"; fi
head -c 1048575 /dev/zero | "$tool" - | cmp -s - <(head -c 1048575 /dev/zero) || fail "a page at the limit"

# Only "-" reads a stream: a named pipe or a device named as FILE is refused, without waiting.
mkfifo "$scratch/pipe"
expect_failure named_pipe "$scratch/pipe"
expect_failure device /dev/zero

# Control characters in a name are escaped: the message stays one line.
expect_failure name_with_line_break "$scratch/two"$'\n'"lines"$'\e'"[31m.jsp"
grep -qF 'two\x0Alines\x1B[31m.jsp' "$scratch/err" || fail "name_with_line_break: $(cat "$scratch/err")"
expect_failure option_with_line_break $'--x\ny'

# "--" ends the options: what follows is a FILE, even when it starts with "-".
printf '<%%= 1 %%>' >"$scratch/-page.jsp"
(cd "$scratch" && "$tool" --no-pictograms -- -page.jsp) >"$scratch/out" 2>/dev/null || fail "-- before -page.jsp failed"
cmp -s "$scratch/out" <(printf ' 1 ') || fail "-- before -page.jsp: wrong output"
expect_failure option_after_double_dash -- --no-pictograms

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
