// psf2rom: turns Linux console fonts (PSF 1 or 2, gzip or plain) into a
// video-BIOS font table: 256 glyphs in code page 437 order, one byte per
// row, bit 7 the leftmost pixel. The emulated PC's ROM is built from it.
//
//   psf2rom OUTPUT.cpp SYMBOL ROWS FONT.psf.gz [MORE.psf.gz ...]
//
// ROWS is the character height of the table, 8, 14 or 16 as in the video
// BIOS; every font given must have glyphs of that height.
//
// The console fonts are ordered by their own code pages, so each CP437 code
// is looked up by its Unicode character in the fonts' Unicode tables; the
// fonts are searched in the order given (a character missing from the first
// is taken from the next of the same height), then a few look-alike
// characters are tried, then the few glyphs drawn below, and a code found
// nowhere gets the glyph of '?' (and a warning).
//
// Every refusal is one line on stderr, "psf2rom: WHAT: problem", with status
// 2 for a bad command line and 1 for a bad font or an unwritable output.
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The largest console font is a PSF 2 of 512 glyphs of 32x32 pixels: 64 KB
// of glyphs, a 32-byte header and a Unicode table of a few KB. Anything that
// decompresses to more than 1 MiB is not a console font, and is refused at
// that size instead of being read whole (a stray disk image, a gzip bomb).
constexpr size_t kMaxFontBytes = size_t(1) << 20;

// A file name or argument as a message shows it: at most `limit` bytes, then
// "...", and every byte that is not printable ASCII (and the backslash and
// the quote) as \xHH, so that a hostile name can neither flood the terminal,
// move its cursor nor break the line.
std::string Shown(const std::string& text, size_t limit = 80) {
  std::string shown;
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7F || c == '\\' || c == '"') {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += hex;
    } else {
      shown += char(c);
    }
  }
  if (text.size() > limit) shown += "...";
  return shown;
}

struct PsfFont {
  std::string path;
  unsigned rows = 0;
  unsigned bytesPerGlyph = 0;
  std::vector<uint8_t> glyphs;          // glyph count x bytesPerGlyph
  std::map<uint32_t, unsigned> byChar;   // Unicode -> glyph index
  std::map<uint32_t, unsigned> primary;  // the same, first character of each glyph only
};

// zlib's message and code for the last error of `file`, without the file
// name that zlib puts in front of the message.
std::string ZlibReason(gzFile file, const std::string& path, int* code) {
  std::string reason = gzerror(file, code);
  if (reason.compare(0, path.size() + 2, path + ": ") == 0) reason.erase(0, path.size() + 2);
  return reason;
}

