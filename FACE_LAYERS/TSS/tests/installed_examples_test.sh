#!/bin/bash
# Installs the package into a fresh prefix, builds the example programs out
# of the tree against it, and runs them: the subscriber must receive from
# the publisher. Then builds and runs a program that uses a type library's
# types without calling its functions (types_only_program), once against
# each type library.
#
#   installed_examples_test.sh BUILD_DIR EXAMPLES_DIR WORK_DIR [CXX_FLAGS]
#
# CXX_FLAGS: compiler and linker flags the programs need to load the
# installed libraries (the sanitizers of a sanitized build).
set -euo pipefail
build=$1
examples=$2
work=$3
flags=${4:-}

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" --component navchain_sdk > "$work/install.log"
cmake -S "$examples" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" > "$work/configure.log"
cmake --build "$work/build" > "$work/build.log"

# ldd's whole output first: grep -q leaving early would end ldd with SIGPIPE,
# which pipefail reports as a failure.
libraries=$(ldd "$work/build/face_subscriber")
if ! grep -q "$work/prefix/lib/libnavtopics.so" <<< "$libraries"; then
  echo "face_subscriber does not use the installed libnavtopics" >&2
  exit 1
fi

# A domain of its own; the example's file otherwise as it stands. Both runs
# of the README: the subscriber gets every message, from the first.
sed 's/^domain = 0$/domain = 231/' "$examples/position_egi.ini" > "$work/position_egi.ini"
run() {  # SUBSCRIBER_COUNT PUBLISHER_ARGUMENTS...
  local count=$1
  shift
  "$work/build/face_subscriber" "$work/position_egi.ini" "$count" > "$work/subscriber.out" &
  local subscriber=$!
  "$work/build/face_publisher" "$work/position_egi.ini" "$@" > "$work/publisher.out"
  wait "$subscriber"
  local received
  received=$(sed -n 's/^received \([0-9]*\) .*/\1/p' "$work/subscriber.out" | tr '\n' ' ')
  if [ "$received" != "$(seq -s ' ' 1 "$count") " ]; then
    echo "publisher $*: the subscriber received [$received], not 1..$count" >&2
    exit 1
  fi
}
run 10 20
run 1000 1000 0
grep -q '^received 1 (transaction 1): lat 45' "$work/subscriber.out"

# A program that calls only the transport's own functions, linked with
# --as-needed: the type library must stay linked for its types to register.
program=$(dirname "$0")/types_only_program
for library in navtopics navtopics2; do
  cmake -S "$program" -B "$work/types_only_$library" -DCMAKE_PREFIX_PATH="$work/prefix" -DTYPE_LIBRARY=$library \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags -Wl,--as-needed" > "$work/types_only_$library.log"
  cmake --build "$work/types_only_$library" >> "$work/types_only_$library.log"
  libraries=$(ldd "$work/types_only_$library/types_only")
  if ! grep -q "$work/prefix/lib/lib$library.so" <<< "$libraries"; then
    echo "types_only does not use the installed lib$library" >&2
    exit 1
  fi
  "$work/types_only_$library/types_only" "$work/position_egi.ini" egi_in
done
