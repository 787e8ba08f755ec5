#!/usr/bin/env bash
# Ten minutes on the result screen on a real X server: the program is clicked
# through a whole run as a student would, then left on the result screen with
# every screen's timers running. Its resident memory (VmRSS) is read every 10 s;
# from the first minute on it must stay within 1 MB. Prints every reading.
#   [MINUTES=10] tests/x11/result-rss.sh PROGRAM
set -euo pipefail
program=$1
minutes=${MINUTES:-10}
. "$(dirname "$0")/drive.sh"

start
through_setup
window Form10 >/dev/null
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$started/status"; }
low= high=
for second in $(seq 10 10 $((minutes * 60))); do
    sleep 10
    kb=$(rss)
    echo "$second s on the result screen: $kb KiB"
    if [ "$second" -ge 60 ]; then
        low=$(( ${low:-kb} < kb ? ${low:-kb} : kb ))
        high=$(( ${high:-kb} > kb ? ${high:-kb} : kb ))
    fi
done
kill -TERM "$started"
wait "$started"
echo "from the first minute on: $low..$high KiB, spread $((high - low)) KiB"
[ $((high - low)) -le 1024 ]
