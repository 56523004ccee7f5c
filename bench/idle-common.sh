# What the idle scripts share, sourced after `set -euo pipefail` with their
# arguments and with $tools naming the commands they need: kaz from the build
# folder given (default: ./build, a release build), a scratch folder (removed
# at exit) holding OBJECTS.DAT and a kaz.inf naming Freedoom's IWAD, and xrun,
# which runs a command there inside a fresh Xvfb.  A measure script written
# into the scratch folder sources "$scratch/sample" with $pid set for its ten
# idle seconds: the process's CPU ticks and the wall time before and after
# (t0 t1 s0 s1), and whether it is still alive.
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
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
t0=$(ticks "$pid"); s0=$(date +%s.%N)
sleep 10
t1=$(ticks "$pid"); s1=$(date +%s.%N)
alive=1; kill -0 "$pid" 2>/dev/null || alive=0
EOF

xrun() { (cd "$scratch" && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" "$@"); }
