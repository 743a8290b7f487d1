// _start: the first instruction of every DOS program of this project.
//
// The MZ header sets CS:IP here and SS:SP to the data segment, which holds
// the initialised data, then the zero data, then the stack up to the end of
// the 64 KB segment. DOS leaves ES = DS = the PSP and does not clear memory.
        .code16
        .section .text.start,"ax"

        .globl _start
_start:
        cli
        movw    %es, %bx                // the PSP
        movw    %ss, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movl    $0xFFFC, %esp           // upper half of ESP zero: the compiled
        sti                             // code addresses the stack with ESP
        cld
        movl    $__bss_start, %edi
        movl    $__bss_end, %ecx
        subl    %edi, %ecx
        xorl    %eax, %eax
        rep stosb %al, %es:(%edi)
        movw    %ds, %ax
        movw    %ax, DosDataSegment
        movw    %ax, %cs:DosMouseDataSegment
        movw    %cs, %ax
        movw    %ax, DosCodeSegment
        movw    %bx, DosPspSegment
        movw    $0xA000, %ax
        movw    %ax, %gs
        xorl    %eax, %eax
        movl    %eax, %ebp
        calll   DosStart                // never returns
1:      hlt
        jmp     1b

        .bss
        .globl DosDataSegment, DosCodeSegment, DosPspSegment
DosDataSegment: .word 0
DosCodeSegment: .word 0
DosPspSegment:  .word 0
