#include "elf_object.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace elf {
namespace {

template <typename T>
T Get(const std::vector<uint8_t>& file, size_t offset, const std::string& path) {
  T value;
  if (offset + sizeof(T) > file.size()) throw path + ": truncated ELF file";
  std::memcpy(&value, file.data() + offset, sizeof(T));
  return value;
}

template <typename T>
void Put(std::vector<uint8_t>& out, size_t offset, T value) {
  if (out.size() < offset + sizeof(T)) out.resize(offset + sizeof(T));
  std::memcpy(out.data() + offset, &value, sizeof(T));
}

std::string CString(const std::vector<uint8_t>& bytes, size_t at, const std::string& path) {
  if (at >= bytes.size()) throw path + ": a name outside its string table";
  const void* end = std::memchr(bytes.data() + at, 0, bytes.size() - at);
  if (!end) throw path + ": an unterminated name";
  return std::string((const char*)bytes.data() + at, (const char*)end);
}

// A string table built while writing: each name once.
struct Strings {
  std::vector<uint8_t> bytes{0};
  uint32_t Add(const std::string& name) {
    if (name.empty()) return 0;
    const uint32_t at = (uint32_t)bytes.size();
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
    return at;
  }
};

}  // namespace

uint32_t Object::FirstGlobal() const {
  uint32_t i = 0;
  while (i < symbols.size() && symbols[i].binding == kLocal) ++i;
  return i;
}

int32_t Object::Addend(uint32_t relSection, const Relocation& r) const {
  const Section& target = sections[sections[relSection].info];
  const size_t width = r.type == k16 || r.type == kPc16 ? 2 : r.type == k8 || r.type == kPc8 ? 1 : 4;
  if (r.offset + width > target.bytes.size()) throw path + ": a relocation outside its section";
  if (width == 1) return (int8_t)target.bytes[r.offset];
  if (width == 2) return (int16_t)(target.bytes[r.offset] | target.bytes[r.offset + 1] << 8);
  int32_t value;
  std::memcpy(&value, target.bytes.data() + r.offset, 4);
  return value;
}

void Object::SetAddend(uint32_t relSection, const Relocation& r, int32_t addend) {
  Section& target = sections[sections[relSection].info];
  const size_t width = r.type == k16 || r.type == kPc16 ? 2 : r.type == k8 || r.type == kPc8 ? 1 : 4;
  for (size_t i = 0; i < width; ++i) target.bytes[r.offset + i] = (uint8_t)(addend >> (8 * i));
}

uint32_t Object::AddSymbol(const Symbol& symbol) {
  symbols.push_back(symbol);
  return (uint32_t)symbols.size() - 1;
}

uint32_t Object::AddSection(const Section& section) {
  sections.push_back(section);
  relocations.emplace_back();
  return (uint32_t)sections.size() - 1;
}

