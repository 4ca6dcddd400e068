# shellcheck shell=bash
# Sourced by the tools from the top of the checkout: the Debian packages each
# target needs, and the configure-then-build step every script takes.

# The packages for one target, beyond the build's own (tools/install-deps):
#   arm64    the cross compiler, the emulator and the arm64 libraries the
#            programs run on (MPFR is the exponential's tests' reference);
#   windows  the mingw-w64 cross compiler;
#   wine     what runs the Windows programs here;
#   web      Emscripten and Node, which build the page;
#   browser  the headless browsers that the page's tests drive;
#   deb      what CPack's Debian generator calls (dpkg-shlibdeps, file);
#   checks   what tools/test-package tries the packages with.
packages_for() {
  case $1 in
    arm64) echo g++-aarch64-linux-gnu qemu-user libc6:arm64 libstdc++6:arm64 libmpfr-dev:arm64 ;;
    windows) echo g++-mingw-w64-x86-64-posix ;;
    wine) echo wine64 ;;
    web) echo emscripten nodejs node-acorn ;;
    browser) echo chromium firefox-esr ;;
    deb) echo dpkg-dev file ;;
    checks) echo lintian man-db gnuplot-nox unzip ;;
    *)
      echo "packages_for: no target $1" >&2
      return 1
      ;;
  esac
}

# Installs what the build and the given targets need, if anything is missing.
install_for() {
  local target list packages=() target_packages
  for target in "$@"; do
    list=$(packages_for "$target") || return 1
    read -ra target_packages <<<"$list"
    packages+=("${target_packages[@]}")
  done
  tools/install-deps "${packages[@]}"
}

# Configures a preset quietly and builds it, or only the given targets.
configure_and_build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  if [ $# -eq 0 ]; then
    cmake --build --preset "$preset"
  else
    cmake --build --preset "$preset" --target "$@"
  fi
}
