#!/usr/bin/env bash
# Installs a build into a temporary folder as a package would, moves the
# installation so that nothing is found by the prefix it was installed for,
# and checks that it is whole: both programs, a valid menu entry, the icon, the
# help page with every picture it shows, the results, and a sample data
# directory built by the installed builder in an empty folder, from the
# installed results, in which the installed program starts; then that the
# builder keeps a sample the user changed aside.
#   install_test.sh <build folder> <source folder>
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

cmake --build "$build" --target quorlin make_sample_data >/dev/null
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
root=$work/moved

for program in quorlin make_sample_data; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not installed"
done

entry=$root/share/applications/quorlin.desktop
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx 'Icon=quorlin' "$entry" || fail "the menu entry names no icon quorlin"
grep -q 'exec quorlin"$' "$entry" || fail "the menu entry does not start quorlin"
icons=$root/share/icons/hicolor
grep -q '<svg' "$icons/scalable/apps/quorlin.svg" || fail "no scalable icon"
# A PNG's signature, then its header's width and height: 256 by 256.
[ "$(od -An -tx1 -N24 "$icons/256x256/apps/quorlin.png" | tr -d ' \n')" = \
  89504e470d0a1a0a0000000d4948445200000100"00000100" ] || fail "no 256 by 256 PNG icon"

help=$root/share/quorlin/help
cmp "$source/resources/quorlin.html" "$help/quorlin.html" || fail "the help page is not installed"
while read -r picture; do
  cmp "$source/docs/${picture#pictures/}" "$help/$picture" || fail "the help page's $picture is not installed"
done < <(grep -o 'pictures/[A-Za-z0-9_.-]*\.png' "$source/resources/quorlin.html" | sort -u)

results=$root/share/quorlin/results
diff -r "$source/data/results" "$results" >/dev/null || fail "the results are not installed whole"
"$root/bin/make_sample_data" --help | grep -qF "here $results" || fail "--help does not name the installed results"

# In an empty folder, by the builder's default arguments.
mkdir "$work/empty"
cd "$work/empty"
built=$("$root/bin/make_sample_data")
[ "$built" = "55 competition files written to sample-data from the results in $results" ] ||
  fail "the sample was not built from the installed results: $built"
[ -f sample-data/Sample.manifest ] || fail "the sample has no record"
printf 'http://127.0.0.1:9\n' >sample-data/Server.cfg
(cd sample-data && "$root/bin/quorlin" --quit-after-start-up 2>/dev/null) || fail "the installed program did not start"

# A season the user changed: kept aside, and a new sample built.
season="sample-data/England/England Premier League 2018-2019.qr"
printf 'changed' >>"$season"
built=$("$root/bin/make_sample_data")
case "$built" in
  "Kept sample-data as sample-data.kept-"*": it holds changes of yours (England/England Premier League 2018-2019.qr)."*) ;;
  *) fail "the changed sample was not kept aside: $built" ;;
esac
kept=(sample-data.kept-*)
if [ ${#kept[@]} -ne 1 ] || [ "$(tail -c 7 "${kept[0]}/${season#sample-data/}")" != changed ]; then
  fail "the kept folder does not hold the user's change"
fi
if [ ! -f sample-data/Sample.manifest ] || [ "$(tail -c 7 "$season")" = changed ]; then
  fail "no new sample beside the kept one"
fi
echo "the installation is whole"
