// The transfers between the two code segments of a program whose movable
// code (tools/elf_to_mz/far_code.h) was linked into a second segment.
//
// A thunk pushes the address of the function it stands for and jumps here,
// so a transfer starts with the target above the caller's near return
// address, and the arguments above both. The transfer moves the return
// address onto a stack of its own, puts the address of its return routine
// in the caller's place and jumps to the target in the other segment: the
// target finds its arguments exactly as after a near call and may pop some
// of them itself (a returned structure's address). Its return routine then
// takes the caller's return address back and returns into the caller's
// segment. EAX, EDX and ECX (the arguments passed in registers) reach the
// target unchanged and EDX:EAX its result the caller; only ECX, which no
// result uses, is free on the way back.
//
// The second segment starts at the first paragraph after the near code
// (__svgawin_far_paragraphs, from pc/dos/dos.ld). The scratch words are not
// used by the interrupt handlers, which never leave the near segment.
        .code16

        .section .text.svgawin_call_far,"ax"
        .globl __svgawin_call_far
__svgawin_call_far:                     // near: [far target][near return]...
        pushw   DosCodeSegment
        addw    $__svgawin_far_paragraphs, %ss:(%esp)
        pushw   $FarEntry
        lretw

        .section .fartext.svgawin_call_near,"ax"
        .globl __svgawin_call_near
__svgawin_call_near:                    // far: [near target][far return]...
        pushw   DosCodeSegment
        pushw   $NearEntry
        lretw

// Entry <Segment>Entry: in the target's segment, with [target][return]...
// on the stack. <Segment>Return: where the target returns to. More
// transfers inside one another than the return stack holds stop the
// program with a line of its own, in text mode, and status 255, rather than
// overwrite the data beyond that stack.
.macro TRANSFER entry, return, back_paragraphs
\entry:
        popl    TransferTarget
        movw    %bx, TransferScratch
        movw    TransferTop, %bx
        cmpw    $TransferDepth * 4, %bx
        jae     1f
        popl    TransferStack(%bx)
        addw    $4, %bx
        movw    %bx, TransferTop
        movw    TransferScratch, %bx
        pushl   $\return
        jmpl    *TransferTarget
\return:
        movzwl  TransferTop, %ecx
        subw    $4, %cx
        movw    %cx, TransferTop
        pushw   DosCodeSegment
        .if \back_paragraphs
        addw    $__svgawin_far_paragraphs, %ss:(%esp)
        .endif
        pushw   TransferStack(%ecx)
        lretw
1:      movw    $0x0003, %ax
        int     $0x10
        movw    $TooDeepMessage, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4CFF, %ax
        int     $0x21
.endm

        .set    TransferDepth, 64
        .section .fartext.svgawin_far_entry,"ax"
        TRANSFER FarEntry, FarReturn, 0
        .section .text.svgawin_near_entry,"ax"
        TRANSFER NearEntry, NearReturn, 1

        .section .rodata.svgawin_too_deep,"a"
TooDeepMessage:
        .ascii  "calls between the code segments nested too deeply\r\n$"

        .bss
        .p2align 2
TransferTarget:     .long 0
TransferScratch:    .word 0
TransferTop:        .word 0     // bytes of TransferStack in use
TransferStack:      .space 4 * TransferDepth
