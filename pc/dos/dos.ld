/* Small model: the code segment and the data segment each start at
   offset 0 (they overlap in the ELF address space on purpose; the MZ
   converter puts them in separate paragraphs). */
ENTRY(_start)
SECTIONS
{
  .text 0 : {
    *(.text.start)
    *(.text .text.*)
  }
  /* A program whose code does not fit one segment: its movable code
     (tools/elf_to_mz/far_code.h), from offset 0 of a second code segment
     that starts at the first paragraph after the first. Its load address
     (which the MZ converter does not use) is set apart so that the linker
     gives it a program header, and file offsets, of its own. */
  .fartext 0 : AT(0x20000) {
    *(.fartext .fartext.*)
  }
  __svgawin_far_paragraphs = (SIZEOF(.text) + 15) / 16;
  .data 0 : {
    /* No object may sit at offset 0: a pointer to it would be the null
       pointer (the string "OptionBox 3" once landed there and read as no
       caption at all). */
    LONG(0) LONG(0) LONG(0) LONG(0)
    *(.rodata .rodata.*)
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
    *(.data .data.*)
    . = ALIGN(16);
  }
  .bss : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(4);
    __bss_end = .;
  }
  /* The program's heap (mem/heap_storage.h), last, in the free space below
     the stack: zero data the start-up code need not clear (the heap sets
     up its own records), in a section of its own so that the DOS link can
     report its size. */
  .heap (NOLOAD) : ALIGN(16) {
    *(.heap)
  }
  /DISCARD/ : {
    *(.comment) *(.note*) *(.svgawin.far) *(.eh_frame*) *(.fini_array*) *(.dtors)
  }
}
