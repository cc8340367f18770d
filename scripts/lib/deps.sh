# Installs what building, testing and running the programs need, when it is missing.
qyx_packages=(g++ cmake locales ninja-build pkg-config libwxgtk3.2-dev libgtk-3-dev libgtest-dev libgmock-dev
              xvfb xauth x11-utils libx11-dev fonts-dejavu-core fonts-dejavu-extra imagemagick xdotool
              clang libclang-rt-14-dev)

qyx_ensure_packages() {
  local missing=()
  local p
  for p in "${qyx_packages[@]}" "$@"; do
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
