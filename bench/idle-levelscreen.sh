#!/usr/bin/env bash
# CPU used by KAZ while it waits on the level screen: starts build/kaz under
# Xvfb in a scratch folder holding OBJECTS.DAT, leaves it idle 10 seconds and
# prints the CPU time it used as a share of one core.  Target: at most 1 %.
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
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ "$alive" = 1 ] || { echo "kaz ended while idle" >&2; exit 2; }
echo "$t0 $t1 $s0 $s1 $(getconf CLK_TCK)"
EOF
chmod +x "$scratch/measure"

result=$(xrun "$scratch/measure" "$kaz")
read -r t0 t1 s0 s1 hz <<< "$result"
awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$hz" 'BEGIN {
    cpu = (t1 - t0) / hz; wall = s1 - s0; share = 100 * cpu / wall
    printf "idle level screen: %.2f s CPU in %.1f s = %.2f %% of one core (target <= 1 %%)\n", cpu, wall, share
    exit share > 1
}'