Object Read(const std::vector<uint8_t>& file, const std::string& path) {
  if (file.size() < 52 || std::memcmp(file.data(), "\x7f" "ELF\x01\x01", 6) != 0)
    throw path + ": not a 32-bit little-endian ELF file";
  if (Get<uint16_t>(file, 16, path) != 1) throw path + ": not a relocatable object";
  Object object;
  object.path = path;
  object.sectionNames = Get<uint16_t>(file, 50, path);
  object.machine = Get<uint16_t>(file, 18, path);
  const uint32_t table = Get<uint32_t>(file, 32, path);
  const uint16_t entrySize = Get<uint16_t>(file, 46, path);
  const uint16_t count = Get<uint16_t>(file, 48, path);
  const uint16_t namesIndex = Get<uint16_t>(file, 50, path);
  if (entrySize < 40 || namesIndex >= count) throw path + ": a broken section table";
  std::vector<uint32_t> nameOffsets(count);
  for (uint16_t i = 0; i < count; ++i) {
    const size_t at = table + (size_t)i * entrySize;
    Section s;
    nameOffsets[i] = Get<uint32_t>(file, at, path);
    s.type = Get<uint32_t>(file, at + 4, path);
    s.flags = Get<uint32_t>(file, at + 8, path);
    s.address = Get<uint32_t>(file, at + 12, path);
    const uint32_t offset = Get<uint32_t>(file, at + 16, path);
    const uint32_t size = Get<uint32_t>(file, at + 20, path);
    s.link = Get<uint32_t>(file, at + 24, path);
    s.info = Get<uint32_t>(file, at + 28, path);
    s.align = Get<uint32_t>(file, at + 32, path);
    s.entrySize = Get<uint32_t>(file, at + 36, path);
    if (s.type == kNoBits) {
      s.noBitsSize = size;
    } else if (i != 0) {
      if ((uint64_t)offset + size > file.size()) throw path + ": a section outside the file";
      s.bytes.assign(file.begin() + offset, file.begin() + offset + size);
    }
    object.sections.push_back(std::move(s));
  }
  for (uint16_t i = 0; i < count; ++i)
    object.sections[i].name = CString(object.sections[namesIndex].bytes, nameOffsets[i], path);
  object.relocations.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    Section& s = object.sections[i];
    if (s.type == kSymTab) {
      if (object.symbolTable) throw path + ": two symbol tables";
      object.symbolTable = i;
      if (s.link >= count) throw path + ": a symbol table without names";
      const std::vector<uint8_t>& names = object.sections[s.link].bytes;
      for (size_t at = 0; at + 16 <= s.bytes.size(); at += 16) {
        Symbol symbol;
        symbol.name = CString(names, Get<uint32_t>(s.bytes, at, path), path);
        symbol.value = Get<uint32_t>(s.bytes, at + 4, path);
        symbol.size = Get<uint32_t>(s.bytes, at + 8, path);
        const uint8_t info = s.bytes[at + 12];
        symbol.binding = info >> 4;
        symbol.type = info & 15;
        symbol.other = s.bytes[at + 13];
        symbol.section = Get<uint16_t>(s.bytes, at + 14, path);
        object.symbols.push_back(symbol);
      }
    } else if (s.type == kRel) {
      if (s.info >= count) throw path + ": relocations for no section";
      for (size_t at = 0; at + 8 <= s.bytes.size(); at += 8) {
        const uint32_t info = Get<uint32_t>(s.bytes, at + 4, path);
        object.relocations[i].push_back({Get<uint32_t>(s.bytes, at, path), info >> 8, info & 255});
      }
    }
  }
  for (const Symbol& symbol : object.symbols)
    if (symbol.type == kSectionSymbol && symbol.section >= count)
      throw path + ": a symbol of no section";
  for (const auto& list : object.relocations)
    for (const Relocation& r : list)
      if (r.symbol >= object.symbols.size()) throw path + ": a relocation of no symbol";
  return object;
}

