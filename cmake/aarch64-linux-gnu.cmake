# Cross-build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the
# programs and the tests run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator by its full path (the tests start it with execv), with the
# target's C library beside the dynamic loader it names; cached, so that
# tools/test-platforms finds it in the build too.
find_program(BURGERS_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${BURGERS_QEMU_AARCH64};-L;/usr/aarch64-linux-gnu"
    CACHE STRING "How the build's programs are started on this machine")
