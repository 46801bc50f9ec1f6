#!/usr/bin/env bash
# Compiler launcher that records each step's CPU time (user, system, output file) in $CPU_TIME_LOG:
#   cmake -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/cpu_time_launcher.sh;ccache" ...
# then scripts/build_times.py <build> --cpu "$CPU_TIME_LOG". CPU time stays meaningful on a busy machine.
out=""
prev=""
for arg in "$@"; do
    [ "$prev" = "-o" ] && out=$arg
    prev=$arg
done
times=$(mktemp)
/usr/bin/time -f "%U %S" -o "$times" "$@"
status=$?
echo "$(tail -1 "$times") $out" >>"${CPU_TIME_LOG:-/tmp/cpu_time.log}"
rm -f "$times"
exit $status
