#!/usr/bin/env bash
# What KAZ costs while it waits on the level screen: starts build/kaz under
# Xvfb in a scratch folder holding OBJECTS.DAT, leaves it idle 10 seconds and
# prints the CPU time it used as a share of one core (target: at most 1 %) and
# how often it woke (the cursor's blink: it turns about 4 times a second, and
# each new picture waits once for the X server).
#
#   bench/idle-levelscreen.sh [build folder]     (default: ./build, a release build)
set -euo pipefail
tools="xvfb-run"
. "$(dirname "$0")/idle-common.sh"

cat > "$scratch/measure" <<'EOF'
#!/usr/bin/env bash
# Runs inside the X server: the program, a settling second, then 10 idle ones.
set -u
kaz=$1
"$kaz" >/dev/null 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || { echo "kaz did not start" >&2; exit 2; }
. "$(dirname "$0")/sample"
sample kaz
echo "$n0 $n1 $c0 $c1 $s0 $s1"
EOF
chmod +x "$scratch/measure"

line=$(idlefigures "idle level screen" "$(xrun "$scratch/measure" "$kaz")")
echo "$line"
awk '{ exit $4 > 1 }' <<< "$line"
