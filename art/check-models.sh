#!/bin/sh
# Run the geometry checks of the lab model in Blender before any render: the
# tester's parts rest on each other, the operator keeps human proportions,
# joint ranges and contacts, his skin and nails are where a hand has them,
# and the staging keeps fingers off the indenter. Each check prints what
# failed; the script fails if any check does.
#   art/check-models.sh                 every art/blender/check_*.py
#   art/check-models.sh operator skin   only the checks named
set -eu
here=$(cd "$(dirname "$0")" && pwd)
blender=${BLENDER:-blender}

if [ "$#" -eq 0 ]; then
    set -- $(cd "$here/blender" && ls check_*.py | sed 's/^check_//; s/\.py$//')
fi

status=0
for name in "$@"; do
    log=$(mktemp)
    if "$blender" -b -noaudio --factory-startup --python-exit-code 1 \
        -P "$here/blender/check_$name.py" >"$log" 2>&1; then
        # each check ends on its own summary line
        echo "$name: $(grep -vE '^(Blender quit|)$' "$log" | tail -n 1)"
    else
        echo "$name: FAILED" >&2
        grep -iE "fail|error|traceback" "$log" | tail -n 20 >&2
        status=1
    fi
    rm -f "$log"
done
exit $status
