#!/bin/bash
# Runs one test executable inside a sandbox of its own: a temporary panel root with
# the panel's folder skeleton and a stub folder first on PATH. The sandbox is
# removed afterwards (kept when PANEL_KEEP_SANDBOX=1).
# With PANEL_MEMCHECK_DIR set, the test runs under valgrind's memcheck and writes
# its log into that folder (./panel.sh test --memcheck); the test's own result
# stays its exit status.
set -u

if [ $# -lt 1 ]; then
  echo "usage: run-test.sh <test-executable> [arguments]" >&2
  exit 2
fi

base=$(cd "${TMPDIR:-/tmp}" 2>/dev/null && pwd -P) || base=/tmp
[ "$base" = "/" ] && base=/tmp
root=$(mktemp -d "$base/panel-sandbox.XXXXXXXX") || { echo "cannot create a sandbox" >&2; exit 2; }

cleanup() {
  if [ "${PANEL_KEEP_SANDBOX:-0}" = "1" ]; then
    echo "sandbox kept: $root" >&2
  else
    rm -rf -- "$root"
  fi
}
pid=""
trap cleanup EXIT
trap '[ -n "$pid" ] && kill -KILL -- -"$pid" 2>/dev/null; exit 130' INT TERM

for d in home/quelto tmp/quelto/USB tmp/runtime dev/disk/by-label etc/init.d proc \
         sys/class/graphics/fb0 stubs bin deskhome; do
  mkdir -p "$root/$d"
done
chmod 700 "$root/tmp/runtime"

export PANEL_ROOT="$root"
export PANEL_SANDBOX_BASE="$base"
export TMPDIR="$root/tmp"
export PATH="$root/stubs:$PATH"
export HOME="$root/deskhome"
export XDG_RUNTIME_DIR="$root/tmp/runtime"
export QT_QPA_PLATFORM=offscreen
export QT_QUICK_BACKEND=software
export QML_DISABLE_DISK_CACHE=1

cd "$root" || exit 2
# The test leads a process group of its own: whatever it leaves running when it dies
# (a peer such as Xvfb, which holds the output pipe of ctest) is stopped with it, so a
# crashed test fails at once instead of at its time limit.
if [ -n "${PANEL_MEMCHECK_DIR:-}" ]; then
  # The interpreter of the QML engine instead of its JIT, whose code valgrind
  # cannot follow. One log per test process; leaks and uses of undefined values
  # are not the check's business (the invalid reads and writes are).
  export QV4_FORCE_INTERPRETER=1
  vg_log="$PANEL_MEMCHECK_DIR/$(basename "$1").%p.log"
  setsid valgrind --tool=memcheck --num-callers=40 --error-limit=no --leak-check=no \
    --undef-value-errors=no --fullpath-after= --child-silent-after-fork=yes --trace-children=no \
    --suppressions="${PANEL_MEMCHECK_SUPPRESSIONS:-/dev/null}" --log-file="$vg_log" "$@" &
else
  setsid "$@" &
fi
pid=$!
wait "$pid"
rc=$?
kill -KILL -- -"$pid" 2>/dev/null
exit $rc
