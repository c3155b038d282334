# Steps that all run, however many fail, and a summary of those that failed at the end (sourced
# by scripts/test): one broken step must not hide what the later ones would have found.

FAILED_STEPS=()

# step NAME COMMAND...: runs the command; a failure is noted and the next step runs.
step() {
  local name=$1 status=0
  shift
  echo "== $name"
  "$@" || status=$?
  if ((status != 0)); then
    FAILED_STEPS+=("$name: status $status")
    echo "== $name failed with status $status; going on" >&2
  fi
}

# step_after EARLIER NAME COMMAND...: as step, but only when the step EARLIER passed; otherwise
# NAME is noted as not run.
step_after() {
  local earlier=$1 failed
  shift
  for failed in "${FAILED_STEPS[@]}"; do
    if [[ $failed == "$earlier: "* ]]; then
      FAILED_STEPS+=("$1: not run, $earlier failed")
      echo "== $1 not run: $earlier failed" >&2
      return 0
    fi
  done
  step "$@"
}

# Names every failed step; false when there was one.
finish_steps() {
  if ((${#FAILED_STEPS[@]} == 0)); then
    echo "== every step passed"
    return 0
  fi
  echo "== ${#FAILED_STEPS[@]} step(s) failed:" >&2
  printf '   %s\n' "${FAILED_STEPS[@]}" >&2
  return 1
}
