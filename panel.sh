#!/bin/bash
# Set-up, build, run and test of the panel software on a desk or in CI.
#
#   ./panel.sh run   [Vorla arguments]   set up, build (optimised, in build-release/), start
#                                         the PLC simulator and Vorla
#   ./panel.sh run pelmar | dorvin        the same for the updater or the display tool,
#                                         on a desk panel with a stick of its own
#   ./panel.sh test  [--sanitize] [--tsan] [ctest arguments]
#                                         set up, build and run every test through CTest
#   ./panel.sh setup | build              only install the packages / only build
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc 2>/dev/null || echo 4)

# Debian packages the build, the programs and the tests need.
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev qtdeclarative5-dev qtdeclarative5-dev-tools qtquickcontrols2-5-dev libqt5charts5-dev qttools5-dev-tools
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
  qml-module-qtquick-layouts qml-module-qttest qml-module-qtcharts qml-module-qtquick-controls
  libqt5sql5-sqlite
  libboost-dev
  libzip-dev libssl-dev zip unzip xz-utils openssl python3
  libpoppler-qt5-dev
  libssh-dev openssh-server
  xvfb xauth
  fonts-dejavu-core
  clang libclang-rt-dev clang-format clang-tidy
  valgrind
)

setup() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    # The SFTP tests start an sshd of their own; the machine's sshd service is neither
    # started by the install nor left running: a temporary policy-rc.d refuses it.
    local policy=/usr/sbin/policy-rc.d own_policy=0
    if [[ " ${missing[*]} " == *" openssh-server "* ]] && [ ! -e "$policy" ]; then
      printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
      $sudo chmod 0755 "$policy"
      own_policy=1
    fi
    local rc=0
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" || rc=$?
    [ $own_policy -eq 1 ] && $sudo rm -f "$policy"
    [ $rc -eq 0 ] || return $rc
  fi
  setup_opcua_test_server
}

# The node-opcua test server of the OPC UA client tests: Debian's node and npm only when
# node is missing; npm ci only when node_modules is missing or older than the lock file.
setup_opcua_test_server() {
  local dir="$here/tools/opcua-test-server"
  [ -f "$dir/package-lock.json" ] || return 0
  if ! command -v node >/dev/null; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm
  fi
  if [ ! -d "$dir/node_modules" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund)
  fi
}

# build <build-dir> [extra cmake arguments]; PANEL_TARGETS limits what is built
build() {
  local dir=$1; shift
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$dir" "${gen[@]}" "$@"
  else
    cmake "$dir" "$@" >/dev/null
  fi
  local targets=()
  [ -n "${PANEL_TARGETS:-}" ] && targets=(--target ${PANEL_TARGETS})
  cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
}

run_vorla() {
  setup
  # The optimised build with debug information, in a folder of its own: the tests keep
  # their build types in build/ and build-asan/.
  local dir="$here/build-release"
  PANEL_TARGETS="Vorla plcsim deskusers" build "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPANEL_SANITIZE=
  local bin="$dir/hmi/Vorla"
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: Vorla runs offscreen (nothing is shown). Ctrl+C ends it."
    export QT_QPA_PLATFORM=offscreen
  fi
  export QT_QUICK_BACKEND=software
  export PANEL_QUIT_ON_SIGNAL=1
  # A desk panel root, so that Vorla never touches this machine's /home or /dev.
  export PANEL_ROOT="${PANEL_ROOT:-$dir/desk-panel}"
  mkdir -p "$PANEL_ROOT/home/quelto/P_Vorla_17" "$PANEL_ROOT/tmp/quelto/USB" "$PANEL_ROOT/dev/disk/by-label" \
    "$PANEL_ROOT/tmp/runtime"
  chmod 700 "$PANEL_ROOT/tmp/runtime"
  # The PLC link's settings file, which the start of the link requires.
  [ -f "$PANEL_ROOT/home/quelto/plcapi.ini" ] || echo "WriteThroughReadCache=1" > "$PANEL_ROOT/home/quelto/plcapi.ini"
  export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$PANEL_ROOT/tmp/runtime}"
  # The user database beside the program, made when missing: its passwords are printed
  # once and kept, readable by this user only, in the desk panel folder.
  "$dir/tools/deskusers/deskusers" --database "$dir/hmi/Vorla_usermanagement.sql" \
    --passwords "$PANEL_ROOT/desk-users.txt" || echo "No desk user database: nobody can log on."
  local simpid=""
  local sim="$dir/tools/plcsim/plcsim"
  if [ -x "$sim" ]; then
    "$sim" --address 127.0.0.1 --port 14589 --fixture "$here/tools/plcsim/fixtures/machine.sym" &
    simpid=$!
    echo "PLC simulator running (pid $simpid)"
  fi
  set +e
  "$bin" PLC=127.0.0.1 "$@" &
  local pid=$!
  trap 'kill -INT $pid 2>/dev/null' INT TERM
  wait $pid; local rc=$?
  wait $pid 2>/dev/null
  [ -n "$simpid" ] && kill "$simpid" 2>/dev/null
  return $rc
}

