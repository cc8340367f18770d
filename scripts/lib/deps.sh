# Installs what building, testing and running the programs need, when it is missing.
qyx_packages=(g++ cmake locales ninja-build pkg-config libwxgtk3.2-dev libgtk-3-dev libgtest-dev libgmock-dev
              xvfb xauth x11-utils libx11-dev fonts-dejavu-core fonts-dejavu-extra imagemagick xdotool
              clang)

# The compiler runtime (libFuzzer, sanitizers) of the installed clang's own
# major version, e.g. libclang-rt-14-dev; nothing when clang is missing.
qyx_clang_runtime() {
  local major
  major=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\)\..*/\1/p' | head -n 1)
  [ -n "$major" ] && echo "libclang-rt-$major-dev"
  return 0
}

qyx_ensure_packages() {
  qyx_install_missing "${qyx_packages[@]}" "$@"
  # Known only once clang is there.
  local runtime
  runtime=$(qyx_clang_runtime)
  [ -z "$runtime" ] || qyx_install_missing "$runtime"
}

qyx_install_missing() { # qyx_install_missing <package>...
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

qyx_build() { # qyx_build <dir> [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -- -j"$(nproc)"
}
