#!/usr/bin/env bash
# scripts/test runs every step to the end, whatever fails on the way, and names each failed step
# at the end with a status of 1. Run here on a copy of it whose tools are stand-ins that note
# that they ran and fail as told.
set -uo pipefail
SOURCE_DIR=$(cd "$2" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/quorvanel-steps-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A tree with the real scripts/test and scripts/steps.sh, and stand-ins for everything they run.
# A stand-in notes its name and arguments in ran, and fails with status 5 when they match FAILING.
make_tree() {
  local tree=$WORK/$1 tool
  mkdir -p "$tree/scripts" "$tree/bin"
  cp "$SOURCE_DIR/scripts/test" "$SOURCE_DIR/scripts/steps.sh" "$tree/scripts/"
  for tool in scripts/setup scripts/web scripts/windows scripts/arm64 scripts/fuzz bin/cmake bin/ctest; do
    cat >"$tree/$tool" <<STANDIN
#!/usr/bin/env bash
said="\$(basename "\$0")\${*:+ \$*}"
echo "\$said" >>"$tree/ran"
[[ \$said =~ \$FAILING ]] && exit 5
exit 0
STANDIN
    chmod +x "$tree/$tool"
  done
  echo "$tree"
}

# case NAME FAILING EXPECTED-STATUS: runs scripts/test with the stand-ins matching FAILING failing.
run_case() {
  local tree
  tree=$(make_tree "$1")
  (cd "$tree" && PATH="$tree/bin:$PATH" FAILING=$2 scripts/test >"$tree/stdout" 2>"$tree/stderr")
  STATUS=$?
  TREE=$tree
  [[ $STATUS == "$3" ]] || fail "$1: status $STATUS, not $3: $(cat "$tree/stderr")"
}

every_step="setup
cmake --preset dev
cmake --build --preset dev
cmake --preset release
cmake --build --preset release
web
windows --tests
ctest --preset dev -j $(nproc)
ctest --preset release -L memory
arm64 --check
fuzz 5"

run_case none '^$' 0
[[ $(cat "$TREE/ran") == "$every_step" ]] || fail "with nothing failing, the steps run were: $(cat "$TREE/ran")"
grep -qx "== every step passed" "$TREE/stdout" || fail "no word that every step passed"

# The first step and a middle one fail: all steps still run, and both are named.
run_case two '^(setup|windows)' 1
[[ $(cat "$TREE/ran") == "$every_step" ]] || fail "after two failures, the steps run were: $(cat "$TREE/ran")"
summary=$(sed -n '/step(s) failed:/,$p' "$TREE/stderr")
[[ $summary == "== 2 step(s) failed:
   setup: status 5
   windows build: status 5" ]] || fail "the summary after two failures is: $summary"

# A failed build leaves out only the tests that need it.
run_case build '^cmake --build --preset dev$' 1
[[ $(grep -c . "$TREE/ran") == 10 ]] && ! grep -q '^ctest --preset dev' "$TREE/ran" ||
  fail "after a failed dev build, the steps run were: $(cat "$TREE/ran")"
grep -q 'arm64 --check' "$TREE/ran" && grep -q 'fuzz 5' "$TREE/ran" ||
  fail "the steps after the tests did not run"
summary=$(sed -n '/step(s) failed:/,$p' "$TREE/stderr")
[[ $summary == "== 2 step(s) failed:
   dev build: status 5
   ctest: not run, dev build failed" ]] || fail "the summary after a failed build is: $summary"
echo "scripts/test ran every step and named each failure"
