#!/bin/bash
# FACE round trips between two processes beside `ddsperf ping`/`pong` with
# the same payload (an EGI position is 116 bytes of XCDR2), back to back and
# at 100 Hz, in one run. Prints the medians of half the round trip (what
# ddsperf reports) and their ratios. A blocking Receive_Message wakes a thread
# of its own for each message, as ddsperf's waitset mode does; a callback of
# Register_Callback answers on the DDS engine's thread, as ddsperf's
# listener mode (its default) does.
#
#   bench/facetss/run_pingpong.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
program=$build/bench/facetss/face_pingpong
config=$here/pingpong.ini
export CYCLONEDDS_URI='<CycloneDDS><Domain><General><Interfaces><NetworkInterface address="127.0.0.1"/></Interfaces><AllowMulticast>false</AllowMulticast></General><Discovery><ParticipantIndex>auto</ParticipantIndex><MaxAutoParticipantIndex>20</MaxAutoParticipantIndex><Peers><Peer address="127.0.0.1"/></Peers></Discovery></Domain></CycloneDDS>'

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
    sed -n 's/.* size 116 .* 50% \([0-9.]*\)us .*/\1/p' | tail -n +2 | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
  wait "$pong" || true
}

ratio() { echo "$1 / $2" | bc -l; }

receive_b2b=$(face 20000 0)
callback_b2b=$(face 20000 0 callback)
listener_b2b=$(ddsperf_median 10 "" listener)
waitset_b2b=$(ddsperf_median 10 "" waitset)
receive_100=$(face 500 100)
callback_100=$(face 500 100 callback)
listener_100=$(ddsperf_median 6 100Hz listener)
waitset_100=$(ddsperf_median 6 100Hz waitset)
row() {  # NAME RECEIVE WAITSET CALLBACK LISTENER
  printf '%-13s %9s %9s %7.2f %10s %10s %7.2f\n' "$1" "$2" "$3" "$(ratio "$2" "$3")" "$4" "$5" "$(ratio "$4" "$5")"
}
printf '%-13s %9s %9s %7s %10s %10s %7s\n' "(us)" "Receive" "waitset" "ratio" "Callback" "listener" "ratio"
row "back to back" "$receive_b2b" "$waitset_b2b" "$callback_b2b" "$listener_b2b"
row "100 Hz" "$receive_100" "$waitset_100" "$callback_100" "$listener_100"
