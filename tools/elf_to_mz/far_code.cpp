#include "far_code.h"

#include <cctype>
#include <map>
#include <set>
#include <utility>

namespace far_code {
namespace {

using elf::Object;
using elf::Relocation;
using elf::Section;
using elf::Symbol;

const char kMarker[] = ".svgawin.far";
const char kFarSuffix[] = ".far";
const char kToNearSuffix[] = ".to_near";
const char kCallFar[] = "__svgawin_call_far";
const char kCallNear[] = "__svgawin_call_near";

bool IsExec(const Object& object, const Symbol& symbol) {
  return symbol.Defined() && symbol.section < object.sections.size() &&
         (object.sections[symbol.section].flags & elf::kExec);
}

// A function of a movable object that the rest of the program may call by
// name: defined there, global or weak, in code.
bool IsFarGlobal(const Object& object, const Symbol& symbol) {
  return (symbol.binding == elf::kGlobal || symbol.binding == elf::kWeak) &&
         symbol.type != elf::kSectionSymbol && !symbol.name.empty() && IsExec(object, symbol);
}

std::string FarSectionName(const std::string& name) {
  if (name.compare(0, 5, ".text") == 0) return ".fartext" + name.substr(5);
  return ".fartext." + name;
}

bool IsPcRelative(uint32_t type) {
  return type == elf::kPc32 || type == elf::kPc16 || type == elf::kPc8;
}

bool IsAbsolute(uint32_t type) { return type == elf::k32 || type == elf::k16; }

struct Thunk {
  std::string target;
  bool weak = false;
  bool hidden = false;  // the entry of a function that has no global name
};

// What the rewrite of one movable object asks for: the thunks it gets.
struct Needs {
  std::map<std::string, Thunk> nearThunks;  // near-segment entries into its functions
  std::set<std::string> toNear;             // near functions its code calls
};

// The functions of all movable objects that have global names, each with
// whether only weak definitions of it exist.
using FarGlobals = std::map<std::string, bool>;

// The global symbols of one object by name, and those it gains, each made
// once: a name that the object both refers to and now defines (a thunk) is
// one symbol.
class ObjectSymbols {
 public:
  explicit ObjectSymbols(Object* object) : object_(object) {
    for (uint32_t i = 0; i < object->symbols.size(); ++i) {
      const Symbol& s = object->symbols[i];
      if (s.binding != elf::kLocal && !s.name.empty()) named_[s.name] = i;
    }
  }
  // The global symbol of this name, undefined when the object has none.
  uint32_t Named(const std::string& name) {
    auto found = named_.find(name);
    if (found != named_.end()) return found->second;
    Symbol s;
    s.name = name;
    s.binding = elf::kGlobal;
    return named_[name] = object_->AddSymbol(s);
  }
  void Define(const std::string& name, const Symbol& definition) {
    object_->symbols[Named(name)] = definition;
  }
  // A hidden global name for a local function at section:value; returns
  // the symbol of its near entry.
  uint32_t Alias(uint16_t section, uint32_t value, std::string* name) {
    auto key = std::make_pair(section, value);
    auto found = aliases_.find(key);
    if (found == aliases_.end()) {
      Symbol s;
      s.name = "__svgawin_far_local." + std::to_string(nextAlias_++) + "." + Tag();
      s.binding = elf::kGlobal;
      s.type = elf::kFunc;
      s.other = elf::kHidden;
      s.section = section;
      s.value = value;
      Define(s.name, s);
      found = aliases_.emplace(key, s.name).first;
    }
    *name = found->second;
    return Named(found->second + ".near");
  }

