#!/usr/bin/env bash
# Runs every fuzzing target for a set time: tools/fuzz.sh BUILD_DIR SECONDS_EACH.
# Inputs that reach new code are kept in BUILD_DIR/fuzz-corpus/<target> (so the next run starts
# from them); an input that crashes a target is kept in BUILD_DIR/fuzz-crashes/<target>/ and
# named in the output, and the script then fails. FUZZ_SEED fixes libFuzzer's seed (CI does, so a
# run explores the same way each time); unset, every run explores anew.
set -uo pipefail
build=${1:?build folder}
seconds=${2:-60}
root="$(cd "$(dirname "$0")/.." && pwd)"
fuzz="$root/tests/fuzz"

# target | dictionary | seed folders
targets=(
  "scene|json|assets/scenes"
  "prefab|json|assets/prefabs"
  "settings|json|tests/fuzz/seeds/settings"
  "teamfile|xml|assets/Resources/Teams"
  "audioclips|json|assets/audio"
  "animclips|json|assets/anim"
  "inputscript|json|tests/fuzz/seeds/input"
  "cricketteams|cricket|assets/Resources/Cricket"
  "commandline|options|tests/fuzz/seeds/commandline"
  "texttable|text|assets/text/game"
  "config|json|tests/fuzz/seeds/config"
)

failed=()
for entry in "${targets[@]}"; do
  IFS='|' read -r name dict seeds <<<"$entry"
  corpus="$build/fuzz-corpus/$name"
  crashes="$build/fuzz-crashes/$name"
  log="$build/fuzz-$name.log"
  mkdir -p "$corpus" "$crashes"
  # -timeout and -rss_limit_mb turn a hang or a memory blow-up into a finding too.
  "$build/fuzz_$name" -max_total_time="$seconds" -seed="${FUZZ_SEED:-0}" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
    -dict="$fuzz/$dict.dict" -artifact_prefix="$crashes/" -print_final_stats=1 \
    "$corpus" "$root/$seeds" >"$log" 2>&1
  status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if [ $status -eq 0 ]; then
    echo "fuzz $name: ${runs:-0} inputs in ${seconds}s, no failure"
  else
    failed+=("$name")
    echo "fuzz $name: FAILED (exit $status); see $log"
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 | sed 's/^/  /'
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found failures in: ${failed[*]}"
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets, no failure"
