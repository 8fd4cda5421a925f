#!/bin/sh
# Resident memory of the game in a real window under Xvfb (1280x720, Mesa's software GL on
# one thread), beside a bare SDL window (tools/bare_window), and the picture cache's size on
# disk after the fire and chase scenes. Each case is a fresh process on a fresh X server; the
# game's /proc/PID/status is read every 0.1 s while it runs and its last reading (VmHWM is the
# peak so far) is printed. Every run has its own data and cache folders, so the cache starts
# empty in each: the first case of a run rasterises, as a first launch does.
#
#   bench/window_memory.sh BUILD_DIR [RUNS]      (default build/release, 3 runs)
# One line a case and run: "case run VmHWM_kB VmRSS_kB", then "cache run bytes files".
set -u
build=${1:-build/release}
runs=${2:-3}
game=$build/rescue-town
bare=$build/tools/rt_bare_window
[ -x "$game" ] || { echo "no $game" >&2; exit 1; }
[ -x "$bare" ] || { echo "no $bare" >&2; exit 1; }
root=$(mktemp -d /tmp/window_memory.XXXXXX)
export LP_NUM_THREADS=0

# watch LABEL RUN COMMAND...: runs the command under Xvfb and prints its last memory reading.
watch() {
  label=$1 run=$2
  shift 2
  out=$root/$label-$run.status
  xvfb-run -a -s "-screen 0 1280x720x24" sh -c '
    out=$1; shift
    "$@" >/dev/null 2>&1 &
    pid=$!
    while kill -0 $pid 2>/dev/null; do
      grep -E "^(VmHWM|VmRSS):" /proc/$pid/status > "$out.new" 2>/dev/null && mv "$out.new" "$out"
      sleep 0.1
    done' watcher "$out" "$@"
  hwm=$(awk '/^VmHWM/ {print $2}' "$out" 2>/dev/null)
  rss=$(awk '/^VmRSS/ {print $2}' "$out" 2>/dev/null)
  echo "$label $run ${hwm:-?} ${rss:-?}"
}

for run in $(seq 1 "$runs"); do
  data=$root/data-$run
  export XDG_CACHE_HOME=$root/cache-$run
  watch bare "$run" "$bare" 15
  watch title "$run" "$game" --data-dir "$data" --seed 1 --seconds 15
  watch firetruck "$run" "$game" --data-dir "$data" --seed 1 --autoplay house --seconds 40
  # The bank mission needs the police car, which the fire truck's missions unlock.
  mkdir -p "$data-police" && echo '{"PoliceCarUnlock": 1}' > "$data-police/prefs.json"
  watch chase "$run" "$game" --data-dir "$data-police" --seed 1 --autoplay bank --seconds 40
  watch chase-scene "$run" "$game" --data-dir "$data" --seed 1 --scene PoliceChase --seconds 40
  pics=$XDG_CACHE_HOME/rescue-town/pictures
  echo "cache $run $(du -sb "$pics" 2>/dev/null | cut -f1) $(find "$pics" -type f 2>/dev/null | wc -l)"
done
rm -rf "$root"
