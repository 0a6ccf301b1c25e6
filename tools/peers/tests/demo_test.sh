#!/usr/bin/env bash
# The whole chain end to end on this build's programs, headless.
#   demo_test.sh SOURCE_DIR BUILD_DIR flight   a short run of scripts/demo, then
#                                              what it left behind is checked
#   demo_test.sh SOURCE_DIR BUILD_DIR crash    the simulator dies mid-run: the
#                                              demo names it and stops the rest
#   demo_test.sh SOURCE_DIR BUILD_DIR port_taken  another program holds the DF
#                                              port: the demo shows chain_feeder's
#                                              reason for stopping
set -uo pipefail
source_dir="$1"
build_dir="$2"
mode="$3"
run_dir="$build_dir/tools/peers/demo_test_$mode"
rm -rf "$run_dir"

failures=0
check() {
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

# The demo lists what it started, one "name pid" a line.
none_left() {
  local name pid
  while read -r name pid; do
    if kill -0 "$pid" 2>/dev/null; then echo "  $name ($pid) still runs"; return 1; fi
  done <"$run_dir/processes"
}

demo() {
  "$source_dir/scripts/demo" --no-build --headless --build-dir "$build_dir" \
    --run-dir "$run_dir" "$@"
}

if [ "$mode" = port_taken ]; then
  # The holder binds as a server would, past an earlier run's TIME-WAIT.
  python3 -c 'import socket, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 51100)); s.listen(); print("held", flush=True)
time.sleep(60)' >"$build_dir/tools/peers/demo_test_holder.out" &
  holder=$!
  for _ in $(seq 50); do
    grep -q held "$build_dir/tools/peers/demo_test_holder.out" 2>/dev/null && break
    sleep 0.1
  done
  if ! grep -q held "$build_dir/tools/peers/demo_test_holder.out"; then
    echo "FAILED: port 51100 could not be held for the test"
    exit 1
  fi
  demo --seconds 30 >"$build_dir/tools/peers/demo_test_port_taken.out" 2>&1
  status=$?
  kill "$holder"; wait "$holder" 2>/dev/null
  out="$build_dir/tools/peers/demo_test_port_taken.out"
  cat "$out"
  check "the demo fails (status $status)" test "$status" -ne 0
  check "the demo names the program that stopped" grep -q "chain_feeder stopped early" "$out"
  check "the demo shows why" grep -q "chain_feeder: cannot serve port 51100" "$out"
  check "no process of the demo is left" none_left
  echo "$failures failed check(s)"
  [ "$failures" -eq 0 ]
  exit
fi

if [ "$mode" = crash ]; then
  demo --seconds 30 >"$build_dir/tools/peers/demo_test_crash.out" 2>&1 &
  demo_pid=$!
  for _ in $(seq 100); do
    grep -q "are up" "$build_dir/tools/peers/demo_test_crash.out" 2>/dev/null && break
    sleep 0.1
  done
  kill -KILL "$(sed -n 's/^sensorbench //p' "$run_dir/processes")"
  wait "$demo_pid"
  status=$?
  cat "$build_dir/tools/peers/demo_test_crash.out"
  check "the demo fails (status $status)" test "$status" -ne 0
  check "the demo names the program that died" \
    grep -q "sensorbench stopped early" "$build_dir/tools/peers/demo_test_crash.out"
  check "no process of the demo is left" none_left
  echo "$failures failed check(s)"
  [ "$failures" -eq 0 ]
  exit
fi

help="$("$source_dir/scripts/demo" --help)"
status=$?
check "--help succeeds (status $status)" test "$status" -eq 0
check "--help names the run directory" grep -q "build/default/demo" <<<"$help"

demo --seconds 6
status=$?
check "the demo ends with status 0 (was $status)" test "$status" -eq 0

feeder_log="$run_dir/chain_feeder.log"
navpanel_log="$run_dir/navpanel.log"
[ -f "$feeder_log" ] && sed 's/^/  | /' "$feeder_log" | grep -v 'Msg recv' | tail -n 12

count() { sed -n "s/^chain_feeder: $1.* $2 \([0-9]*\).*/\1/p" "$feeder_log" | head -n 1; }
positive() { [ -n "$1" ] && [ "$1" -gt 0 ]; }
check "EGI frames arrived" positive "$(count 'frames read' EGI)"
check "GPS frames arrived" positive "$(count 'frames read:.*,' GPS)"
check "fused records were sent" positive "$(count 'records sent:.*' fused)"

# "EGI start ... (LAT LON)": the first decoded position is the simulator's
# start, 45 deg 4' 45'' N 7 deg 40' 34'' E, within what the frames keep of it
# (a GPS position field keeps 20 fraction bits: 3.1e-5 degrees of latitude).
start_is_the_simulators() {
  sed -n "s/^chain_feeder: $1 start .*(\(.*\) \(.*\))$/\1 \2/p" "$feeder_log" |
    awk '{ exit !(NF == 2 && ($1 - 45.07916666666667)^2 < 3.1e-5^2 &&
                  ($2 - 7.676111111111111)^2 < 3.1e-5^2) }'
}
check "the EGI start position is the simulator's" start_is_the_simulators EGI
check "the GPS start position is the simulator's" start_is_the_simulators GPS

# The scripted throttle reached the simulator: the aircraft flew east (slowly:
# some 10 m in the first seconds), and it is still on the display's first map
# square, which shows longitudes from 7.6 to 7.8.
east_end() { sed -n "s/^chain_feeder: EGI $1 .* \(.*\))$/\1/p" "$feeder_log"; }
flew() {
  awk -v a="$(east_end start)" -v b="$(east_end end)" \
    'BEGIN { exit !(a != "" && b - a > 0.0001 && b < 7.8) }'
}
check "the aircraft moved during the run and stayed on the map" flew

# navpanel prints "Msg recv... 0" for every record, then "EGI" or "GPS" for
# those types; a fused record prints nothing after it. With both sensors on,
# every record is the fused solution, so the display stays steady; only
# among the first records (no solution, then one sensor's own) may the other
# line's first frame still be on its way.
followed_by() {
  awk -v next_line="$1" 'prev == "Msg recv... 0" && $0 ~ next_line { found = 1 }
                         { prev = $0 } END { exit !found }' "$navpanel_log"
}
check "navpanel received fused records" followed_by '^Msg recv'
single_sensor_after_start() {
  awk '/^Msg recv/ { records++ }
       records > 20 && ($0 == "EGI" || $0 == "GPS") { found = 1 }
       END { exit !found }' "$navpanel_log"
}
check "navpanel received no single-sensor record after the first 20" \
  eval '! single_sensor_after_start'

# Not blank: a window drawn with its widgets has many colours.
colours() { identify -format '%k' "$1" 2>/dev/null || echo 0; }
for window in sensorbench navpanel; do
  shot="$run_dir/$window.png"
  check "the $window screenshot exists" test -s "$shot"
  check "the $window screenshot is not blank" test "$(colours "$shot")" -gt 16
done

check "no process of the demo is left" none_left

echo "$failures failed check(s)"
[ "$failures" -eq 0 ]
