# Shared by scripts/fuzz-smoke and scripts/fuzz-long (sourced, not run): builds the libFuzzer targets with clang
# and runs one of them, failing on a crash, a leak, an input slower than 10 s or any sanitizer report (the build
# stops at the first one; the log is searched as well). A failed run prints its report in full and keeps the
# log and the input under build/fuzz/artifacts/.

fuzz_artifacts=build/fuzz/artifacts

# fuzz_build: fills fuzz_targets with one target per fuzz/*.cpp and builds them (none: an empty list).
fuzz_build() {
  shopt -s nullglob
  local sources=(fuzz/*.cpp) source
  fuzz_targets=()
  for source in "${sources[@]}"; do fuzz_targets+=("fuzz_$(basename "$source" .cpp)"); done
  [ ${#fuzz_targets[@]} -gt 0 ] || return 0
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "${fuzz_targets[@]}"
  mkdir -p "$fuzz_artifacts"
}

# fuzz_run <target> <label> <seconds> <corpus folder> <libFuzzer options...>: false when the run failed. New
# inputs go into the corpus folder.
fuzz_run() {
  local name=$1 label=$2 time=$3 corpus=$4
  shift 4
  local log="$fuzz_artifacts/$name-$label.log" status=0
  echo "== fuzz: $name, $label, for ${time}s"
  "build/fuzz/fuzz/$name" -max_total_time="$time" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$fuzz_artifacts/$name-" "$@" "$corpus" >"$log" 2>&1 || status=$?
  if [ $status -eq 0 ] && ! grep -qE 'runtime error|ERROR: (AddressSanitizer|LeakSanitizer)' "$log"; then
    echo "$name ($label): $(grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$log" |
      tr '\n' ' ')"
    rm -f "$log"
    return 0
  fi
  cat "$log"
  echo "== fuzz: $name FAILED ($label); log and inputs kept in $fuzz_artifacts/"
  return 1
}

# The seed corpus of a target: fuzz/corpus/<name without fuzz_>.
fuzz_seeds() { echo "fuzz/corpus/${1#fuzz_}"; }
