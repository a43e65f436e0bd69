# Cross-build for 32-bit x86 with Debian's cross compiler and the i386 libraries of multiarch. An x86-64 kernel runs
# the programs itself; ORVANTA_I386_EMULATOR (for instance qemu-i386) stands in where it cannot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
if(ORVANTA_I386_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANTA_I386_EMULATOR})
endif()
