#!/usr/bin/env bash
# A new clerk's first day as the README tells it, on a clean clone of this checkout: the commands
# of its sections "First start" and "The first day's work" (the lines set apart as code) run as
# written, the start command's first start is answered by keys on a virtual screen with a window
# manager, and every path under build/ those sections name must then exist.
#
# It needs what scripts/setup.sh installs (git, Xvfb, openbox, xdotool) and a compiler cache that
# the test build filled, so that the clone builds in seconds rather than minutes.
set -euo pipefail

checkout=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/velmaris-first-day.XXXXXX")
program_pid=""
screen_pid=""
manager_pid=""

stop() {
  for pid in "$program_pid" "$manager_pid" "$screen_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT

fail() {
  echo "first day: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      echo "  window $id «$(xdotool getwindowname "$id" 2>/dev/null)»" >&2
    done
  fi
  [ -f "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
  exit 1
}

# The program reads and writes the user's configuration (look settings, the master login's hash):
# here a home of its own. The compiler cache stays the one the test build filled.
export CCACHE_DIR=${CCACHE_DIR:-$(ccache --get-config cache_dir 2>/dev/null || echo "$HOME/.cache/ccache")}
program_home=$work/home
mkdir -p "$program_home"
# Nothing of the caller's may send the clerk's commands elsewhere: a program folder or build folder
# of its own, or a configuration folder that is not under the home given here.
unset VELMARIS_HOME VELMARIS_BUILD_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME

git clone --quiet --no-hardlinks "$checkout" "$work/velmaris"
cd "$work/velmaris"

# The two sections, and their commands: the lines indented as code.
readme_section=$(awk '/^## First start$/ { inside = 1 } /^### Moving the settings/ { inside = 0 } inside' README.md)
[ -n "$readme_section" ] || fail "README.md has no section \"First start\""
mapfile -t commands < <(printf '%s\n' "$readme_section" | sed -n 's/^ \{4,\}\(scripts\/[^ ]*\|build\/[^ ]*\)/\1/p')
[ "${#commands[@]}" -gt 0 ] || fail "the README's first day names no command"

# The screen takes a display number no other server holds (a number picked here might be another
# run's screen, whose windows the keys below would then go to) and writes it once it is ready.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
screen_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "the virtual screen did not start"
export DISPLAY=:$(<"$work/display")
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "the virtual screen $DISPLAY does not answer"
HOME=$program_home openbox >/dev/null 2>&1 &
manager_pid=$!

# Waits (a minute, or the seconds given) for the window that has the keyboard to be a new one whose
# title matches, and to keep the keyboard a second and a half; the keys that follow go to it. The
# login window and the message over it share their title, and the login window has the keyboard
# for a moment before the message comes: a window is taken only once no other has come over it.
# A window gets the keyboard a moment before the program is ready for keys in it (the login window
# gets it back from the message over it before the login begins, which empties its boxes), and the
# wait covers that too, as a clerk reads a window before typing.
focused=""
awaited=0
await() {
  local title=$1 seconds=${2:-60} id name candidate="" held=0
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for «$title»"
    id=$(xdotool getwindowfocus 2>/dev/null || true)
    if [ -n "$id" ] && [ "$id" != "$focused" ] && name=$(xdotool getwindowname "$id" 2>/dev/null) \
      && [[ $name =~ $title ]]; then
      if [ "$id" = "$candidate" ]; then held=$((held + 1)); else candidate=$id; held=0; fi
      if [ "$held" -ge 15 ]; then
        focused=$id
        awaited=$((awaited + 1))
        return 0
      fi
    else
      candidate=""
    fi
    sleep 0.1
  done
  id=$(xdotool getwindowfocus 2>/dev/null || true)
  local holder="another window"
  [ "$id" = "$focused" ] && holder="the window of step $awaited"
  fail "step $((awaited + 1)): no new window «$title» had the keyboard within $seconds seconds (it had «$(xdotool getwindowname "$id" 2>/dev/null)», $holder)"
}

# The first start, in the order the README gives it.
first_start() {
  await '^اتصال به سرور  بانك اطلاعاتي$' 900   # after the build
  xdotool key Return
  await '^Velmaris$'                      # connected: the common database
  xdotool key Return
  await '^Velmaris$'                      # the login
  xdotool type 313
  xdotool key Return
  xdotool type 'MK/PUB'
  xdotool key ctrl+Return
  await '^Velmaris$'                      # connected: the program's database
  xdotool key Return
  await '^مشخصات موسسه$'
  xdotool type 'Charity'
  xdotool key Return Return
  await '^Velmaris$'                      # the SMS gateway machine
  xdotool key ctrl+a
  xdotool type 127.0.0.1
  xdotool key Return
  await '^قبوض معوقه$'
  xdotool key Escape
  await '^Velmaris - '                    # the main window
  xdotool key ctrl+F12                    # the master login ends the program without a question
  for _ in $(seq 300); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$program_pid" 2>/dev/null; then fail "the program did not end when asked to"; fi
  wait "$program_pid" || fail "the program ended with status $?"
  program_pid=""
}

for command in "${commands[@]}"; do
  echo "first day: $command"
  read -r -a words <<<"$command"
  case "${words[0]}" in
    scripts/run.sh)
      # The build is done before the window opens; the first start is answered meanwhile.
      (unset QT_QPA_PLATFORM; HOME=$program_home exec "${words[@]}") >"$work/program.log" 2>&1 &
      program_pid=$!
      first_start
      ;;
    build/tools/velmaris-fake-gateway)
      reply=$(echo quit | "${words[@]}" 2>&1) || fail "$command: $reply"
      [[ $reply =~ ^port\ [0-9]+ ]] || fail "$command printed «$reply», not its port"
      ;;
    *)
      output=$(HOME=$program_home "${words[@]}" 2>&1) || fail "$command: $output"
      ;;
  esac
done

missing=()
while read -r path; do
  path=${path%%[.,;:)]}
  [ -e "$path" ] || missing+=("$path")
done < <(printf '%s\n' "$readme_section" | grep -o '`[^`]*`' | tr -d '`' | tr ' ' '\n' | grep '^build/' | sort -u)
[ "${#missing[@]}" -eq 0 ] || fail "the README names what its first day does not make: ${missing[*]}"
echo "first day: every path named is there"