 private:
  // Tells this object's aliases from another's: the object's path.
  std::string Tag() const {
    std::string tag;
    for (char c : object_->path) tag += std::isalnum((unsigned char)c) ? c : '_';
    return tag;
  }
  Object* object_;
  std::map<std::string, uint32_t> named_;
  std::map<std::pair<uint16_t, uint32_t>, std::string> aliases_;
  unsigned nextAlias_ = 0;
};

// The function that an absolute reference to a local code symbol stands
// for; jump tables are off in movable code, so anything else is an error.
uint32_t LocalFunctionOffset(const Object& object, uint32_t relSection, const Relocation& r) {
  const Symbol& s = object.symbols[r.symbol];
  const uint32_t offset = s.value + object.Addend(relSection, r);
  for (const Symbol& candidate : object.symbols)
    if (candidate.type == elf::kFunc && candidate.section == s.section && candidate.value == offset)
      return offset;
  throw object.path + ": a code address that is not a function's in movable code (" +
      object.sections[s.section].name + "+" + std::to_string(offset) + ")";
}

void RewriteRelocation(Object* object, uint32_t relSection, Relocation* r,
                       const std::vector<std::string>& originalNames, const FarGlobals& farGlobals,
                       ObjectSymbols* symbols, Needs* needs) {
  const bool inCode = object->sections[object->sections[relSection].info].flags & elf::kExec;
  const Symbol s = object->symbols[r->symbol];
  const std::string& name = originalNames[r->symbol];
  const bool farLocal = s.binding == elf::kLocal && IsExec(*object, s);
  const bool farGlobal = !farLocal && !name.empty() && farGlobals.count(name) &&
                         (IsExec(*object, s) || !s.Defined());
  if (IsPcRelative(r->type)) {
    if (!inCode || farLocal) return;
    if (farGlobal) {
      r->symbol = symbols->Named(name + kFarSuffix);
    } else if (!s.Defined() && !name.empty()) {
      needs->toNear.insert(name);
      r->symbol = symbols->Named(name + kToNearSuffix);
    }
    return;
  }
  if (!IsAbsolute(r->type)) {
    if (farLocal || farGlobal)
      throw object->path + ": relocation type " + std::to_string(r->type) + " to movable code";
    return;
  }
  if (farGlobal) {
    if (object->Addend(relSection, *r) != 0)
      throw object->path + ": an address inside the function " + name;
    r->symbol = symbols->Named(name);
  } else if (farLocal) {
    const uint32_t offset = LocalFunctionOffset(*object, relSection, *r);
    std::string alias;
    r->symbol = symbols->Alias(s.section, offset, &alias);
    object->SetAddend(relSection, *r, 0);
    needs->nearThunks[alias + ".near"] = {alias, false, true};
  }
}

// pushl $target ; jmpl common: 12 bytes, the same in both segments.
void AddThunk(Object* object, ObjectSymbols* symbols, const std::string& sectionName,
              const std::string& name, uint8_t binding, bool hidden, const std::string& target,
              const std::string& common) {
  Section code;
  code.name = sectionName;
  code.type = elf::kProgBits;
  code.flags = elf::kAlloc | elf::kExec;
  code.bytes = {0x66, 0x68, 0, 0, 0, 0, 0x66, 0xE9, 0xFC, 0xFF, 0xFF, 0xFF};
  const uint32_t codeIndex = object->AddSection(code);
  Symbol entry;
  entry.name = name;
  entry.binding = binding;
  entry.type = elf::kFunc;
  entry.section = (uint16_t)codeIndex;
  entry.size = (uint32_t)code.bytes.size();
  entry.other = hidden ? elf::kHidden : 0;
  symbols->Define(name, entry);
  Section rel;
  rel.name = ".rel" + sectionName;
  rel.type = elf::kRel;
  rel.flags = elf::kInfoLink;
  rel.link = object->symbolTable;
  rel.info = codeIndex;
  rel.align = 4;
  rel.entrySize = 8;
  const uint32_t relIndex = object->AddSection(rel);
  object->relocations[relIndex] = {{2, symbols->Named(target), elf::k32},
                                   {8, symbols->Named(common), elf::kPc32}};
}

void RewriteObject(Object* object, const FarGlobals& farGlobals) {
  if (!object->symbolTable) return;
  std::vector<std::string> originalNames;
  for (const Symbol& s : object->symbols) originalNames.push_back(s.name);
  Needs needs;
  for (Section& section : object->sections)
    if (section.flags & elf::kExec) section.name = FarSectionName(section.name);
  for (Symbol& s : object->symbols)
    if (IsFarGlobal(*object, s)) {
      // Every function of movable code gets its near entry, whether or not
      // the code takes its address: the near program may call it. The link
      // keeps only the entries something refers to.
      needs.nearThunks[s.name] = {s.name + kFarSuffix, s.binding == elf::kWeak, false};
      s.name += kFarSuffix;
    }
  ObjectSymbols symbols(object);
  const size_t sectionCount = object->sections.size();
  for (uint32_t i = 0; i < sectionCount; ++i) {
    if (object->sections[i].type != elf::kRel) continue;
    if (!(object->sections[object->sections[i].info].flags & elf::kAlloc)) continue;
    for (Relocation& r : object->relocations[i])
      RewriteRelocation(object, i, &r, originalNames, farGlobals, &symbols, &needs);
  }
  for (const auto& [name, thunk] : needs.nearThunks)
    AddThunk(object, &symbols, ".text.svgawin_to_far." + name, name,
             thunk.weak ? elf::kWeak : elf::kGlobal, thunk.hidden, thunk.target, kCallFar);
  // Objects calling the same near function each carry its thunk; the link
  // keeps one.
  for (const std::string& name : needs.toNear)
    AddThunk(object, &symbols, ".fartext.svgawin_to_near." + name, name + kToNearSuffix,
             elf::kWeak, true, name, kCallNear);
}

}  // namespace

bool IsMovable(const Object& object) {
  for (const Section& s : object.sections)
    if (s.name == kMarker) return true;
  return false;
}

void Rewrite(const std::vector<Object*>& movable) {
  FarGlobals farGlobals;
  for (Object* object : movable)
    for (const Symbol& s : object->symbols)
      if (IsFarGlobal(*object, s)) {
        auto [at, fresh] = farGlobals.emplace(s.name, s.binding == elf::kWeak);
        if (!fresh && s.binding != elf::kWeak) at->second = false;
      }
  for (Object* object : movable) RewriteObject(object, farGlobals);
}

}  // namespace far_code
