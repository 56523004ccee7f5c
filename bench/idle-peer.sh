#!/usr/bin/env bash
# The peer beside KAZ's idle figures: Eureka, Debian's event-driven DOOM map
# editor (FLTK), started on E1M5 of Freedoom under the same kind of Xvfb and
# left idle 10 seconds, measured as KAZ is (CPU share of one core, wake-ups a
# second).  Prints nothing when Eureka is not installed.
#
#   bench/idle-peer.sh [build folder]     (default: ./build; only for the set-up)
set -euo pipefail
command -v eureka >/dev/null || exit 0
tools="xvfb-run xdotool"
. "$(dirname "$0")/idle-common.sh"

cat > "$scratch/measure" <<'EOF'
#!/usr/bin/env bash
# Runs inside the X server, with a home of its own so that no user settings
# count and none are left behind.
set -u
HOME=$(dirname "$0") eureka -iwad /usr/share/games/doom/freedoom1.wad -warp E1M5 >/dev/null 2>&1 &
pid=$!
win=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
[ -n "$win" ] || { echo "no eureka window" >&2; kill "$pid"; exit 2; }
sleep 3
. "$(dirname "$0")/sample"
sample eureka
echo "$n0 $n1 $c0 $c1 $s0 $s1"
EOF
chmod +x "$scratch/measure"

idlefigures "eureka, E1M5 open, idle" "$(xrun "$scratch/measure")"
