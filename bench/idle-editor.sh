#!/usr/bin/env bash
# What KAZ costs while a level is open and nobody touches it: starts build/kaz
# under Xvfb in a scratch folder, presses Enter on E1M1 of Freedoom, leaves
# the editor idle 10 seconds and prints the CPU time used as a share of one
# core (target: at most 0.05 %), how often it woke (target: at most once a
# second: nothing on the map changes by itself) and the peak memory of the
# process (target: at most 32 MB); then the same with E1M5, Freedoom's
# largest level.
#
#   bench/idle-editor.sh [build folder]     (default: ./build, a release build)
set -euo pipefail
tools="xvfb-run xdotool"
. "$(dirname "$0")/idle-common.sh"

cat > "$scratch/measure" <<'EOF'
#!/usr/bin/env bash
# Runs inside the X server.  keys: the keys that open the level.
set -u
kaz=$1; shift
"$kaz" >/dev/null 2>&1 &
pid=$!
win=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
[ -n "$win" ] || { echo "no window" >&2; kill "$pid"; exit 2; }
xdotool windowfocus --sync "$win"
sleep 1
base=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
xdotool key --delay 200 "$@"
sleep 2
kill -0 "$pid" 2>/dev/null || { echo "kaz did not open the level" >&2; exit 2; }
. "$(dirname "$0")/sample"
# A close request only leaves the level, so the program is stopped outright.
sample kaz KILL
echo "$n0 $n1 $c0 $c1 $s0 $s1 $peak $base"
EOF
chmod +x "$scratch/measure"

# E1M1 is where the highlight starts; E1M5 four arrows below it.
report() {
    read -r n0 n1 c0 c1 s0 s1 peak base <<< "$2"
    line=$(idlefigures "$1 open, idle" "$n0 $n1 $c0 $c1 $s0 $s1")
    awk -v l="$line" -v k="$peak" -v b="$base" 'BEGIN {
        printf "%s; peak memory %.1f MB (%.1f MB on the level screen before)\n", l, k / 1024, b / 1024 }'
    awk '{ exit $4 > 0.05 || $9 > 1 }' <<< "$line" && [ "$peak" -le 32768 ]
}
status=0
report E1M1 "$(xrun "$scratch/measure" "$kaz" Return)" || status=1
report E1M5 "$(xrun "$scratch/measure" "$kaz" Down Down Down Down Return)" || status=1
exit $status
