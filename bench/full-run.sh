#!/usr/bin/env bash
# The full-run benchmark. Runs the release program through a whole run in
# real time on a real X server (Xvfb) under a real window manager (openbox),
# driven as a student would with real clicks (xdotool): the title screen's
# Next, a load, Next, a ball, Next, a dwell time, Next, the whole sequence,
# ten seconds on the result screen, the exit button. An outside X client
# (brinell-bench-watch) starts the program and notes every window's map and
# first full paint, every click, and the program's CPU time and peak RSS.
# Then the floor program (brinell-bench-floor: ten windows with a decoded
# background each and the run's timers with empty handlers) opens its first
# window at once and the others at the moments the program's were mapped, and
# ends when the program ended, under the same watcher. Per run and as medians
# over the runs it prints:
#   start-up   exec to the painted title screen (target <= 100 ms), and the
#              floor's exec to its first painted window
#   schedule   each run screen's map after the dwell screen's Next click,
#              against Form6 0, Form5 10 000, Form7 39 500, Form8 49 520,
#              Form9 56 540, Form10 63 540 ms; the largest deviation (<= 20 ms),
#              and the floor's: how late its own windows, built ahead, are
#              mapped after the moments it shows them, the least lateness this
#              display and window manager allow
#   cost       the program's CPU seconds and peak RSS against the floor's, as
#              ratios (CPU <= 1.3, RSS <= 1.15)
# Before the runs it prints how much of a 10 ms burst of work the machine's
# CPUs lose when one works alone and when all work at once.
# It installs what it lacks with apt-get (root or sudo) and builds the release
# preset. One run takes about 80 s of the program and 80 s of the floor.
#   bash bench/full-run.sh [runs]          (3 runs by default)
# For a profile, BENCH_WRAP puts a command in front of the program and the
# floor (their CPU and RSS figures then include the wrapper's), for example
#   BENCH_WRAP="valgrind --tool=callgrind --callgrind-out-file=/tmp/cg.%p" \
#       bash bench/full-run.sh 1
# BENCH_PROGRAM runs another build of the program (before and after a change)
# and BENCH_DISPLAY another display than :93. BENCH_CPUS=0 keeps the X server,
# the window manager and both programs on the CPUs listed (taskset), to tell
# the machine's wake-ups across CPUs from the programs' own time.
# Both programs run in a D-Bus session of their own, as on a student's desktop,
# which always has one; BENCH_NO_SESSION_BUS=1 runs them without (the toolkit
# then starts a bus of its own through dbus-launch, for its accessibility).
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
runs=${1:-3}

# What a fresh Debian machine lacks for building, for the display and for
# the watcher.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev libjpeg-dev
          libxcb1-dev libxcb-damage0-dev libxcb-xinput-dev xvfb openbox xdotool dbus-daemon)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo=$([ "$(id -u)" = 0 ] || echo sudo)
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${BENCH_NO_SESSION_BUS:-}" ]; then
    exec dbus-run-session -- bash "$self" "$@" 2> >(grep -v "Failed to set fd limit" >&2)
fi

cmake --preset release >/dev/null
cmake --build --preset release --target brinell-virtual-test brinell-bench-floor \
    brinell-bench-watch brinell-bench-overlap brinell-screenshot >/dev/null
# When each run screen is shown after the dwell screen's Next click: "Form6 0" ...
schedule=$(build/release/brinell-screenshot --schedule)
program=${BENCH_PROGRAM:-$PWD/build/release/brinell-virtual-test}
floor=$PWD/build/release/bench/brinell-bench-floor
watch=$PWD/build/release/bench/brinell-bench-watch

# The machine first: how much of a burst of work its CPUs lose when they all
# work at once (on a virtual machine with fewer physical cores than CPUs, the
# host stops them now and then), against one working alone.
build/release/bench/brinell-bench-overlap

