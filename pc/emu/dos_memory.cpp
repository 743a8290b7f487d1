// The emulated DOS's memory allocation (int 21h 48h, 49h, 4Ah) over one
// arena of free conventional memory below the 640 KB line, with DOS's
// first-fit choice and its control block of one paragraph before every
// block, and the far copies into and out of the blocks it gave.
#include <string.h>

#include "pc/emu/bios.h"
#include "pc/emu/state.h"

namespace emu {
namespace {

constexpr uint16_t kTopSegment = 0xA000;  // the 640 KB line
constexpr uint16_t kNotEnoughMemory = 8;
constexpr uint16_t kBadBlock = 9;

DosMemoryState& State() { return TheMachine().dosMemory; }

// The used block whose segment is `segment`, or an index past the end.
size_t UsedBlock(uint16_t segment) {
  std::vector<DosMemoryBlock>& blocks = State().blocks;
  for (size_t i = 0; i < blocks.size(); ++i)
    if (blocks[i].used && blocks[i].segment == segment) return i;
  return blocks.size();
}

// Block i becomes `paragraphs` long; what is left after it (with a control
// block of its own) becomes a free block, merged with a free one after.
void CutTo(size_t i, uint16_t paragraphs) {
  std::vector<DosMemoryBlock>& blocks = State().blocks;
  const uint32_t rest = uint32_t(blocks[i].paragraphs) - paragraphs;
  blocks[i].paragraphs = paragraphs;
  if (rest == 0) return;
  DosMemoryBlock free = {uint16_t(blocks[i].segment + paragraphs + 1), uint16_t(rest - 1), false};
  blocks.insert(blocks.begin() + long(i) + 1, free);
  if (i + 2 < blocks.size() && !blocks[i + 2].used) {
    blocks[i + 1].paragraphs = uint16_t(blocks[i + 1].paragraphs + 1 + blocks[i + 2].paragraphs);
    blocks.erase(blocks.begin() + long(i) + 2);
  }
}

// The linear range [segment:offset, + length) in the arena's bytes, or a
// fault when it is not wholly inside one block DOS gave out.
uint8_t* InsideABlock(uint16_t segment, uint32_t offset, uint16_t length) {
  DosMemoryState& state = State();
  const uint64_t start = uint64_t(segment) * 16 + offset, end = start + length;
  for (const DosMemoryBlock& block : state.blocks) {
    const uint64_t first = uint64_t(block.segment) * 16, last = first + uint64_t(block.paragraphs) * 16;
    if (block.used && start >= first && end <= last)
      return state.bytes.data() + (start - uint64_t(state.firstSegment) * 16);
  }
  Fault("far copy of %u bytes at %04X:%X, outside every block DOS gave out", length, segment, offset);
}

}  // namespace

void ResetDosMemory(const MachineConfig& config) {
  DosMemoryState& state = State();
  state = DosMemoryState();
  const uint32_t paragraphs = config.dosFreeKb > 600 ? 600 * 64 : config.dosFreeKb * 64;
  if (paragraphs < 2) return;
  state.firstSegment = uint16_t(kTopSegment - paragraphs);
  state.bytes.assign(size_t(paragraphs) * 16, 0);
  state.blocks.push_back({uint16_t(state.firstSegment + 1), uint16_t(paragraphs - 1), false});
}

uint16_t DosMemoryAllocate(uint16_t paragraphs, uint16_t* segment, uint16_t* largest) {
  std::vector<DosMemoryBlock>& blocks = State().blocks;
  uint16_t most = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].used) continue;
    if (blocks[i].paragraphs >= paragraphs) {
      CutTo(i, paragraphs);
      blocks[i].used = true;
      *segment = blocks[i].segment;
      return 0;
    }
    if (blocks[i].paragraphs > most) most = blocks[i].paragraphs;
  }
  *largest = most;
  return kNotEnoughMemory;
}

uint16_t DosMemoryFree(uint16_t segment) {
  std::vector<DosMemoryBlock>& blocks = State().blocks;
  size_t i = UsedBlock(segment);
  if (i == blocks.size()) return kBadBlock;
  blocks[i].used = false;
  if (i + 1 < blocks.size() && !blocks[i + 1].used) {
    blocks[i].paragraphs = uint16_t(blocks[i].paragraphs + 1 + blocks[i + 1].paragraphs);
    blocks.erase(blocks.begin() + long(i) + 1);
  }
  if (i > 0 && !blocks[i - 1].used) {
    blocks[i - 1].paragraphs = uint16_t(blocks[i - 1].paragraphs + 1 + blocks[i].paragraphs);
    blocks.erase(blocks.begin() + long(i));
  }
  return 0;
}

uint16_t DosMemoryResize(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
  std::vector<DosMemoryBlock>& blocks = State().blocks;
  size_t i = UsedBlock(segment);
  if (i == blocks.size()) return kBadBlock;
  if (paragraphs <= blocks[i].paragraphs) {
    CutTo(i, paragraphs);
    return 0;
  }
  uint32_t most = blocks[i].paragraphs;
  if (i + 1 < blocks.size() && !blocks[i + 1].used) most += 1 + blocks[i + 1].paragraphs;
  if (paragraphs > most) {
    *largest = uint16_t(most);
    return kNotEnoughMemory;
  }
  blocks[i].paragraphs = uint16_t(most);
  blocks.erase(blocks.begin() + long(i) + 1);
  CutTo(i, paragraphs);
  return 0;
}

void DosMemoryWrite(uint16_t segment, uint32_t offset, const void* source, uint16_t length) {
  memcpy(InsideABlock(segment, offset, length), source, length);
}

void DosMemoryRead(void* destination, uint16_t segment, uint32_t offset, uint16_t length) {
  memcpy(destination, InsideABlock(segment, offset, length), length);
}

}  // namespace emu
