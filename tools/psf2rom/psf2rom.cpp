// psf2rom: turns Linux console fonts (PSF 1 or 2, gzip or plain) into a
// video-BIOS font table: 256 glyphs in code page 437 order, one byte per
// row, bit 7 the leftmost pixel. The emulated PC's ROM is built from it.
//
//   psf2rom OUTPUT.cpp SYMBOL ROWS FONT.psf.gz [MORE.psf.gz ...]
//
// The console fonts are ordered by their own code pages, so each CP437 code
// is looked up by its Unicode character in the fonts' Unicode tables; the
// fonts are searched in the order given (a character missing from the first
// is taken from the next of the same height), then a few look-alike
// characters are tried, then the few glyphs drawn below, and a code found
// nowhere gets the glyph of '?' (and a warning).
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Unicode of each CP437 code, with the glyphs the PC shows for 0-31 and 127.
const uint16_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020,
    0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B,
    0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036,
    0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041,
    0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C,
    0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062,
    0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D,
    0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078,
    0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1,
    0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551,
    0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
    0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588,
    0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5,
    0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1,
    0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F,
    0x00B2, 0x25A0, 0x00A0};

// Characters that look close enough when a font lacks the real one.
const std::multimap<uint16_t, uint16_t> kLookAlikes = {
    {0x25BA, 0x25B6}, {0x25C4, 0x25C0}, {0x2022, 0x2219}, {0x2219, 0x00B7},
    {0x00B7, 0x2219}, {0x03B2, 0x00DF}, {0x00DF, 0x03B2}, {0x03A9, 0x2126},
    {0x00B5, 0x03BC}, {0x03B5, 0x2208}, {0x2229, 0x2227},
    {0x20A7, 0x0050}, {0x2310, 0x00AC}, {0x2261, 0x2263}, {0x00A0, 0x0020},
    {0x25A0, 0x25AE}, {0x2302, 0x0394}, {0x207F, 0x006E}};

