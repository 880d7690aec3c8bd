#!/usr/bin/env bash
# velmora-preview's site commands on the fixture site tests/data/site/source: the check of a
# whole site prints exactly the expected lines; the export gives the expected tree and files,
# never writes to its source, refuses a target that is not empty, and skips bad input (a page
# over the limit, an unreadable file, a link out of the site, a name in neither Shift-JIS nor
# UTF-8, a pipe) with a report, leaving no part of a file behind.
set -u
tool=$(readlink -f "$1")
data=$(readlink -f "$2")
pictures=$(dirname "$tool")/img
scratch=$(mktemp -d)
trap 'chmod -R u+rwx "$scratch"; rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect NAME STATUS COMMAND...: runs COMMAND in $scratch, output in $scratch/stdout and stderr.
expect() {
  local name=$1 wanted=$2
  shift 2
  (cd "$scratch" && timeout 60 "$@" >"$scratch/stdout" 2>"$scratch/stderr")
  local status=$?
  ((status == wanted)) || fail "$name: exit status $status, expected $wanted: $(head -3 "$scratch/stderr")"
}

same_file() {  # NAME EXPECTED ACTUAL
  cmp -s "$2" "$3" || fail "$1: $3 differs from $2: $(diff "$2" "$3" | head -5)"
}

cp -r "$data/source" "$scratch/source"
# What the source holds, to see that nothing wrote to it.
fingerprint() { (cd "$scratch/source" && find . -printf '%p %s %T@ %m\n' | LC_ALL=C sort && find . -type f -exec sha256sum {} + | LC_ALL=C sort); }
before=$(fingerprint)

# The check of the whole site against D501i: its pages' findings and the site's own.
expect check_site 1 "$tool" --check -r --handset D501i source
same_file check_site "$data/expected/check-d501i.txt" "$scratch/stdout"
[[ ! -s $scratch/err ]] || fail "check_site wrote to standard error: $(cat "$scratch/stderr")"
expect check_unknown_handset 2 "$tool" --check -r --handset X999i source
expect check_missing_folder 2 "$tool" --check -r no-such-folder

# The export: the tree, the pages as expected, the pictures as the program has them.
expect export 0 "$tool" --export source out
(cd "$scratch/out" && find . -type f | LC_ALL=C sort) >"$scratch/files"
same_file export_tree "$data/expected/files.txt" "$scratch/files"
for page in index.html menu.html about.html; do same_file "export_$page" "$data/expected/$page" "$scratch/out/$page"; done
for picture in 1.gif 197.gif LICENSE-twemoji.txt; do same_file "export_$picture" "$pictures/$picture" "$scratch/out/img/$picture"; done
same_file export_copies_files "$scratch/source/img/logo.gif" "$scratch/out/img/logo.gif"
sed -n '6,$p' "$scratch/out/export-report.txt" >"$scratch/report"
same_file export_report "$data/expected/export-report-tail.txt" "$scratch/report"
grep -q '^6 pages, 8 pictograms converted, 105 JSP parts removed, 9 links rewritten, 4 findings, 0 skipped' "$scratch/stderr" ||
  fail "export summary: $(cat "$scratch/stderr")"

expect export_emoji 0 "$tool" --export --emoji source out-emoji
same_file export_emoji_index "$data/expected/index-emoji.html" "$scratch/out-emoji/index.html"
same_file export_emoji_menu "$data/expected/menu-emoji.html" "$scratch/out-emoji/menu.html"

# A target that is not empty is refused, and left as it was.
mkdir "$scratch/full" && echo keep >"$scratch/full/keep.txt"
expect export_into_a_full_folder 2 "$tool" --export source full
[[ $(ls -A "$scratch/full") == keep.txt ]] || fail "export_into_a_full_folder wrote: $(ls -A "$scratch/full")"
[[ $(wc -l <"$scratch/stderr") -eq 1 ]] || fail "export_into_a_full_folder: $(cat "$scratch/stderr")"
expect export_into_its_source 2 "$tool" --export source source/out
expect export_onto_a_file 2 "$tool" --export source full/keep.txt
[[ "$(fingerprint)" == "$before" ]] || fail "the source changed"

# Bad input: each is skipped and reported; the rest is exported; no part of a file is left.
cp -r "$data/source" "$scratch/bad"
head -c 1048576 /dev/zero >"$scratch/bad/huge.jsp"
ln -s /etc/hostname "$scratch/bad/outside.txt"
ln -s .. "$scratch/bad/sub/up"
printf 'x' >"$scratch/bad/"$'\xff\xfe'".jsp"
printf '<html>\x8a\xbf\x8e\x9a</html>' >"$scratch/bad/"$'\x8a\xbf\x8e\x9a'".jsp"  # 漢字.jsp in Shift-JIS
# Names that one name in the export stands for: the first keeps it, the other is named (these
# once replaced one another unsaid).
printf '<html>UTF-8</html>' >"$scratch/bad/漢字.jsp"
printf '<html>upper</html>' >"$scratch/bad/about.JSP"
# "ﾃｽ" in Shift-JIS, which UTF-8 reads as "ý": in a site named in Shift-JIS, a Shift-JIS name.
printf '<html>test</html>' >"$scratch/bad/"$'\xc3\xbd'".jsp"
mkfifo "$scratch/bad/pipe.jsp"
unreadable=0
if ((EUID != 0)); then  # root reads any file
  printf 'x' >"$scratch/bad/locked.jsp" && chmod 000 "$scratch/bad/locked.jsp" && unreadable=1
fi
expect export_bad_input 1 "$tool" --export bad bad-out
for name in huge.jsp outside.txt sub/up '\xFF\xFE.jsp' pipe.jsp about.jsp 漢字.jsp; do
  grep -qF "skipped bad/$name: " "$scratch/stderr" || fail "export_bad_input does not name $name: $(cat "$scratch/stderr")"
  grep -qF "$name: " "$scratch/bad-out/export-report.txt" || fail "the report does not name $name"
done
((unreadable == 0)) || grep -qF "skipped bad/locked.jsp: " "$scratch/stderr" || fail "export_bad_input does not name locked.jsp"
[[ ! -e $scratch/bad-out/huge.html && ! -e $scratch/bad-out/outside.txt && ! -e $scratch/bad-out/pipe.html ]] ||
  fail "export_bad_input wrote a skipped file"
[[ -f $scratch/bad-out/漢字.html && -f $scratch/bad-out/ﾃｽ.html && -f $scratch/bad-out/index.html ]] ||
  fail "export_bad_input left out good pages: $(ls "$scratch/bad-out")"
grep -q '漢字' "$scratch/bad-out/漢字.html" && grep -q upper "$scratch/bad-out/about.html" ||
  fail "export_bad_input: a page of a name another takes was written over the first"
[[ -z $(find "$scratch/bad-out" -name '.*' -type f) ]] || fail "temporary files left: $(find "$scratch/bad-out" -name '.*')"

expect help 0 "$tool" --help
grep -q -- '--check -r' "$scratch/stdout" && grep -q -- '--export' "$scratch/stdout" || fail "--help: $(cat "$scratch/stdout")"

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "site command checks passed"
