#!/bin/bash
# FACE round trips between two processes beside `ddsperf ping`/`pong` with
# the same payload (an EGI position is 116 bytes of XCDR2), back to back and
# at 100 Hz, in ROUNDS interleaved rounds. Prints the medians of half the
# round trip (what ddsperf reports) and of the rounds' ratios. A blocking Receive_Message wakes a thread
# of its own for each message, as ddsperf's waitset mode does; a callback of
# Register_Callback answers on the DDS engine's thread, as ddsperf's
# listener mode (its default) does.
#
#   bench/facetss/run_pingpong.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
rounds=${2:-5}
program=$build/bench/facetss/face_pingpong
config=$here/pingpong.ini
export CYCLONEDDS_URI='<CycloneDDS><Domain><General><Interfaces><NetworkInterface address="127.0.0.1"/></Interfaces><AllowMulticast>false</AllowMulticast></General><Discovery><ParticipantIndex>auto</ParticipantIndex><MaxAutoParticipantIndex>20</MaxAutoParticipantIndex><Peers><Peer address="127.0.0.1"/></Peers></Discovery></Domain></CycloneDDS>'

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

face() {  # COUNT RATE_HZ [callback] -> median in us
  "$program" "$config" pong ${3:-} &
  local pong=$!
  local line
  line=$("$program" "$config" ping "$1" "$2" ${3:-})
  wait "$pong"
  echo "$line" | sed -n 's/.* median \([0-9.]*\) us.*/\1/p'
}

ddsperf_median() {  # SECONDS RATE MODE -> median over the per-second medians, the first second left out
  ddsperf -i 229 -D $(($1 + 1)) pong $3 > /dev/null &
  local pong=$!
  ddsperf -i 229 -D "$1" ping $2 size 116 $3 |
    sed -n 's/.* size 116 .* 50% \([0-9.]*\)us .*/\1/p' | tail -n +2 | median
  wait "$pong" || true
}

# Each round measures the eight in turn, so that a change of the machine's
# load falls on all of them; the table gives the medians over the rounds and
# the median of each round's ratio.
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for round in $(seq "$rounds"); do
  row=("$(face 8000 0)" "$(ddsperf_median 5 "" waitset)" "$(face 8000 0 callback)"
       "$(ddsperf_median 5 "" listener)" "$(face 500 100)" "$(ddsperf_median 6 100Hz waitset)"
       "$(face 500 100 callback)" "$(ddsperf_median 6 100Hz listener)")
  echo "round $round: ${row[*]}" >&2
  echo "${row[*]}" >> "$results"
done
median_of() { awk -v k="$1" '{ print $k }' "$results" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$results" | median; }
line() {  # NAME FIRST_COLUMN
  local c=$2
  printf '%-13s %9s %9s %7.2f %10s %10s %7.2f\n' "$1" "$(median_of $c)" "$(median_of $((c + 1)))" \
    "$(ratio $c $((c + 1)))" "$(median_of $((c + 2)))" "$(median_of $((c + 3)))" "$(ratio $((c + 2)) $((c + 3)))"
}
echo "medians over $rounds rounds, half the round trip in us; ratio: the median of the rounds' ratios"
printf '%-13s %9s %9s %7s %10s %10s %7s\n' "" "Receive" "waitset" "ratio" "Callback" "listener" "ratio"
line "back to back" 1
line "100 Hz" 5
