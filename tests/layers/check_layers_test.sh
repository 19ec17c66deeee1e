#!/usr/bin/env bash
# scripts/check-layers on the real tree (it passes) and on copies of it with one wrong
# include planted each (it fails, naming the rule), among them a wrong include in a
# header that station.h includes, which every file including station.h is charged with;
# and its figures on a tree small enough to count by hand.
#   tests/layers/check_layers_test.sh SOURCE_DIR
set -uo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
check="$root/scripts/check-layers"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}

# expect NAME STATUS PATTERNS STATUS_GOT OUTPUT_FILE: the run ended with STATUS and said
# each of PATTERNS (separated by ^).
expect() {
  local name=$1 want=$2 patterns=$3 got=$4 output=$5 pattern
  if [ "$got" != "$want" ]; then
    fail "$name: exit status $got, expected $want"
    sed 's/^/  /' "$output"
    return
  fi
  IFS='^' read -ra pattern <<<"$patterns"
  for p in "${pattern[@]}"; do
    if ! grep -qF -- "$p" "$output"; then
      fail "$name: no line with '$p'"
      sed 's/^/  /' "$output"
      return
    fi
  done
  echo "ok: $name"
}

"$check" "$root" >"$scratch/real.out" 2>&1
expect "the real tree" 0 "includes run down the layers" $? "$scratch/real.out"

# One planted include a case: the file it goes into, the include, a file it names that
# must exist (empty: none), and what the check must say (lines separated by ^).
cases=(
  "src/records/records_state.h|shell/x.h|src/shell/x.h|src/station.h -> src/records/records_state.h -> src/shell/x.h): the aggregate reaches the shell layer^ -> src/station.h -> src/records/records_state.h -> src/shell/x.h): base reaches the shell layer^ -> src/station.h -> src/records/records_state.h -> src/shell/x.h): the instrument reaches the shell layer"
  "src/stimulus/stimulus_state.h|instrument/kept_test.h||src/station.h -> src/stimulus/stimulus_state.h -> src/instrument/kept_test.h): the aggregate reaches the instrument layer"
  "src/station.h|shell/shell_state.h||src/station.h includes shell/shell_state.h: the aggregate holds the state of base and the subsystems only"
  "src/results/show_results.cpp|ui/screen.h||src/results/show_results.cpp includes ui/screen.h: not an operation this subsystem calls"
  "src/ui/help.cpp|instrument/instrument.h||a subsystem reaches the instrument layer"
  "src/records/record_files.cpp|exam/record_file.h||src/records/record_files.cpp includes exam/record_file.h: a subsystem never includes the exam layer"
  "src/exam/journal_match.h|instrument/kept_test.h||the exam reaches the instrument layer"
  "src/shell/startup.h|shell/options.h||only the entry and its options know the front ends"
  "src/base/text_screen.h|bench/bench_util.h||src never includes tools, bench or tests"
  "tools/vfrecord/commands.h|samplegen/sample_set.h||a tool reaches only src and its own folder"
)
n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file header made pattern <<<"$entry"
  n=$((n + 1))
  tree="$scratch/tree$n"
  mkdir -p "$tree"
  cp -r "$root/src" "$root/tools" "$root/bench" "$tree/"
  [ -n "$made" ] && echo "// planted" >"$tree/$made"
  printf '#include "%s"\n' "$header" >>"$tree/$file"
  "$check" "$tree" >"$scratch/case$n.out" 2>&1
  expect "$header planted in $file" 1 "$pattern" $? "$scratch/case$n.out"
done

# The figures: station.h holds a shell header that includes station.h back, and a base
# file includes station.h. One arrow runs up (station.h -> shell/s.h); station.h and
# base/b.cpp reach above their layers (two reaches); aggregate <-> shell is the one
# circle between layers and station.h <-> shell/s.h the one between files.
small="$scratch/small"
mkdir -p "$small/src/shell" "$small/src/base"
printf '#include "shell/s.h"\n' >"$small/src/station.h"
printf '#include "station.h"\n' >"$small/src/shell/s.h"
printf '#include "station.h"\n' >"$small/src/base/b.cpp"
"$check" --figures "$small" >"$scratch/small.out" 2>&1
status=$?
for line in "figures: include arrows that run up between layers: 1" \
  "figures: files that reach a layer above their own: 2 (2 such reaches)" \
  "figures: circles between layers: 1" \
  "figures: circles between files (groups that include each other): 1"; do
  expect "$line" 1 "$line" $status "$scratch/small.out"
done

if [ $failures -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "check-layers behaves"
