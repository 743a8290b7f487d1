// The calls through a function pointer of movable code (compiled with
// -mretpoline-external-thunk, see tools/elf_to_mz/far_code.h) name the
// register that holds the target. Every function pointer is a near-segment
// address, so in the near segment these are plain indirect jumps; movable
// code that was moved reaches them through its thunks into the near segment.
        .code16
.irp reg, eax, ecx, edx, edi
        .section .text.__x86_indirect_thunk_\reg,"ax"
        .globl __x86_indirect_thunk_\reg
__x86_indirect_thunk_\reg:
        jmpl    *%\reg
.endr
