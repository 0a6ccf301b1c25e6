#!/bin/bash
# Where the thread wake-ups of a ping-pong through FACE callbacks come from,
# beside `ddsperf ping`/`pong` in listener mode with the same payload: for
# each thread of the pong and of the ping process, its context switches and
# futex calls per message, counted by `perf stat` over SECONDS of back to
# back round trips (a message is one sendmsg of the receive thread, which
# sends the answers). Needs perf and the right to trace (root, or
# kernel.perf_event_paranoid below 2).
#
#   bench/facetss/count_wakeups.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
seconds=${2:-2}
program=$build/bench/facetss/face_pingpong
config=$here/pingpong.ini
export CYCLONEDDS_URI='<CycloneDDS><Domain><General><Interfaces><NetworkInterface address="127.0.0.1"/></Interfaces><AllowMulticast>false</AllowMulticast></General><Discovery><ParticipantIndex>auto</ParticipantIndex><MaxAutoParticipantIndex>20</MaxAutoParticipantIndex><Peers><Peer address="127.0.0.1"/></Peers></Discovery></Domain></CycloneDDS>'
events=context-switches,syscalls:sys_enter_futex,syscalls:sys_enter_sendmsg
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Counts the threads of PONG_PID and PING_PID once their round trips run.
count() {  # NAME PONG_PID PING_PID
  sleep 2
  perf stat --per-thread -x, -e "$events" -p "$2" -o "$scratch/pong" -- sleep "$seconds" &
  local counting_pong=$!
  perf stat --per-thread -x, -e "$events" -p "$3" -o "$scratch/ping" -- sleep "$seconds"
  wait "$counting_pong"
  kill "$2" "$3" 2> /dev/null || true
  wait "$2" "$3" 2> /dev/null || true
  local side
  for side in pong ping; do
    echo "$1 $side"
    # perf -x, lines: thread-tid,count,unit,event,...
    awk -F, '
      $2 ~ /^[0-9]+$/ { sub(/-[0-9]+$/, "", $1); n[$1, $4] += $2; threads[$1] = 1
                        if ($1 == "recvUC" && $4 ~ /sendmsg/) messages += $2 }
      END {
        printf "  %-14s %16s %16s   (%d messages)\n", "thread", "switches/msg", "futex/msg", messages
        for (t in threads) {
          s = n[t, "context-switches"] / messages; f = n[t, "syscalls:sys_enter_futex"] / messages
          if (s >= 0.005 || f >= 0.005) printf "  %-14s %16.3f %16.3f\n", t, s, f
        }
      }' "$scratch/$side"
  done
}

"$program" "$config" pong callback &
face_pong=$!
"$program" "$config" ping 100000000 0 callback > /dev/null &
count "FACE callbacks" "$face_pong" $!

ddsperf -i 229 pong listener > /dev/null &
ddsperf_pong=$!
ddsperf -i 229 ping size 116 listener > /dev/null &
count "ddsperf listener" "$ddsperf_pong" $!
