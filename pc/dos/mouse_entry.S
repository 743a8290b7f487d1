// DosMouseEntry: the event handler the mouse driver far-calls with
// AX = condition, BX = buttons, CX = x, DX = y.
//
// The driver calls it on its own stack and with any DS, and DOSBox with
// interrupts enabled. So the entry keeps interrupts off, finds the
// program's data segment in a word of its own code segment, moves to a
// private stack and calls DosMouseDispatch with the arguments on the stack,
// which passes them on to DosMouseHandler in the compiled code's own
// convention. That handler turns interrupts on again when it has stored
// position and buttons; a call that arrives before this one is back on the
// driver's stack finds DosMouseBusy set and returns at once, so the private
// stack is never entered twice.
        .code16
        .text

        .globl DosMouseEntry
DosMouseEntry:
        cli
        pushw   %ds
        pushw   %es
        pushal
        movw    %cs:DosMouseDataSegment, %si
        movw    %si, %ds
        cmpb    $0, DosMouseBusy
        jne     .Lreturn
        movb    $1, DosMouseBusy
        movw    %si, %es
        movw    %ss, DosMouseSavedSs
        movl    %esp, DosMouseSavedEsp
        movw    %si, %ss
        movl    $DosMouseStackTop, %esp
        cld
        movzwl  %dx, %edx
        pushl   %edx
        movzwl  %cx, %ecx
        pushl   %ecx
        movzwl  %bx, %ebx
        pushl   %ebx
        movzwl  %ax, %eax
        pushl   %eax
        calll   DosMouseDispatch
        cli
        movw    DosMouseSavedSs, %ss
        movl    DosMouseSavedEsp, %esp
        movb    $0, DosMouseBusy
.Lreturn:
        popal
        popw    %es
        popw    %ds
        lretw

        // Written once by the start-up code: the entry's only way to its data.
        .globl DosMouseDataSegment
DosMouseDataSegment:
        .word   0

        .data
        .globl DosMouseHandler
        .p2align 2
DosMouseHandler:
        .long   0
DosMouseSavedEsp:
        .long   0
DosMouseSavedSs:
        .word   0
        .globl DosMouseBusy
DosMouseBusy:
        .byte   0

        .bss
        .p2align 4
DosMouseStack:
        .space  1024
DosMouseStackTop:
