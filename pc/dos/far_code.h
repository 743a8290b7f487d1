// Included (-include) by the sources that may run from a program's second
// code segment: an object carrying this section is one the DOS link may
// move there when the program's code does not fit one segment
// (tools/elf_to_mz/far_code.h).
#pragma once
__asm__(".pushsection .svgawin.far,\"\",@progbits\n.byte 1\n.popsection");
