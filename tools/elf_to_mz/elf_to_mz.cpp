// elf_to_mz IN.elf OUT.EXE: turns a program linked with pc/dos/dos.ld into
// a small-model MZ executable.
//
// The ELF holds executable sections (the code segment, addresses from 0)
// and data sections (the data segment, also from 0: initialised data, then
// zero data). The executable is a 32-byte header, the code padded to a
// paragraph, then the initialised data. It needs no relocations: the loader
// relocates CS and SS itself, and SS = DS is all the start-up code needs.
// The data segment is a full 64 KB: zero data and the stack follow the
// initialised data, and SP starts at its top.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSegmentBytes = 65536;
constexpr uint32_t kMinimumStack = 8192;
constexpr uint16_t kStackTop = 0xFFFC;  // the start-up code sets ESP to this too

struct Image {
  std::vector<uint8_t> code;
  std::vector<uint8_t> data;  // initialised part of the data segment
  uint32_t dataEnd = 0;       // end of the zero data
  uint32_t entry = 0;
};

template <typename T>
T Read(const std::vector<uint8_t>& file, size_t offset) {
  T value;
  if (offset + sizeof(T) > file.size()) throw std::string("truncated ELF file");
  std::memcpy(&value, file.data() + offset, sizeof(T));
  return value;
}

void Place(std::vector<uint8_t>& segment, uint32_t address, const uint8_t* bytes,
           uint32_t size) {
  if (segment.size() < address + size) segment.resize(address + size);
  std::memcpy(segment.data() + address, bytes, size);
}

Image Load(const std::vector<uint8_t>& file) {
  if (file.size() < 52 || std::memcmp(file.data(), "\x7f" "ELF\x01\x01", 6) != 0)
    throw std::string("not a 32-bit little-endian ELF file");
  Image image;
  image.entry = Read<uint32_t>(file, 24);
  uint32_t sectionTable = Read<uint32_t>(file, 32);
  uint16_t entrySize = Read<uint16_t>(file, 46);
  uint16_t count = Read<uint16_t>(file, 48);
  constexpr uint32_t kAlloc = 2, kExec = 4, kNoBits = 8;
  for (uint16_t i = 0; i < count; ++i) {
    size_t at = sectionTable + (size_t)i * entrySize;
    uint32_t type = Read<uint32_t>(file, at + 4);
    uint32_t flags = Read<uint32_t>(file, at + 8);
    uint32_t address = Read<uint32_t>(file, at + 12);
    uint32_t offset = Read<uint32_t>(file, at + 16);
    uint32_t size = Read<uint32_t>(file, at + 20);
    if (!(flags & kAlloc) || size == 0) continue;
    if (type != kNoBits && offset + (size_t)size > file.size())
      throw std::string("section outside the file");
    if (address + (uint64_t)size > kSegmentBytes)
      throw std::string("a section runs past 64 KB");
    if (flags & kExec) {
      Place(image.code, address, file.data() + offset, size);
    } else if (type == kNoBits) {
      if (address + size > image.dataEnd) image.dataEnd = address + size;
    } else {
      Place(image.data, address, file.data() + offset, size);
      if (address + size > image.dataEnd) image.dataEnd = address + size;
    }
  }
  return image;
}

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  out[at] = (uint8_t)value;
  out[at + 1] = (uint8_t)(value >> 8);
}

std::vector<uint8_t> MakeExecutable(Image image) {
  if (image.dataEnd + kMinimumStack > kStackTop)
    throw std::string("data segment too large: ") + std::to_string(image.dataEnd) +
        " bytes leave less than " + std::to_string(kMinimumStack) + " for the stack";
  image.code.resize((image.code.size() + 15) & ~(size_t)15);
  image.data.resize((image.data.size() + 15) & ~(size_t)15);
  std::vector<uint8_t> out(32, 0);
  out.insert(out.end(), image.code.begin(), image.code.end());
  out.insert(out.end(), image.data.begin(), image.data.end());
  uint32_t fileSize = (uint32_t)out.size();
  uint32_t extraParagraphs = (kSegmentBytes - (uint32_t)image.data.size()) / 16;
  out[0] = 'M';
  out[1] = 'Z';
  Put16(out, 2, fileSize % 512);
  Put16(out, 4, (fileSize + 511) / 512);
  Put16(out, 6, 0);                 // relocations
  Put16(out, 8, 2);                 // header paragraphs
  Put16(out, 10, extraParagraphs);  // minimum and maximum: exactly the segment,
  Put16(out, 12, extraParagraphs);  // so that the rest of memory stays free
  Put16(out, 14, (uint32_t)image.code.size() / 16);  // SS, relative
  Put16(out, 16, kStackTop);
  Put16(out, 18, 0);
  Put16(out, 20, image.entry);      // IP
  Put16(out, 22, 0);                // CS, relative
  Put16(out, 24, 0x1C);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: elf_to_mz IN.elf OUT.EXE\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::string("cannot read ") + argv[1];
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    Image image = Load(file);
    std::printf("%s: code %zu bytes, data %zu bytes, zero data %u bytes, stack %u bytes\n",
                argv[2], image.code.size(), image.data.size(),
                image.dataEnd - (uint32_t)image.data.size(), kStackTop - image.dataEnd);
    std::vector<uint8_t> exe = MakeExecutable(image);
    std::ofstream out(argv[2], std::ios::binary);
    out.write((const char*)exe.data(), (std::streamsize)exe.size());
    if (!out) throw std::string("cannot write ") + argv[2];
  } catch (const std::string& error) {
    std::fprintf(stderr, "elf_to_mz: %s\n", error.c_str());
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
