// Building and rebuilding the emulated PC.
#include "pc/emu/state.h"

namespace emu {
Machine* gMachine = nullptr;

Machine& BuildMachine() {
  ResetMachine();
  return *gMachine;
}

Hooks& TheHooks() {
  static Hooks* hooks = new Hooks();
  return *hooks;
}

void ResetMachine(const MachineConfig& config) {
  delete gMachine;
  gMachine = new Machine();
  gMachine->config = config;
  ResetAdapter(config);  // first: the ROM lists its modes
  ResetRom(config);
  ResetXms(config);
  ResetDosMemory(config);
  ResetFiles(config);
}

const MachineConfig& CurrentConfig() { return TheMachine().config; }

// The machine exists from the start, so that the video window is valid even
// for a program that draws before its first BIOS call.
namespace {
const bool gBuiltAtStart = (TheMachine(), true);
}  // namespace

}  // namespace emu
