#!/usr/bin/env bash
# velmora-preview --check and --handsets: the small pages of tests/data/check/cases.txt, each
# with exactly its expected lines and exit status; the budget at D501i's limit and one byte past
# it; several files in one run; and the failures (a file that cannot be read, an unknown handset).
set -u
tool=$(readlink -f "$1")
data=$(readlink -f "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect NAME STATUS EXPECTED-OUTPUT-FILE ARGS...: run in the data folder, nothing on standard error.
expect() {
  local name=$1 status=$2 expected=$3
  shift 3
  (cd "$data" && "$tool" "$@") >"$scratch/out" 2>"$scratch/err"
  local got=$?
  ((got == status)) || fail "$name: exit status $got, expected $status"
  cmp -s "$scratch/out" "$expected" || fail "$name: printed $(cat "$scratch/out"), expected $(cat "$expected")"
  [[ ! -s $scratch/err ]] || fail "$name: wrote to standard error: $(cat "$scratch/err")"
}

: >"$scratch/nothing"
while read -r page handset status; do
  [[ -z $page || $page == \#* ]] && continue
  expected=$data/${page%.jsp}.expected
  [[ -f $expected ]] || expected=$scratch/nothing
  expect "$page" "$status" "$expected" --check --handset "$handset" "$page"
done <"$data/cases.txt"

# The default handset is SH505i; several files are checked in the order given.
cat "$data/table.expected" "$data/missing-link.expected" >"$scratch/both"
expect two_files 1 "$scratch/both" --check table.jsp clean.jsp missing-link.jsp

# D501i takes 5 KB: 5,120 bytes pass, 5,121 do not, found where the handset cut the page.
head -c 5120 /dev/zero | tr '\0' 'a' >"$scratch/at-limit.jsp"
printf 'b' | cat "$scratch/at-limit.jsp" - >"$scratch/over-limit.jsp"
expect at_limit 0 "$scratch/nothing" --check --handset D501i "$scratch/at-limit.jsp"
printf '%s:1:5121: ﾍﾟｰｼﾞが上限を超えています (5.1 / 5 KB): ここから先は D501i では表示されません\n' \
  "$scratch/over-limit.jsp" >"$scratch/over-expected"
expect over_limit 1 "$scratch/over-expected" --check --handset D501i "$scratch/over-limit.jsp"

# Standard input: a page with no folder, so no link is followed.
printf '<a href="no-such-page.jsp">x</a><table>' | "$tool" --check - >"$scratch/out" 2>"$scratch/err"
status=$?
((status == 1)) && [[ $(cat "$scratch/out") == "-:1:33: <table> は SH505i (iﾓｰﾄﾞ HTML 5.0) では使えません" ]] ||
  fail "stdin: status $status, printed $(cat "$scratch/out")"

expect handsets 0 "$data/handsets.expected" --handsets

# Failures: status 2 and a line on standard error; the readable files are checked all the same.
(cd "$data" && "$tool" --check no-such-file.jsp table.jsp) >"$scratch/out" 2>"$scratch/err"
status=$?
((status == 2)) || fail "unreadable file: exit status $status"
cmp -s "$scratch/out" "$data/table.expected" || fail "unreadable file: the other file was not checked"
[[ $(wc -l <"$scratch/err") -eq 1 ]] || fail "unreadable file: $(cat "$scratch/err")"
for arguments in "--check --handset X501i clean.jsp" "--check" "--check --handset" "--check --bogus clean.jsp"; do
  # shellcheck disable=SC2086
  (cd "$data" && "$tool" $arguments) >"$scratch/out" 2>"$scratch/err"
  status=$?
  ((status == 2)) && [[ ! -s $scratch/out && $(wc -l <"$scratch/err") -eq 1 ]] ||
    fail "'$arguments': status $status, printed $(cat "$scratch/out") $(cat "$scratch/err")"
done

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "page check command passed"