// Three mathematical signs that the 8- and 14-row console fonts lack, drawn
// here in the style of the PC's own ROM.
struct DrawnGlyph {
  uint8_t code;
  unsigned rows;
  uint8_t bits[14];
};
const DrawnGlyph kDrawn[] = {
    {0xEC, 8, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},
    {0xEF, 8, {0x00, 0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},
    {0xF0, 8, {0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00}},
    {0xEC, 14, {0x00, 0x00, 0x00, 0x00, 0x7E, 0xDB, 0xDB, 0xDB, 0x7E, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0xEF, 14, {0x00, 0x00, 0x38, 0x6C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00}},
    {0xF0, 14, {0x00, 0x00, 0x00, 0xFE, 0x00, 0x00, 0xFE, 0x00, 0x00, 0xFE, 0x00, 0x00, 0x00, 0x00}},
};

const uint8_t* DrawnGlyphFor(unsigned code, unsigned rows) {
  for (const DrawnGlyph& drawn : kDrawn)
    if (drawn.code == code && drawn.rows == rows) return drawn.bits;
  return nullptr;
}

struct PsfFont {
  std::string path;
  unsigned rows = 0;
  unsigned bytesPerGlyph = 0;
  std::vector<uint8_t> glyphs;          // glyph count x bytesPerGlyph
  std::map<uint32_t, unsigned> byChar;   // Unicode -> glyph index
  std::map<uint32_t, unsigned> primary;  // the same, first character of each glyph only
};

bool ReadAll(const std::string& path, std::vector<uint8_t>* data) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return false;
  uint8_t chunk[65536];
  int got;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0) data->insert(data->end(), chunk, chunk + got);
  gzclose(file);
  return got == 0;
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence of a PSF 2 table; returns false at a bad byte.
bool NextUtf8(const std::vector<uint8_t>& d, size_t* at, size_t end, uint32_t* ch) {
  uint8_t lead = d[*at];
  unsigned extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  if (*at + extra >= end) return false;
  uint32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
  for (unsigned i = 1; i <= extra; ++i) value = value << 6 | (d[*at + i] & 0x3F);
  *at += extra + 1;
  *ch = value;
  return true;
}

bool LoadPsf(const std::string& path, PsfFont* font, std::string* error) {
  std::vector<uint8_t> d;
  if (!ReadAll(path, &d) || d.size() < 4) {
    *error = "cannot read " + path;
    return false;
  }
  font->path = path;
  unsigned count;
  size_t glyphStart;
  bool psf2 = d.size() >= 32 && Le32(d, 0) == 0x864AB572u;
  bool hasTable;
  if (psf2) {
    glyphStart = Le32(d, 8);
    hasTable = Le32(d, 12) & 1;
    count = Le32(d, 16);
    font->bytesPerGlyph = Le32(d, 20);
    font->rows = Le32(d, 24);
    if (Le32(d, 28) != 8 || font->bytesPerGlyph != font->rows) {
      *error = path + ": glyphs are not 8 pixels wide";
      return false;
    }
  } else if (d[0] == 0x36 && d[1] == 0x04) {
    glyphStart = 4;
    count = (d[2] & 1) ? 512 : 256;
    hasTable = d[2] & 6;
    font->bytesPerGlyph = font->rows = d[3];
  } else {
    *error = path + ": not a PSF font";
    return false;
  }
  size_t tableStart = glyphStart + size_t(count) * font->bytesPerGlyph;
  if (tableStart > d.size() || !hasTable) {
    *error = path + ": truncated or without a Unicode table";
    return false;
  }
  font->glyphs.assign(d.begin() + glyphStart, d.begin() + tableStart);
  size_t at = tableStart;
  for (unsigned glyph = 0; glyph < count && at < d.size(); ++glyph) {
    bool inSequence = false;  // combining sequences name no single character
    bool first = true;        // a glyph's first character is the one it was drawn for
    if (psf2) {
      while (at < d.size() && d[at] != 0xFF) {
        if (d[at] == 0xFE) {
          inSequence = true;
          ++at;
          continue;
        }
        uint32_t ch;
        if (!NextUtf8(d, &at, d.size(), &ch)) break;
        if (!inSequence) {
          font->byChar.emplace(ch, glyph);
          if (first) font->primary.emplace(ch, glyph);
          first = false;
        }
      }
      ++at;
    } else {
      while (at + 1 < d.size()) {
        uint32_t ch = d[at] | d[at + 1] << 8;
        at += 2;
        if (ch == 0xFFFF) break;
        if (ch == 0xFFFE) inSequence = true;
        else if (!inSequence) {
          font->byChar.emplace(ch, glyph);
          if (first) font->primary.emplace(ch, glyph);
          first = false;
        }
      }
    }
  }
  return true;
}

// A glyph drawn for the character wins over one that a font only lends to
// it as an approximation (some fonts show double box lines as single ones).
const uint8_t* FindGlyph(const std::vector<PsfFont>& fonts, uint32_t ch) {
  for (bool primaryOnly : {true, false}) {
    for (const PsfFont& font : fonts) {
      const std::map<uint32_t, unsigned>& index = primaryOnly ? font.primary : font.byChar;
      auto found = index.find(ch);
      if (found != index.end()) return &font.glyphs[size_t(found->second) * font.bytesPerGlyph];
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: psf2rom OUTPUT.cpp SYMBOL ROWS FONT.psf[.gz]...\n");
    return 2;
  }
  std::string output = argv[1], symbol = argv[2];
  unsigned rows = unsigned(std::atoi(argv[3]));
  std::vector<PsfFont> fonts;
  for (int i = 4; i < argc; ++i) {
    PsfFont font;
    std::string error;
    if (!LoadPsf(argv[i], &font, &error)) {
      std::fprintf(stderr, "psf2rom: %s\n", error.c_str());
      return 1;
    }
    if (font.rows != rows) {
      std::fprintf(stderr, "psf2rom: %s has %u rows, not %u\n", argv[i], font.rows, rows);
      return 1;
    }
    fonts.push_back(std::move(font));
  }

  std::vector<uint8_t> table(256 * rows, 0);
  unsigned substituted = 0;
  for (unsigned code = 1; code < 256; ++code) {
    const uint8_t* glyph = FindGlyph(fonts, kCp437[code]);
    auto alike = kLookAlikes.equal_range(kCp437[code]);
    for (auto it = alike.first; !glyph && it != alike.second; ++it) glyph = FindGlyph(fonts, it->second);
    if (!glyph) glyph = DrawnGlyphFor(code, rows);
    if (!glyph) {
      glyph = FindGlyph(fonts, '?');
      std::fprintf(stderr, "psf2rom: %s: no glyph for code %02Xh (U+%04X)\n", symbol.c_str(), code,
                   kCp437[code]);
      ++substituted;
    }
    if (glyph) for (unsigned r = 0; r < rows; ++r) table[code * rows + r] = glyph[r];
  }
  if (substituted) std::fprintf(stderr, "psf2rom: %u codes of %s shown as '?'\n", substituted, symbol.c_str());

  FILE* out = std::fopen(output.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "psf2rom: cannot write %s\n", output.c_str());
    return 1;
  }
  std::fprintf(out, "// Generated by tools/psf2rom from the Linux console fonts:\n");
  for (const PsfFont& font : fonts) std::fprintf(out, "//   %s\n", font.path.c_str());
  std::fprintf(out, "#include <stdint.h>\nextern const uint8_t %s[%u];\nconst uint8_t %s[%u] = {", symbol.c_str(),
               256 * rows, symbol.c_str(), 256 * rows);
  for (size_t i = 0; i < table.size(); ++i) std::fprintf(out, "%s0x%02X,", i % 16 ? "" : "\n", table[i]);
  std::fprintf(out, "\n};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
