// The second code segment: objects compiled to be movable (they carry the
// section .svgawin.far, see pc/dos/far_code.h) are rewritten so that their
// code runs in a code segment of its own, reached by far transfers:
//
// - their code sections are renamed .fartext.*, which pc/dos/dos.ld links
//   into the second segment;
// - a function F they define becomes F.far; the near segment gets a thunk
//   named F (pushl $F.far; jmp __svgawin_call_far), so that calls of the
//   rest of the program and every function pointer reach it;
// - their calls of a function outside them go to a thunk in the far
//   segment, S.to_near (pushl $S; jmp __svgawin_call_near);
// - every address of one of their functions that they store or pass (a
//   pointer in a table, an initialiser) is the address of its near thunk,
//   so that a function pointer is always a near-segment address, whoever
//   took it. Their own calls through pointers go through the compiler's
//   __x86_indirect_thunk_<register> calls (-mretpoline-external-thunk),
//   which as calls of a function outside them reach the near segment.
//
// pc/dos/far_calls.S holds the two transfer routines: they keep the
// caller's stack exactly as a near call leaves it (arguments, a callee that
// pops its own) and keep the return address on a stack of their own.
#pragma once

#include <string>
#include <vector>

#include "elf_object.h"

namespace far_code {

bool IsMovable(const elf::Object& object);

// Rewrites the movable objects in place, all of one program's at once, so
// that their calls of one another stay direct. Each object gets the thunks
// of its own functions and of the near functions it calls, so that the
// link still takes from an archive only the objects the program uses.
void Rewrite(const std::vector<elf::Object*>& movable);

}  // namespace far_code
