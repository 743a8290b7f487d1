// Routes a program's new- and delete-expressions to the toolkit's heap
// (mem/memory.h). svgawin_add_program compiles every source of a program
// with this header included first (-include); nothing else includes it.
//
// Why this way. On the host the program shares its process with the
// front-end and the C library, whose global operator new must stay theirs;
// only the program's own expressions may reach the heap that is the same
// size as on DOS. And out of memory a new-expression must give a null
// pointer without running the constructor on it: the compiler checks the
// result only when the allocation function is declared not to throw,
// which the global operator new (declared by the compiler itself) is not.
// So here `new` becomes a placement new-expression with a tag, whose
// allocation function is this heap's and does not throw; the compiler
// then checks for null and skips the constructor. The delete-expressions
// call the global operator delete under the names below (an assembler
// name of their own), which the heap defines; the front-end's deletes
// keep the C library's.
//
// Consequences for a program: write `new T`, `new T[n]`, `delete p` and
// `delete[] p` as usual and test the result of new against null. A
// program cannot define an operator new of its own, nor use a placement
// new, while `new` is this macro; `#undef new` before such code.
#pragma once

#include <stddef.h>

struct MemNewTag {};
inline constexpr MemNewTag MemNewPlace{};

void* operator new(size_t bytes, MemNewTag) noexcept;
void* operator new[](size_t bytes, MemNewTag) noexcept;
// What the constructor-less path of a failed new calls (never, with
// -fno-exceptions; declared so that the pair is complete).
void operator delete(void* block, MemNewTag) noexcept;
void operator delete[](void* block, MemNewTag) noexcept;

void operator delete(void* block) noexcept __asm__("MemProgramDelete");
void operator delete[](void* block) noexcept __asm__("MemProgramDeleteArray");
void operator delete(void* block, size_t bytes) noexcept __asm__("MemProgramDeleteSized");
void operator delete[](void* block, size_t bytes) noexcept __asm__("MemProgramDeleteArraySized");

#define new new (MemNewPlace)
