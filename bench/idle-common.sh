# What the idle scripts share, sourced after `set -euo pipefail` with their
# arguments and with $tools naming the commands they need: kaz from the build
# folder given (default: ./build, a release build), a scratch folder (removed
# at exit) holding OBJECTS.DAT and a kaz.inf naming Freedoom's IWAD, and xrun,
# which runs a command there inside a fresh Xvfb.  A measure script written
# into the scratch folder sources "$scratch/sample" and, with $pid set, calls
# `sample WHAT [SIGNAL]` for its ten idle seconds: it sets the CPU time of all
# the process's threads in nanoseconds, their context switches (each a
# wake-up: every time a thread went to sleep and was woken, or was put off the
# CPU) and the wall time, before and after (n0 n1 c0 c1 s0 s1), and the
# process's peak memory in kB (peak), then stops it with SIGNAL (TERM unless
# given) and ends the script when WHAT ended while idle.  `idlefigures` prints
# the figures of one sample: what, CPU share of one core, wake-ups a second.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
kaz="$build/kaz"
[ -x "$kaz" ] || { echo "no $kaz: build it first" >&2; exit 2; }
for tool in $tools; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps)" >&2; exit 2; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$top/data/OBJECTS.DAT" "$scratch/"
printf '%s\n' /usr/share/games/doom/freedoom1.wad > "$scratch/kaz.inf"

cat > "$scratch/sample" <<'EOF'
cpuns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
sample() {
    local alive=1
    n0=$(cpuns "$pid"); c0=$(switches "$pid"); s0=$(date +%s.%N)
    sleep 10
    n1=$(cpuns "$pid"); c1=$(switches "$pid"); s1=$(date +%s.%N)
    kill -0 "$pid" 2>/dev/null || alive=0
    peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    kill -"${2:-TERM}" "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ "$alive" = 1 ] || { echo "$1 ended while idle" >&2; exit 2; }
}
EOF

# idlefigures WHAT "n0 n1 c0 c1 s0 s1": "WHAT: C % of one core, W wake-ups/s".
idlefigures() {
    read -r n0 n1 c0 c1 s0 s1 <<< "$2"
    awk -v what="$1" -v n0="$n0" -v n1="$n1" -v c0="$c0" -v c1="$c1" -v s0="$s0" -v s1="$s1" 'BEGIN {
        wall = s1 - s0
        printf "%s: %.3f %% of one core, %.1f wake-ups/s\n", what, 100 * (n1 - n0) / 1e9 / wall, (c1 - c0) / wall }'
}

xrun() { (cd "$scratch" && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" "$@"); }
