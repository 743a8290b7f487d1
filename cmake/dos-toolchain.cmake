# 16-bit real-mode code for DOS on a 386, built with clang and lld.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_ASM_COMPILER clang-14)
set(CMAKE_AR llvm-ar-14)
set(CMAKE_RANLIB llvm-ranlib-14)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# -fno-pic: Debian's clang builds position-independent code by default.
# -nostdlibinc: only the compiler's own freestanding headers are reachable.
set(SVGAWIN_DOS_FLAGS "-m16 -march=i386 -Os -ffreestanding -nostdlibinc -fno-exceptions -fno-rtti -fno-pic -fno-stack-protector -nostdlib -fno-asynchronous-unwind-tables -fno-threadsafe-statics -ffunction-sections -fdata-sections -mregparm=3 -DPLATFORM_DOS")
set(CMAKE_C_FLAGS_INIT "${SVGAWIN_DOS_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${SVGAWIN_DOS_FLAGS}")
set(CMAKE_ASM_FLAGS_INIT "-m16 -march=i386")

# Programs are linked by lld alone (no C library, no compiler runtime: the
# 32-bit ones hang in real mode) into an ELF file that tools/elf_to_mz turns
# into an MZ executable. The group lets the core libraries and the platform
# refer to each other in any order.
set(CMAKE_CXX_LINK_EXECUTABLE
    "ld.lld-14 <LINK_FLAGS> -o <TARGET> <OBJECTS> --start-group <LINK_LIBRARIES> --end-group")
set(SVGAWIN_DOS ON CACHE BOOL "" FORCE)
