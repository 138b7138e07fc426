# Shared by run.sh and test.sh: install what is missing, configure and build.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"

PACKAGES=(build-essential cmake libwxgtk3.2-dev antlr libantlr-dev xvfb xauth locales
          fonts-dejavu-core libgtest-dev libbenchmark-dev ccache xdotool xclip x11-utils openbox
          poppler-utils
          clang libclang-rt-dev
          lua5.4 liblua5.4-dev libinih-dev) # benchmark baselines only

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
  # Number text is tested under a comma-decimal locale.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "Generating locale de_DE.UTF-8"
    as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

# configure DIR [cmake options...]
configure() {
  local dir="$1"
  shift
  # ccache keeps repeated builds on one machine short, whatever the folder.
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}

# build DIR [cmake options...]
build() {
  configure "$@"
  cmake --build "$1" -j "$JOBS"
}

# Runs a command with a private X server for the windowed code, on the
# toolkit's X11 back end without the accessibility bridge. The server picks a
# free display itself, so parallel runs on one machine never collide, and never
# resets: a reset when the last test program leaves would close the connection
# of one that is starting.
with_display() {
  local tmp pid rc=0
  tmp="$(mktemp -d)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" >"$tmp/log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$tmp/display" ]; then
    cat "$tmp/log" >&2
    kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
    echo "Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$tmp/display")" GDK_BACKEND=x11 NO_AT_BRIDGE=1 "$@" || rc=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$tmp"
  return "$rc"
}
