#!/bin/bash
# FACE Send_Message -> Receive_Message round trips between two processes
# beside `ddsperf ping`/`pong` with the same payload (an EGI position is
# 116 bytes of XCDR2), back to back and at 100 Hz, in one run. Prints the
# medians of half the round trip (what ddsperf reports) and their ratios.
# ddsperf answers from its listener by default; with "waitset" it wakes a
# thread of its own for each sample, as a blocking Receive_Message does.
#
#   bench/facetss/run_pingpong.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
program=$build/bench/facetss/face_pingpong
config=$here/pingpong.ini
export CYCLONEDDS_URI='<CycloneDDS><Domain><General><Interfaces><NetworkInterface address="127.0.0.1"/></Interfaces><AllowMulticast>false</AllowMulticast></General><Discovery><ParticipantIndex>auto</ParticipantIndex><MaxAutoParticipantIndex>20</MaxAutoParticipantIndex><Peers><Peer address="127.0.0.1"/></Peers></Discovery></Domain></CycloneDDS>'

face() {  # COUNT RATE_HZ -> median in us
  "$program" "$config" pong &
  local pong=$!
  local line
  line=$("$program" "$config" ping "$1" "$2")
  wait "$pong"
  echo "$line" | sed -n 's/.* median \([0-9.]*\) us.*/\1/p'
}

ddsperf_median() {  # SECONDS RATE MODE -> median over the per-second medians, the first second left out
  ddsperf -i 229 -D $(($1 + 1)) pong $3 > /dev/null &
  local pong=$!
  ddsperf -i 229 -D "$1" ping $2 size 116 $3 |
    sed -n 's/.* size 116 .* 50% \([0-9.]*\)us .*/\1/p' | tail -n +2 | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
  wait "$pong" || true
}

ratio() { echo "$1 / $2" | bc -l; }

face_b2b=$(face 20000 0)
listener_b2b=$(ddsperf_median 10 "" listener)
waitset_b2b=$(ddsperf_median 10 "" waitset)
face_100=$(face 500 100)
listener_100=$(ddsperf_median 6 100Hz listener)
waitset_100=$(ddsperf_median 6 100Hz waitset)
printf '%-13s %10s %18s %17s %9s %9s\n' "" "FACE (us)" "ddsperf listener" "ddsperf waitset" "ratio L" "ratio W"
printf '%-13s %10s %18s %17s %9.2f %9.2f\n' "back to back" "$face_b2b" "$listener_b2b" "$waitset_b2b" \
  "$(ratio "$face_b2b" "$listener_b2b")" "$(ratio "$face_b2b" "$waitset_b2b")"
printf '%-13s %10s %18s %17s %9.2f %9.2f\n' "100 Hz" "$face_100" "$listener_100" "$waitset_100" \
  "$(ratio "$face_100" "$listener_100")" "$(ratio "$face_100" "$waitset_100")"