run_tests() {
  local sanitize="" tsan=0 memcheck=0 args=()
  while [ $# -gt 0 ]; do
    case "$1" in
      --sanitize) sanitize="address;undefined" ;;
      --tsan) tsan=1 ;;
      --memcheck) memcheck=1 ;;
      *) args+=("$1") ;;
    esac
    shift
  done
  setup
  local dir="$here/build"
  local cm=(-DPANEL_SANITIZE=)
  if [ -n "$sanitize" ]; then
    dir="$here/build-asan"
    cm=(-DPANEL_SANITIZE="$sanitize" -DPANEL_WARNINGS_AS_ERRORS=ON)
  fi
  build "$dir" "${cm[@]}"
  if [ $memcheck -eq 1 ]; then
    # --memcheck: the plain build's tests under valgrind memcheck. The verdict is the
    # memory errors: an invalid read or write whose stack, or the stack that
    # allocated or freed its block, holds a frame of ours fails (.ci/memcheck-scan).
    # Tests run some 20 times slower under valgrind: their time limits are ten times
    # as long, and a test that fails only because one of its own waits runs out is
    # listed but decides nothing.
    local logs="$dir/memcheck"
    rm -rf "$logs"
    mkdir -p "$logs"
    local mrc=0
    (cd "$dir" && PANEL_MEMCHECK_DIR="$logs" PANEL_MEMCHECK_SUPPRESSIONS="$here/.ci/valgrind.supp" \
      PANEL_TEST_TIMEOUT_SCALE=10 ctest --no-tests=error -j "$jobs" "${args[@]}") || mrc=$?
    [ $mrc -eq 0 ] || echo "memcheck: tests above failed under valgrind; the memory errors decide"
    "$here/.ci/memcheck-scan" "$logs" "$here"
    return
  fi
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=0"
  export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
  # Allocation stacks of six frames, unwound without frame pointers (Debian's Qt has
  # none), so a leak rule can name the Qt function that made the allocation.
  export LSAN_OPTIONS="suppressions=$here/.ci/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0:malloc_context_size=6"
  local rc=0
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$jobs" "${args[@]}") || rc=$?
  if [ $tsan -eq 1 ]; then
    # Only the tests of threaded code run under ThreadSanitizer: build just those.
    local tdir="$here/build-tsan" gen=()
    command -v ninja >/dev/null && gen=(-G Ninja)
    cmake -S "$here" -B "$tdir" "${gen[@]}" -DPANEL_SANITIZE=thread -DPANEL_WARNINGS_AS_ERRORS=ON >/dev/null
    local names
    names=$(cd "$tdir" && ctest -N -L threaded | sed -n 's/^ *Test *#[0-9]*: *//p')
    if [ -n "$names" ]; then
      # shellcheck disable=SC2086
      cmake --build "$tdir" --parallel "$jobs" --target $names
      export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$here/.ci/tsan.supp"
      # Each of these runs several slowed-down threads: half the jobs keep their
      # reply waits clear of each other's start-up.
      local tjobs=$(( jobs > 1 ? jobs / 2 : 1 ))
      (cd "$tdir" && ctest --output-on-failure -j "$tjobs" -L threaded) || rc=$?
    fi
  fi
  return $rc
}
# Pelmar or Dorvin on a desk panel root of their own: the tools they run are stubs
# inside the root, the panel image version is the one the desk plays, and the stick
# that blkid reports at /dev/sda1 is the folder the programs mount it on, filled with
# a small raw-folder installation of the edge bander and a machine backup
# (tools/deskstick/make-desk-updater makes the root).
run_updater() {
  local program=$1; shift
  setup
  local dir="$here/build-release"
  PANEL_TARGETS="$program deskstick deskbackup" build "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPANEL_SANITIZE=
  local bin="$dir/updater/Pelmar"
  [ "$program" = Dorvin ] && bin="$dir/display/Dorvin"
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: $program runs offscreen (nothing is shown). Ctrl+C ends it."
    export QT_QPA_PLATFORM=offscreen
  fi
  export QT_QUICK_BACKEND=software
  export PANEL_QUIT_ON_SIGNAL=1
  export PANEL_ROOT="${PANEL_ROOT:-$dir/desk-updater}"
  # Read only below a panel root: the machine's own system version is no panel image.
  export PANEL_DESK_IMAGE_VERSION="${PANEL_DESK_IMAGE_VERSION:-1.4}"
  local root=$PANEL_ROOT
  local stubs="$root/bin"
  local stick="$root/tmp/quelto/USB/sda1"
  "$here/tools/deskstick/make-desk-updater" "$root" "$dir/tools"
  export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$root/tmp/runtime}"
  export PATH="$stubs:$PATH"
  echo "Desk panel: $root (actions in system-actions.log, the stick in ${stick#$root})"
  set +e
  "$bin" "$@" &
  local pid=$!
  trap 'kill -INT $pid 2>/dev/null' INT TERM
  wait $pid; local rc=$?
  wait $pid 2>/dev/null
  return $rc
}

run() {
  case "${1:-}" in
    pelmar) shift; run_updater Pelmar "$@" ;;
    dorvin) shift; run_updater Dorvin "$@" ;;
    *) run_vorla "$@" ;;
  esac
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  setup) setup ;;
  build) setup; build "$here/build" ;;
  run) run "$@" ;;
  test) run_tests "$@" ;;
  *) sed -n '2,8p' "$0"; exit 2 ;;
esac