// Reads a plain or gzip-compressed file, at most kMaxFontBytes of it. A gzip
// stream must be complete: gzread hands out what a truncated file holds and
// reports the missing end only through gzerror and gzclose_r (Z_BUF_ERROR).
bool ReadFont(const std::string& path, std::vector<uint8_t>* data, std::string* error) {
  errno = 0;
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) {
    *error = std::string("cannot read: ") + (errno ? std::strerror(errno) : "out of memory");
    return false;
  }
  static uint8_t chunk[65536];
  for (;;) {
    // One byte past the limit tells a file at the limit from a larger one.
    size_t room = kMaxFontBytes + 1 - data->size();
    int got = gzread(file, chunk, unsigned(std::min(sizeof chunk, room)));
    if (got < 0) {
      int code = Z_OK;
      std::string reason = ZlibReason(file, path, &code);
      *error = (code == Z_ERRNO ? "cannot read: " : "corrupt gzip data: ") + reason;
      gzclose_r(file);
      return false;
    }
    if (got == 0) break;
    data->insert(data->end(), chunk, chunk + got);
    if (data->size() > kMaxFontBytes) {
      *error = "larger than 1 MiB, not a console font";
      gzclose_r(file);
      return false;
    }
  }
  int code = Z_OK;
  std::string reason = ZlibReason(file, path, &code);
  int closed = gzclose_r(file);
  if (code == Z_BUF_ERROR || closed == Z_BUF_ERROR) {
    *error = "gzip data ends early (truncated file)";
    return false;
  }
  if (code != Z_OK || closed != Z_OK) {
    *error = "cannot read: " + (code != Z_OK ? reason : std::string(std::strerror(errno)));
    return false;
  }
  return true;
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
  std::string problem;
  if (!ReadFont(path, &d, &problem)) {
    *error = Shown(path) + ": " + problem;
    return false;
  }
  font->path = path;
  unsigned count;
  size_t glyphStart;
  bool psf2 = d.size() >= 32 && Le32(d, 0) == 0x864AB572u;
  bool psf1 = !psf2 && d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04;
  bool hasTable;
  if (psf2) {
    glyphStart = Le32(d, 8);
    if (glyphStart < 32) {
      *error = Shown(path) + ": PSF 2 header shorter than 32 bytes";
      return false;
    }
    hasTable = Le32(d, 12) & 1;
    count = Le32(d, 16);
    font->bytesPerGlyph = Le32(d, 20);
    font->rows = Le32(d, 24);
    if (Le32(d, 28) != 8 || font->bytesPerGlyph != font->rows) {
      *error = Shown(path) + ": glyphs are not 8 pixels wide";
      return false;
    }
  } else if (psf1) {
    glyphStart = 4;
    count = (d[2] & 1) ? 512 : 256;
    hasTable = d[2] & 6;
    font->bytesPerGlyph = font->rows = d[3];
  } else {
    *error = Shown(path) + ": not a PSF font";
    return false;
  }
  // Glyphs of no rows would give a table of no bytes to look glyphs up in.
  if (font->rows == 0) {
    *error = Shown(path) + ": glyphs are 0 rows high";
    return false;
  }
  size_t tableStart = glyphStart + size_t(count) * font->bytesPerGlyph;
  if (tableStart > d.size() || !hasTable) {
    *error = Shown(path) + ": truncated or without a Unicode table";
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
  std::string output = argv[1], symbol = argv[2], rowsArg = argv[3];
  // The symbol is written into C++ source as a name.
  bool identifier = !symbol.empty() && !(symbol[0] >= '0' && symbol[0] <= '9');
  for (char c : symbol)
    identifier = identifier && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  if (!identifier) {
    std::fprintf(stderr, "psf2rom: SYMBOL \"%s\" is not a C identifier\n", Shown(symbol).c_str());
    return 2;
  }
  // The three character heights of the video BIOS's fonts.
  unsigned rows = rowsArg == "8" ? 8 : rowsArg == "14" ? 14 : rowsArg == "16" ? 16 : 0;
  if (!rows) {
    std::fprintf(stderr, "psf2rom: ROWS \"%s\" is not 8, 14 or 16\n", Shown(rowsArg).c_str());
    return 2;
  }
  std::vector<PsfFont> fonts;
  for (int i = 4; i < argc; ++i) {
    PsfFont font;
    std::string error;
    if (!LoadPsf(argv[i], &font, &error)) {
      std::fprintf(stderr, "psf2rom: %s\n", error.c_str());
      return 1;
    }
    if (font.rows != rows) {
      std::fprintf(stderr, "psf2rom: %s: glyphs are %u rows high, not %u\n", Shown(argv[i]).c_str(), font.rows,
                   rows);
      return 1;
    }
    fonts.push_back(std::move(font));
  }

  // Opened before the glyphs are looked up, so that an unwritable output is
  // reported alone, not after the warnings about missing glyphs.
  FILE* out = std::fopen(output.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "psf2rom: %s: cannot write: %s\n", Shown(output).c_str(), std::strerror(errno));
    return 1;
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

  std::fprintf(out, "// Generated by tools/psf2rom from the Linux console fonts:\n");
  // Escaped but whole: a line break in a name would end the comment.
  for (const PsfFont& font : fonts) std::fprintf(out, "//   %s\n", Shown(font.path, font.path.size()).c_str());
  std::fprintf(out, "#include <stdint.h>\nextern const uint8_t %s[%u];\nconst uint8_t %s[%u] = {", symbol.c_str(),
               256 * rows, symbol.c_str(), 256 * rows);
  for (size_t i = 0; i < table.size(); ++i) std::fprintf(out, "%s0x%02X,", i % 16 ? "" : "\n", table[i]);
  std::fprintf(out, "\n};\n");
  // A half-written table must not be left behind for the build to compile.
  bool written = !std::ferror(out);
  if (std::fclose(out) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "psf2rom: %s: cannot write: %s\n", Shown(output).c_str(), std::strerror(errno));
    std::remove(output.c_str());
    return 1;
  }
  return 0;
}
