// The parts of 32-bit ELF relocatable objects (and of the archives that
// hold them) that the far-code rewrite reads and writes: sections with their
// bytes, the symbol table and REL relocations. An object read and written
// back unchanged links exactly as before; indices of sections and symbols
// are kept, so that groups and relocations keep pointing where they did.
// Errors are thrown as one-line std::string messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace elf {

constexpr uint32_t kProgBits = 1, kSymTab = 2, kStrTab = 3, kNoBits = 8, kRel = 9, kGroup = 17;
constexpr uint32_t kAlloc = 2, kExec = 4, kInfoLink = 0x40;
constexpr uint8_t kLocal = 0, kGlobal = 1, kWeak = 2;
constexpr uint8_t kNoType = 0, kObject = 1, kFunc = 2, kSectionSymbol = 3;
constexpr uint8_t kHidden = 2;
constexpr uint16_t kUndefined = 0, kReservedIndices = 0xFF00;
// i386 relocation types.
constexpr uint32_t k32 = 1, kPc32 = 2, k16 = 20, kPc16 = 21, k8 = 22, kPc8 = 23;

struct Section {
  std::string name;
  uint32_t type = 0, flags = 0, address = 0, link = 0, info = 0, align = 1, entrySize = 0;
  uint32_t noBitsSize = 0;     // the size of a section without bytes (zero data)
  std::vector<uint8_t> bytes;  // contents; empty for the section tables, rebuilt on writing
};

struct Symbol {
  std::string name;
  uint32_t value = 0, size = 0;
  uint8_t binding = kLocal, type = kNoType, other = 0;
  uint16_t section = kUndefined;
  bool Defined() const { return section != kUndefined && section < kReservedIndices; }
};

struct Relocation {
  uint32_t offset = 0, symbol = 0, type = 0;
};

struct Object {
  std::string path;  // for messages
  std::vector<Section> sections;
  std::vector<Symbol> symbols;
  uint32_t symbolTable = 0;  // index of the symbol table's section
  uint32_t sectionNames = 0; // index of the table of section names (LLVM shares it with the symbols')
  // The relocations of each SHT_REL section, by section index.
  std::vector<std::vector<Relocation>> relocations;
  uint16_t machine = 3;

  uint32_t FirstGlobal() const;
  // The addend stored at a relocation's place in its target section.
  int32_t Addend(uint32_t relSection, const Relocation& r) const;
  void SetAddend(uint32_t relSection, const Relocation& r, int32_t addend);
  uint32_t AddSymbol(const Symbol& symbol);  // a global one, appended
  uint32_t AddSection(const Section& section);
};

Object Read(const std::vector<uint8_t>& file, const std::string& path);
std::vector<uint8_t> Write(const Object& object);

struct Member {
  std::string name;
  std::vector<uint8_t> bytes;
};
bool IsArchive(const std::vector<uint8_t>& file);
std::vector<Member> ReadArchive(const std::vector<uint8_t>& file, const std::string& path);

std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace elf