std::vector<uint8_t> Write(const Object& object) {
  // Names are written anew: symbol names and section names into their
  // tables (one table when the object shares it), symbols and relocations
  // encoded from their records; every other section keeps its bytes.
  std::vector<Section> sections = object.sections;
  const uint32_t namesIndex = object.sectionNames;
  if (namesIndex == 0 || namesIndex >= sections.size()) throw object.path + ": no section name table";
  Strings sectionNames, ownSymbolNames;
  const bool shared = object.symbolTable && sections[object.symbolTable].link == namesIndex;
  Strings& symbolNames = shared ? sectionNames : ownSymbolNames;
  std::vector<uint32_t> nameOffsets;
  for (const Section& s : sections) nameOffsets.push_back(sectionNames.Add(s.name));
  if (object.symbolTable) {
    Section& table = sections[object.symbolTable];
    table.bytes.clear();
    for (const Symbol& symbol : object.symbols) {
      const size_t at = table.bytes.size();
      Put<uint32_t>(table.bytes, at, symbol.type == kSectionSymbol ? 0 : symbolNames.Add(symbol.name));
      Put<uint32_t>(table.bytes, at + 4, symbol.value);
      Put<uint32_t>(table.bytes, at + 8, symbol.size);
      table.bytes.push_back((uint8_t)(symbol.binding << 4 | symbol.type));
      table.bytes.push_back(symbol.other);
      Put<uint16_t>(table.bytes, at + 14, symbol.section);
    }
    table.info = object.FirstGlobal();
    if (!shared) sections[table.link].bytes = ownSymbolNames.bytes;
  }
  sections[namesIndex].bytes = sectionNames.bytes;
  for (size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].type != kRel) continue;
    sections[i].bytes.clear();
    for (const Relocation& r : object.relocations[i]) {
      const size_t at = sections[i].bytes.size();
      Put<uint32_t>(sections[i].bytes, at, r.offset);
      Put<uint32_t>(sections[i].bytes, at + 4, r.symbol << 8 | r.type);
    }
  }

  std::vector<uint8_t> out(52, 0);
  std::vector<uint32_t> offsets(sections.size(), 0);
  for (size_t i = 1; i < sections.size(); ++i) {
    if (sections[i].type == kNoBits) continue;
    const uint32_t align = sections[i].align > 1 ? sections[i].align : 1;
    out.resize((out.size() + align - 1) / align * align);
    offsets[i] = (uint32_t)out.size();
    out.insert(out.end(), sections[i].bytes.begin(), sections[i].bytes.end());
  }
  out.resize((out.size() + 3) & ~(size_t)3);
  const uint32_t table = (uint32_t)out.size();
  for (size_t i = 0; i < sections.size(); ++i) {
    const Section& s = sections[i];
    const size_t at = out.size();
    out.resize(at + 40, 0);
    if (i == 0) continue;
    Put<uint32_t>(out, at, nameOffsets[i]);
    Put<uint32_t>(out, at + 4, s.type);
    Put<uint32_t>(out, at + 8, s.flags);
    Put<uint32_t>(out, at + 12, s.address);
    Put<uint32_t>(out, at + 16, offsets[i]);
    Put<uint32_t>(out, at + 20, s.type == kNoBits ? s.noBitsSize : (uint32_t)s.bytes.size());
    Put<uint32_t>(out, at + 24, s.link);
    Put<uint32_t>(out, at + 28, s.info);
    Put<uint32_t>(out, at + 32, s.align);
    Put<uint32_t>(out, at + 36, s.entrySize);
  }
  std::memcpy(out.data(), "\x7f" "ELF\x01\x01\x01", 7);
  Put<uint16_t>(out, 16, 1);  // relocatable
  Put<uint16_t>(out, 18, object.machine);
  Put<uint32_t>(out, 20, 1);
  Put<uint32_t>(out, 32, table);
  Put<uint16_t>(out, 40, 52);
  Put<uint16_t>(out, 46, 40);
  Put<uint16_t>(out, 48, (uint16_t)sections.size());
  Put<uint16_t>(out, 50, (uint16_t)namesIndex);
  return out;
}

bool IsArchive(const std::vector<uint8_t>& file) {
  return file.size() >= 8 && std::memcmp(file.data(), "!<arch>\n", 8) == 0;
}

std::vector<Member> ReadArchive(const std::vector<uint8_t>& file, const std::string& path) {
  std::vector<Member> members;
  std::string longNames;
  size_t at = 8;
  while (at + 60 <= file.size()) {
    const std::string header((const char*)file.data() + at, 60);
    const size_t size = std::strtoul(header.substr(48, 10).c_str(), nullptr, 10);
    at += 60;
    if (at + size > file.size()) throw path + ": a truncated archive";
    std::string name = header.substr(0, 16);
    name.erase(name.find_last_not_of(' ') + 1);
    const std::vector<uint8_t> bytes(file.begin() + at, file.begin() + at + size);
    at += size + (size & 1);
    if (name == "/" || name == "/SYM64/") continue;  // the symbol index
    if (name == "//") {
      longNames.assign(bytes.begin(), bytes.end());
      continue;
    }
    if (name.size() > 1 && name[0] == '/') {
      const size_t start = std::strtoul(name.c_str() + 1, nullptr, 10);
      const size_t end = longNames.find('/', start);
      if (start >= longNames.size() || end == std::string::npos)
        throw path + ": a member name outside the name table";
      name = longNames.substr(start, end - start);
    } else if (!name.empty() && name.back() == '/') {
      name.pop_back();
    }
    members.push_back({name, bytes});
  }
  return members;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::string("cannot read ") + path;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
  if (!out) throw std::string("cannot write ") + path;
}

}  // namespace elf