pin=()
[ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
display=${BENCH_DISPLAY:-:93}
"${pin[@]}" Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xserver=$!
sleep 1
export DISPLAY=$display
"${pin[@]}" openbox >/dev/null 2>&1 &
wm=$!
work=$(mktemp -d)
trap 'kill $wm $xserver 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) on $(nproc) cores${BENCH_CPUS:+, kept on CPUs $BENCH_CPUS}"

# The driver reads the watcher's lines from a pipe and blocks on it while it
# waits: no polling process competes with the program for the two cores while
# it starts or runs, as none would on a student's desktop (the floor runs with
# nothing beside it). Each line read is kept in the run's log.
from_watcher=
read_until() {
    local log=$1 pattern=$2 limit=${3:-30} line status
    while true; do
        IFS= read -r -t "$limit" -u "$from_watcher" line && status=0 || status=$?
        if ((status > 128)); then
            echo "no line from the watcher for ${limit} s, waiting for: $pattern" >&2
            return 1
        elif ((status != 0)); then
            echo "the watcher ended before a line matching: $pattern" >&2
            return 1
        fi
        printf '%s\n' "$line" >>"$log"
        [[ $line =~ $pattern ]] && return 0
    done
}

# Clicks at a point of a window's client area, as placed in its screen's code.
click() {
    local log=$1 title=$2 x y
    read -r _ _ x y _ < <(grep "^map [0-9.]* [0-9-]* [0-9-]* $title\$" "$log")
    xdotool mousemove $((x + $3)) $((y + $4)) click 1
}

# A student's run: read, choose, wait; the pauses are a quick student's.
drive() {
    local log=$1
    local screen x y shown=
    while IFS=$'\t' read -r -u 4 screen x y _; do
        if [ "$screen" != "$shown" ]; then
            read_until "$log" "^paint .* $screen\$"
            shown=$screen
            sleep 0.5
        else
            sleep 0.3
        fi
        click "$log" "$screen" "$x" "$y"
    done 4< <(grep -v '^#' tests/x11/setup-path.tsv)
    read_until "$log" '^map .* Form10$' 90
    sleep 10
    click "$log" Form10 406 77 # Picture9, the exit
    read_until "$log" '^exit' 10
}

# One line of figures per run from the program's and the floor's logs.
figures() {
    awk -v run="$3" -v schedule="$schedule" -v setup_clicks="$(grep -vc '^#' tests/x11/setup-path.tsv)" '
        # The larger of a largest deviation so far and a new deviation, by size.
        function larger(worst, dev) { dev = dev < 0 ? -dev : dev; return dev > worst ? dev : worst }
        FNR == 1 { file++ }
        file == 1 && $1 == "click" { clicks++; if (clicks == setup_clicks) next_at = $2 }
        file == 1 && $1 == "map" { title = $5; for (i = 6; i <= NF; i++) title = title " " $i
                                   map[title] = $2; moment[++maps] = int($2 + 0.5) }
        file == 2 && $1 == "map" && $5 == "floor" { fmap[$6] = $2 }
        file == 1 && $1 == "paint" && $3 == "Virtual" { startup = $2 }
        file == 2 && $1 == "paint" && $3 == "floor" && $4 == 1 { fstartup = $2 }
        file == 1 && $1 == "exit" { code = $3; cpu = $4 + $5; rss = $6; majors = $8 }
        file == 2 && $1 == "exit" { fcpu = $4 + $5; frss = $6; fmajors = $8 }
        END {
            steps = split(schedule, lines, "\n")
            for (k = 1; k <= steps; k++) { split(lines[k], step, " "); names[k] = step[1]; plan[k] = step[2] }
            worst = 0; line = ""
            for (k = 1; k <= 6; k++) {
                dev = map[names[k]] - next_at - plan[k]
                if (!(names[k] in map)) dev = 1e9
                line = line sprintf(" %s %+.1f", names[k], dev)
                worst = larger(worst, dev)
            }
            # The floor shows its windows 5 to 10 at the moments the run
            # screens were mapped: how late its own maps come is the least
            # lateness this display and window manager allow.
            fworst = 0; line = line " | floor"
            for (k = 5; k <= 10; k++) {
                dev = (k in fmap) ? fmap[k] - moment[k] : 1e9
                line = line sprintf(" %+.1f", dev)
                fworst = larger(fworst, dev)
            }
            printf "run %s: exit %s startup %.1f floorstartup %.1f worst %.1f floorworst %.1f cpu %.2f floorcpu %.2f cpuratio %.3f rss %d floorrss %d rssratio %.3f majors %d floormajors %d |%s\n",
                   run, code, startup, fstartup, worst, fworst, cpu, fcpu, cpu / fcpu, rss, frss, rss / frss, majors, fmajors, line
        }' "$1" "$2"
}

for run in $(seq "$runs"); do
    log=$work/program-$run.log
    : >"$log"
    rm -f "$work/lines"
    mkfifo "$work/lines"
    # shellcheck disable=SC2086
    "${pin[@]}" "$watch" ${BENCH_WRAP:-} "$program" >"$work/lines" 2>/dev/null &
    watcher=$!
    exec {from_watcher}<"$work/lines"
    drive "$log"
    cat <&"$from_watcher" >>"$log"
    exec {from_watcher}<&-
    wait $watcher
    # The floor opens its windows when the program's were mapped and ends
    # when it ended, all in ms after its exec.
    mapfile -t moments < <(awk '$1 == "map" { print int($2 + 0.5) } $1 == "exit" { print int($2 + 0.5) }' "$log")
    # Except the first, which opens at once: the floor's start-up is the least
    # any program needs on this machine to paint a title after its exec.
    moments[0]=0
    if [ ${#moments[@]} -ne 11 ]; then
        echo "run $run: expected ten windows, the watcher saw $((${#moments[@]} - 1))" >&2
        cat "$log" >&2
        exit 1
    fi
    # shellcheck disable=SC2086
    "${pin[@]}" "$watch" ${BENCH_WRAP:-} "$floor" "${moments[@]}" >"$work/floor-$run.log" 2>/dev/null
    figures "$log" "$work/floor-$run.log" "$run" | tee -a "$work/runs"
done

# Medians over the runs, each figure on its own.
awk '
    { for (i = 3; i < NF; i += 2) if ($i != "|") { v[$i, NR] = $(i + 1); keys[$i] = 1 } else break }
    END {
        n = NR
        split("startup floorstartup worst floorworst cpu floorcpu cpuratio rss floorrss rssratio", order, " ")
        for (k = 1; k <= 10; k++) {
            key = order[k]
            for (i = 1; i <= n; i++) s[i] = v[key, i]
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t }
            m[key] = n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
        }
        printf "\nmedians of %d runs:\n", n
        printf "  start-up, exec to painted title:  %7.1f ms   (target <= 100; the floor: %.1f ms)\n", m["startup"], m["floorstartup"]
        printf "  largest schedule deviation:       %7.1f ms   (target <= 20; the floor: %.1f ms)\n", m["worst"], m["floorworst"]
        printf "  CPU, program / floor:      %6.2f / %6.2f s = %.2f   (target <= 1.3)\n", m["cpu"], m["floorcpu"], m["cpuratio"]
        printf "  peak RSS, program / floor: %6.1f / %6.1f MiB = %.2f   (target <= 1.15)\n", m["rss"] / 1024, m["floorrss"] / 1024, m["rssratio"]
    }' "$work/runs"
