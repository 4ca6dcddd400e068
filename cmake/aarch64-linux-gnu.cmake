# Cross-build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the
# programs and the tests run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The cross C library in /usr/aarch64-linux-gnu, and Debian's multiarch
# packages for the target (libmpfr-dev:arm64, the tests' reference) in
# /usr/lib/aarch64-linux-gnu and /usr/include/aarch64-linux-gnu, where the
# compiler finds them too. Searches under / look in the target's multiarch
# folders first, and never in the host's (/usr/lib/x86_64-linux-gnu).
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator by its full path (the tests start it with execv); cached, so
# that tools/test-platforms finds it in the build too. The programs run on
# Debian's arm64 run-time libraries (libc6:arm64, libstdc++6:arm64), found in
# the multiarch folders as on an ARM64 machine: a dynamic loader from the
# cross C library with the multiarch C library beside it hangs.
find_program(BURGERS_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${BURGERS_QEMU_AARCH64}"
    CACHE STRING "How the build's programs are started on this machine")
