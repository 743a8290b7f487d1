// DosInterrupt (vector, registers): one BIOS, DOS or driver call with a
// full register set, for the C++ side of the platform.
//
// Called with the 32-bit cdecl convention of the -m16 code (calll, 4-byte
// arguments). EBX, ESI, EDI, EBP, DS, ES and GS are the caller's again on
// return: a BIOS is free to use them, the compiled code is not.
        .code16
        .text

        .globl DosInterrupt
DosInterrupt:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushw   %gs
        pushw   %es
        pushw   %ds
        // 0 ds, 2 es, 4 gs, 6 edi, 10 esi, 14 ebx, 18 ebp, 22 return,
        // 26 vector, 30 registers
        movl    30(%esp), %eax
        pushl   %eax                    // the record, found again after the call
        movb    30(%esp), %cl           // the vector
        movl    $.Lfar, %edx
        cmpb    $0x10, %cl
        jne     1f
        movl    $.Lint10, %edx
1:      cmpb    $0x16, %cl
        jne     1f
        movl    $.Lint16, %edx
1:      cmpb    $0x21, %cl
        jne     1f
        movl    $.Lint21, %edx
1:      cmpb    $0x2f, %cl
        jne     1f
        movl    $.Lint2f, %edx
1:      cmpb    $0x33, %cl
        jne     1f
        movl    $.Lint33, %edx
1:      pushl   %edx                    // retl below jumps there
        movw    14(%eax), %dx
        movw    %dx, %es
        movw    2(%eax), %bx
        movw    4(%eax), %cx
        movw    6(%eax), %dx
        movw    8(%eax), %si
        movw    10(%eax), %di
        movw    12(%eax), %bp
        movw    0(%eax), %ax
        retl

.Lint10: int     $0x10
        jmp     .Lstore
.Lint16: int     $0x16
        jmp     .Lstore
.Lint21: int     $0x21
        jmp     .Lstore
.Lint2f: int     $0x2f
        jmp     .Lstore
.Lint33: int     $0x33
        jmp     .Lstore
.Lfar:  lcallw  *DosFarCallTarget

.Lstore:
        pushfw
        pushl   %eax
        pushw   %ss                     // SS is the data segment throughout
        popw    %ds
        movl    6(%esp), %eax           // the record
        movw    %bx, 2(%eax)
        movw    %cx, 4(%eax)
        movw    %dx, 6(%eax)
        movw    %si, 8(%eax)
        movw    %di, 10(%eax)
        movw    %bp, 12(%eax)
        movw    %es, %dx
        movw    %dx, 14(%eax)
        popl    %ecx
        movw    %cx, 0(%eax)
        popw    %cx
        movw    %cx, 16(%eax)
        addl    $4, %esp
        popw    %ds
        popw    %es
        popw    %gs
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        cld
        retl

// DosMoveWindow (window, position): the mode's own window function (VBE
// 4F05h without the interrupt), far-called with BL = window, BH = 0 and
// DX = position. It may change AX and DX, and a BIOS may use the others:
// the same registers as DosInterrupt's are the caller's again on return.
        .globl DosMoveWindow
DosMoveWindow:
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushl   %ebp
        pushw   %gs
        pushw   %es
        pushw   %ds
        // 0 ds, 2 es, 4 gs, 6 ebp, 10 edi, 14 esi, 18 ebx, 22 return,
        // 26 window, 30 position
        movzbw  26(%esp), %bx
        movw    30(%esp), %dx
        lcallw  *DosWindowFunction
        popw    %ds
        popw    %es
        popw    %gs
        popl    %ebp
        popl    %edi
        popl    %esi
        popl    %ebx
        cld
        retl

        .data
        .globl DosWindowFunction
        .p2align 2
DosWindowFunction:
        .long   0

        .globl DosFarCallTarget
        .p2align 2
DosFarCallTarget:
        .long   0
