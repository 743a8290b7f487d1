// ROM-font selection and bitmap-font text.
//
// Text is drawn row by row across the whole text where the window moves
// allow it (see DrawTextByRows), else cell by cell, each cell row by row
// with the address carried along the row and the bank tested once for a
// row inside one window. Opaque cells inside one bank are one run of the
// platform's loop where it has one (DOS), the glyph-row table's rows
// copied straight. DrawTextInBands draws the same pixels band by band down
// the banks, for texts drawn in rows down the screen.
#include "pc/platform.h"
#include "svga/raster.h"
#include "svga/raster_walk.h"

// The selected ROM font, copied once at selection so that drawing reads
// near memory (on DOS the ROM is a far address).
static uint8_t FontBuffer[256 * 16];

void SelectRomFont(uint16_t kind) {
  static const uint8_t selector[3] = {3, 6, 2};
  static const uint8_t height[3] = {8, 16, 14};
  if (kind > 2) return;
  const uint16_t rows = height[kind];
  // The 8 x 8 table of the BIOS holds codes 0-127; the upper half stays blank
  // rather than showing whatever follows the table in the ROM.
  const uint16_t glyphs = kind == RomFont8x8 ? 128 : 256;
  const uint32_t address = BiosFontAddress(selector[kind]);
  CopyFromRealAddress(FontBuffer, address, static_cast<uint16_t>(glyphs * rows));
  for (uint32_t i = uint32_t(glyphs) * rows; i < uint32_t(256) * rows; ++i)
    FontBuffer[i] = 0;
  GraphicsState.FontTable = FontBuffer;
  GraphicsState.CharWidth = 8;
  GraphicsState.CharHeight = static_cast<int16_t>(rows);
}

// -1 stays transparent. At 15 and 16 bits every other value converts to a
// non-negative pixel; at 8, 24 and 32 bits the value keeps its sign bit, so
// any negative colour is transparent there.
static int32_t TextColor(int32_t color) {
  if (color == -1) return -1;
  if (PixelDepthIs(15) || PixelDepthIs(16)) return static_cast<int32_t>(ToNativePixel(color));
  return color;
}

// Opaque text: for every glyph byte, the eight pixels it stands for, so that
// an opaque cell row inside one window is one block copy of 8 x
// BytesPerPixel bytes.
struct GlyphRowTable {
  uint8_t Rows[256][32];
};

static void BuildGlyphRowTable(GlyphRowTable* table, uint32_t foreground,
                               uint32_t background) {
  const uint16_t size = PixelBytes();
  if (PixelBytesAre(4)) {
    // The system's own mode, and the one a rebuild costs most in: the four
    // pixels of each half byte as words, then every row as two half rows
    // of a size known here.
    uint32_t nibbles[16][4];
    for (int nibble = 0; nibble < 16; ++nibble)
      for (int column = 0; column < 4; ++column)
        nibbles[nibble][column] = (nibble & (8 >> column)) ? foreground : background;
    for (int high = 0; high < 16; ++high)
      for (int low = 0; low < 16; ++low) {
        __builtin_memcpy(table->Rows[high * 16 + low], nibbles[high], 16);
        __builtin_memcpy(table->Rows[high * 16 + low] + 16, nibbles[low], 16);
      }
    return;
  }
  for (int bits = 0; bits < 256; ++bits)
    for (int column = 0; column < 8; ++column) {
      const uint32_t pixel = (bits & (0x80 >> column)) ? foreground : background;
      for (uint16_t b = 0; b < size; ++b)
        table->Rows[bits][column * size + b] = static_cast<uint8_t>(pixel >> (8 * b));
    }
}

// The tables of the last opaque colour pairs drawn: most texts of a screen
// share their colours (the monitor panel draws hundreds of short numbers in
// one pair a pass), and building a table costs about as much as drawing
// twenty cells. A repaint of the demo's screen draws its texts in two pairs
// by turns, so the host keeps two tables, the one not used last giving way
// to a new pair; the DOS build keeps one, its data segment having no room
// for another 8 KB.
#if defined(PLATFORM_DOS)
constexpr int OpaqueTableCount = 1;
#else
constexpr int OpaqueTableCount = 2;
#endif
struct OpaqueTableEntry {
  GlyphRowTable Table;
  bool Ready;
  uint32_t Foreground, Background;
  uint16_t Size;
};
static OpaqueTableEntry OpaqueTables[OpaqueTableCount];
static int OpaqueTableUsedLast;

// A new table for a pair not kept, in place of the one not used last; out
// of line, as it is rarely needed and both text calls share it.
__attribute__((noinline)) static const GlyphRowTable* NewOpaqueRows(uint32_t foreground,
                                                                    uint32_t background) {
  const int replaced = (OpaqueTableUsedLast + 1) % OpaqueTableCount;
  OpaqueTableEntry& e = OpaqueTables[replaced];
  BuildGlyphRowTable(&e.Table, foreground, background);
  e.Foreground = foreground;
  e.Background = background;
  e.Size = PixelBytes();
  e.Ready = true;
  OpaqueTableUsedLast = replaced;
  return &e.Table;
}

static inline const GlyphRowTable* OpaqueRows(uint32_t foreground, uint32_t background) {
  const uint16_t size = PixelBytes();
  for (int i = 0; i < OpaqueTableCount; ++i) {
    const OpaqueTableEntry& e = OpaqueTables[i];
    if (e.Ready && e.Foreground == foreground && e.Background == background && e.Size == size) {
      OpaqueTableUsedLast = i;
      return &e.Table;
    }
  }
  return NewOpaqueRows(foreground, background);
}

void ResetTextBuffers() {
  for (uint8_t& byte : FontBuffer) byte = 0;
  for (OpaqueTableEntry& e : OpaqueTables) e = OpaqueTableEntry{};
  OpaqueTableUsedLast = 0;
}

template <uint16_t Size>
static inline void CopyOpaqueRow(uint16_t offset, uint8_t bits, const GlyphRowTable* table) {
  VideoCopyIn(offset, table->Rows[bits], 8 * Size);
}

// One glyph row, columns `first` to `last` - 1 of the cell; `address` is the
// byte address of column `first`.
static void DrawGlyphRow(uint32_t address, uint8_t bits, int first, int last,
                         const GlyphRowTable* table) {
  const int32_t foreground = GraphicsState.TextForeground;
  const int32_t background = GraphicsState.TextBackground;
  const uint16_t size = PixelBytes();
  // Which of the row's pixels are drawn at all: the transparent ones are not,
  // and a row that draws nothing selects no bank.
  uint8_t drawn = 0xFF;
  if (foreground < 0) drawn = static_cast<uint8_t>(drawn & ~bits);
  if (background < 0) drawn = static_cast<uint8_t>(drawn & bits);
  drawn = static_cast<uint8_t>(drawn & (0xFF >> first) & (0xFF << (8 - last)));
  if (drawn == 0) return;
  const uint32_t length = uint32_t(last - first) * size;
  const uint32_t offset = address & 0xFFFF;
  if (offset + length <= 65536) {
    SelectBank(static_cast<uint16_t>(address >> 16));
    if (drawn == 0xFF && table != nullptr) {
      const uint16_t at = static_cast<uint16_t>(offset);
      if (PixelBytesAre(4)) return CopyOpaqueRow<4>(at, bits, table);
      if (PixelBytesAre(2)) return CopyOpaqueRow<2>(at, bits, table);
      if (PixelBytesAre(1)) return CopyOpaqueRow<1>(at, bits, table);
      if (PixelSizeBuilt(3)) CopyOpaqueRow<3>(at, bits, table);
      return;
    }
    for (int column = first; column < last; ++column, address += size) {
      const uint8_t mask = static_cast<uint8_t>(0x80 >> column);
      if (!(drawn & mask)) continue;
      StorePixel(address, static_cast<uint32_t>((bits & mask) ? foreground : background));
    }
    return;
  }
  for (int column = first; column < last; ++column, address += size) {
    const uint8_t mask = static_cast<uint8_t>(0x80 >> column);
    if (!(drawn & mask)) continue;
    SelectBank(static_cast<uint16_t>(address >> 16));
    StorePixel(address, static_cast<uint32_t>((bits & mask) ? foreground : background));
  }
}

// ---- Drawing a text row by row --------------------------------------------
//
// The cells of a text are drawn one screen row at a time across the whole
// text, so that the stores run along video memory instead of jumping a
// scan line per glyph row. The window moves stay exactly those of the
// cell-by-cell order: there, each cell's drawn pixels lie first in the
// lower and then in the upper of the (at most two) banks the text covers,
// so the BIOS sees, cell after cell, a move to the lower bank if the cell
// draws there and a move to the upper one if it draws there. Those moves
// are made in that order here too, and all pixels of a bank are written at
// the first moment that bank is in view. A text over three banks, or a
// 24-bit pixel split by the window's end, is drawn cell by cell.

namespace {

struct TextBox {
  const uint8_t* codes;   // first character with a visible column
  int32_t count;          // characters from there with visible columns
  int32_t firstLeft;      // screen column of that character's cell
  int32_t top;            // the text's y
  int32_t firstRow, endRow;
  int32_t left, right;    // visible columns, right exclusive
  const uint8_t* font;
  int32_t height;
};

}  // namespace

// Pixels of a glyph row that are drawn at all (transparent colours are not).
static inline uint8_t DrawnBits(uint8_t bits) {
  uint8_t drawn = 0xFF;
  if (GraphicsState.TextForeground < 0) drawn = static_cast<uint8_t>(drawn & ~bits);
  if (GraphicsState.TextBackground < 0) drawn = static_cast<uint8_t>(drawn & bits);
  return drawn;
}

// Columns of the cell at `left` that fall in screen columns [from, to).
static inline uint8_t ColumnBits(int32_t left, int32_t from, int32_t to) {
  const int32_t first = from > left ? from - left : 0;
  const int32_t last = to < left + 8 ? to - left : 8;
  if (first >= last) return 0;
  return static_cast<uint8_t>((0xFF >> first) & (0xFF << (8 - last)));
}

static inline int FirstColumn(uint8_t bits) {
  int column = 0;
  while (!(bits & (0x80 >> column))) ++column;
  return column;
}

// One cell of a text row, pixel by pixel: the columns of [from, to) that the
// colours draw. Not a template: it is the rare path, and each copy would
// cost DOS code.
static void WriteTextCell(const TextBox& box, const uint8_t* glyphRow, int32_t i,
                          int32_t left, uint32_t rowAddress, int32_t from, int32_t to) {
  const uint32_t foreground = static_cast<uint32_t>(GraphicsState.TextForeground);
  const uint32_t background = static_cast<uint32_t>(GraphicsState.TextBackground);
  const uint8_t bits = glyphRow[uint32_t(box.codes[i]) * uint32_t(box.height)];
  const uint8_t drawn = static_cast<uint8_t>(DrawnBits(bits) & ColumnBits(left, from, to));
  if (drawn == 0) return;
  const int first = FirstColumn(drawn);
  const uint32_t size = PixelBytes();
  uint32_t address = rowAddress + uint32_t(left + first) * size;
  for (int column = first; column < 8; ++column, address += size) {
    const uint8_t mask = static_cast<uint8_t>(0x80 >> column);
    if (drawn & mask) StorePixel(address, (bits & mask) ? foreground : background);
  }
}

// Screen row `row` of the text over columns [from, to), all in the bank in
// view. Cells wholly inside the range and opaque are one block copy from
// the glyph-row table (OpaqueRows, for opaque text).
// Fixed is the pixel size where the copies are of a size known here (32
// bits, the system's own mode), 0 where it is read at run time: one copy of
// the code serves all the other sizes, which keeps the DOS code small.
template <uint16_t Fixed>
static void WriteTextRowOf(const TextBox& box, int32_t row, int32_t from, int32_t to,
                           const GlyphRowTable* table) {
  const uint16_t Size = Fixed ? Fixed : PixelBytes();
  const bool opaque = table != nullptr;
  const uint8_t* glyphRow = box.font + (row - box.top);
  const uint32_t rowAddress = uint32_t(row) * GraphicsState.BytesPerScanLine;
  int32_t i = (from - box.firstLeft) / 8;
  int32_t left = box.firstLeft + 8 * i;
  if (opaque) {
    // The cells wholly inside [from, to): a glyph byte, one table row.
    if (left < from) {
      WriteTextCell(box, glyphRow, i, left, rowAddress, from, to);
      ++i;
      left += 8;
    }
    int32_t end = box.count;
    const int32_t whole = (to - left) >> 3;
    if (whole < end - i) end = i + (whole > 0 ? whole : 0);
    const uint32_t height = uint32_t(box.height);
    uint16_t at = static_cast<uint16_t>(rowAddress + uint32_t(left) * Size);
    for (; i < end; ++i, left += 8, at = static_cast<uint16_t>(at + 8 * Size)) {
      const uint8_t bits = glyphRow[uint32_t(box.codes[i]) * height];
      VideoCopyIn(at, table->Rows[bits], 8 * Size);
    }
    if (i < box.count && left < to)
      WriteTextCell(box, glyphRow, i, left, rowAddress, from, to);
    return;
  }
  for (; i < box.count && left < to; ++i, left += 8)
    WriteTextCell(box, glyphRow, i, left, rowAddress, from, to);
}

// The Fixed argument of the row walks at 32 bits: the host has a copy of
// them for its own size (the one it is measured in); the DOS build keeps the
// one copy for every size, its code segment being small and the rows these
// walks draw few (a bank end's row, transparent text).
#if defined(PLATFORM_DOS)
constexpr uint16_t Fixed32 = 0;
#else
constexpr uint16_t Fixed32 = 4;
#endif

// Which columns of each row WriteTextRows draws: all visible ones, or those
// before or from the row's split column (where its bytes pass into the
// upper bank).
enum RowPart { WholeRows, LowerParts, UpperParts };

template <uint16_t Fixed>
static void WriteTextRowsOf(const TextBox& box, RowPart part, const int32_t* split,
                            const GlyphRowTable* table) {
  for (int32_t row = box.firstRow; row < box.endRow; ++row) {
    int32_t from = box.left, to = box.right;
    if (part != WholeRows) {
      const int32_t at = split[row - box.firstRow];
      if (part == LowerParts && at < to) to = at;
      if (part == UpperParts && at > from) from = at;
    }
    if (from < to) WriteTextRowOf<Fixed>(box, row, from, to, table);
  }
}

// Opaque text inside one bank, cell by cell down each cell's rows: no
// per-row set-up, the glyph found once per cell, the window offset stepped
// by the scan line (it cannot wrap: the whole box lies in the bank). The
// same bytes as the row order; with no window move inside, the order of the
// stores is not seen.
template <uint16_t Fixed>
static void WriteOpaqueCellsOf(const TextBox& box, const GlyphRowTable* table) {
  const uint16_t Size = Fixed ? Fixed : PixelBytes();
  const uint16_t pitch = GraphicsState.BytesPerScanLine;
  const uint32_t height = uint32_t(box.height);
  const int32_t rows = box.endRow - box.firstRow;
  const uint32_t firstRowAddress = uint32_t(box.firstRow) * pitch;
#if defined(VIDEO_COPY_TABLE_CELLS)
  // The cells wholly inside the clip window as one run of the platform's
  // own loop; a cut cell at either end pixel by pixel.
  int32_t first = 0, end = box.count;
  if (box.firstLeft < box.left) first = 1;
  if (box.firstLeft + 8 * end > box.right) --end;
  // The cut cells: the first where the left edge cuts it, the last where
  // the right one does (once when they are the same cell).
  const int32_t cut[2] = {first == 1 ? 0 : -1, end < box.count && end >= first ? end : -1};
  for (int32_t c : cut) {
    if (c < 0) continue;
    for (int32_t row = 0; row < rows; ++row)
      WriteTextCell(box, box.font + (box.firstRow + row - box.top), c, box.firstLeft + 8 * c,
                    firstRowAddress + uint32_t(row) * pitch, box.left, box.right);
  }
  if (first < end)
    VideoCopyTableCells(
        static_cast<uint16_t>(firstRowAddress + uint32_t(box.firstLeft + 8 * first) * Size), pitch,
        box.codes + first, uint32_t(end - first), box.font + (box.firstRow - box.top), height,
        uint32_t(rows), table->Rows[0], 8u * Size);
#else
  int32_t left = box.firstLeft;
  for (int32_t i = 0; i < box.count; ++i, left += 8) {
    const uint8_t* glyph = box.font + uint32_t(box.codes[i]) * height + (box.firstRow - box.top);
    if (left < box.left || left + 8 > box.right) {
      // A cell cut by the clip window: its visible columns pixel by pixel.
      for (int32_t row = 0; row < rows; ++row)
        WriteTextCell(box, box.font + (box.firstRow + row - box.top), i, left,
                      firstRowAddress + uint32_t(row) * pitch, box.left, box.right);
      continue;
    }
    uint16_t at = static_cast<uint16_t>(firstRowAddress + uint32_t(left) * Size);
    for (int32_t row = 0; row < rows; ++row, at = static_cast<uint16_t>(at + pitch)) {
      const uint8_t bits = glyph[row];
      VideoCopyIn(at, table->Rows[bits], 8 * Size);
    }
  }
#endif
}

static void WriteOpaqueCells(const TextBox& box, const GlyphRowTable* table) {
#if defined(VIDEO_COPY_TABLE_CELLS)
  // The platform's loop serves every size: one copy of the walk.
  WriteOpaqueCellsOf<0>(box, table);
#else
  if (PixelBytesAre(4))
    WriteOpaqueCellsOf<4>(box, table);
  else
    WriteOpaqueCellsOf<0>(box, table);
#endif
}

// All rows of the text, the part of each row given; the pixel size is looked
// at once for the whole text. For opaque text the rows whose whole visible
// part lies in the bank in view are drawn cell by cell, as in one bank (the
// order of stores under one bank is not seen); only the rows that the bank
// boundary cuts go row by row.
static void WriteTextRows(const TextBox& box, RowPart part, const int32_t* split,
                          const GlyphRowTable* table) {
  TextBox rows = box;
  if (table != nullptr && part != WholeRows) {
    // The boundary column falls from row to row: the whole lower rows come
    // first, the whole upper rows last. `cut` is the first row after the
    // whole lower ones, or the first of the whole upper ones.
    int32_t cut = part == LowerParts ? box.firstRow : box.endRow;
    if (part == LowerParts)
      while (cut < box.endRow && split[cut - box.firstRow] >= box.right) ++cut;
    else
      while (cut > box.firstRow && split[cut - 1 - box.firstRow] <= box.left) --cut;
    (part == LowerParts ? rows.endRow : rows.firstRow) = cut;
    if (rows.firstRow < rows.endRow) WriteOpaqueCells(rows, table);
    // The rows left over, row by row.
    rows.firstRow = part == LowerParts ? cut : box.firstRow;
    rows.endRow = part == LowerParts ? box.endRow : cut;
    split += rows.firstRow - box.firstRow;
  }
  if (rows.firstRow >= rows.endRow) return;
  if (PixelBytesAre(4))
    WriteTextRowsOf<Fixed32>(rows, part, split, table);
  else
    WriteTextRowsOf<0>(rows, part, split, table);
}

// Columns far beyond any screen column, yet safe to compute with.
constexpr int32_t BeforeAllColumns = -0x100000;
constexpr int32_t AfterAllColumns = 0x100000;

static inline int32_t BoundaryColumn(int32_t row, uint32_t boundary) {
  const uint32_t rowStart = uint32_t(row) * GraphicsState.BytesPerScanLine;
  if (boundary <= rowStart) return BeforeAllColumns;
  const uint32_t size = PixelBytes();
  const uint32_t bytes = boundary - rowStart + size - 1;
  // Only 24 bits needs the division: the other sizes are powers of two.
  const uint32_t column = PixelBytesAre(3) ? bytes / 3 : bytes >> GraphicsState.PixelShift;
  return column > uint32_t(AfterAllColumns) ? AfterAllColumns : int32_t(column);
}

// One row of opaque text over columns [from, to), the bank in view.
static void WriteOpaqueRow(const TextBox& box, int32_t row, int32_t from, int32_t to,
                           const GlyphRowTable* table) {
  if (from >= to) return;
  if (PixelBytesAre(4))
    WriteTextRowOf<Fixed32>(box, row, from, to, table);
  else
    WriteTextRowOf<0>(box, row, from, to, table);
}

// Opaque text over two banks. Every visible pixel is drawn, and rows run
// upwards in memory, so the box falls into whole rows below the boundary,
// at most one row that the boundary cuts (a row's visible bytes are fewer
// than a scan line's), and whole rows above it. Each cell draws in the lower
// bank if it has a pixel there, then in the upper one if it has one there;
// those moves are made cell by cell, and each bank's pixels are all written
// the first time it comes into view.
static void DrawOpaqueOverTwoBanks(const TextBox& box, const GlyphRowTable* table,
                                   uint16_t lower, uint32_t boundary) {
  const uint32_t size = PixelBytes();
  const uint32_t pitch = GraphicsState.BytesPerScanLine;
  const uint32_t rightBytes = uint32_t(box.right) * size;
  // The rows before `lowerEnd` end at or before the boundary: counted
  // along the box's rows (16 at most), which costs less than a division.
  int32_t lowerEnd = box.firstRow;
  for (uint32_t end = uint32_t(box.firstRow) * pitch + rightBytes;
       lowerEnd < box.endRow && end <= boundary; end += pitch)
    ++lowerEnd;
  // The row after them starts below the boundary unless it lies wholly above.
  int32_t cutRow = -1, split = box.right;
  if (lowerEnd < box.endRow) {
    const uint32_t rowStart = uint32_t(lowerEnd) * pitch;
    if (rowStart + uint32_t(box.left) * size < boundary) {
      cutRow = lowerEnd;
      split = int32_t((boundary - rowStart + size - 1) >> GraphicsState.PixelShift);
    }
  }
  const int32_t upperStart = cutRow >= 0 ? cutRow + 1 : lowerEnd;
  const bool lowerRows = lowerEnd > box.firstRow, upperRows = upperStart < box.endRow;
  bool lowerWritten = false, upperWritten = false;
  int32_t left = box.firstLeft;
  for (int32_t i = 0; i < box.count; ++i, left += 8) {
    const int32_t from = left > box.left ? left : box.left;
    const int32_t to = left + 8 < box.right ? left + 8 : box.right;
    if (lowerRows || (cutRow >= 0 && from < split)) {
      SelectBank(lower);
      if (!lowerWritten) {
        TextBox rows = box;
        rows.endRow = lowerEnd;
        if (lowerRows) WriteOpaqueCells(rows, table);
        if (cutRow >= 0) WriteOpaqueRow(box, cutRow, box.left, split, table);
        lowerWritten = true;
      }
    }
    if (upperRows || (cutRow >= 0 && to > split)) {
      SelectBank(static_cast<uint16_t>(lower + 1));
      if (!upperWritten) {
        if (cutRow >= 0) WriteOpaqueRow(box, cutRow, split, box.right, table);
        TextBox rows = box;
        rows.firstRow = upperStart;
        if (upperRows) WriteOpaqueCells(rows, table);
        upperWritten = true;
      }
      // Without whole lower rows, the cells after the one across the cut
      // row's split draw above the boundary alone: they select the upper
      // bank, in view and written, and nothing else.
      if (!lowerRows && (cutRow < 0 || left + 8 >= split)) return;
    }
  }
}

// Draws the text row by row; false (nothing drawn) when the box is not one
// this order serves.
static bool DrawTextByRows(const TextBox& box, const GlyphRowTable* table) {
  const uint16_t size = PixelBytes();
  const uint32_t firstByte = static_cast<uint32_t>(LinearAddress(box.left, box.firstRow));
  const uint32_t lastByte =
      static_cast<uint32_t>(LinearAddress(box.right - 1, box.endRow - 1)) + size - 1;
  const uint16_t lower = static_cast<uint16_t>(firstByte >> 16);
  const uint16_t upper = static_cast<uint16_t>(lower + 1);
  if ((lastByte >> 16) > upper) return false;
  const uint32_t boundary = uint32_t(upper) << 16;
  if (PixelBytesAre(3) && (lastByte >> 16) == upper) return false;
  const bool opaque = table != nullptr;
  if (opaque && (lastByte >> 16) == lower) {
    // All in one bank, and every cell draws there: the cell order selects it
    // at the first cell and never moves again.
    SelectBank(lower);
    WriteOpaqueCells(box, table);
    return true;
  }
  if (opaque && uint32_t(box.right - box.left) * size <= GraphicsState.BytesPerScanLine) {
    DrawOpaqueOverTwoBanks(box, table, lower, boundary);
    return true;
  }
  // Where each row of the box passes from the lower to the upper bank.
  int32_t split[16];
  for (int32_t row = box.firstRow; row < box.endRow; ++row)
    split[row - box.firstRow] = BoundaryColumn(row, boundary);
  // For opaque text every visible pixel is drawn: a cell draws in the lower
  // bank where it meets the columns some row has there, likewise above.
  int32_t lowerEnd = box.left, upperStart = box.right;
  for (int32_t row = box.firstRow; row < box.endRow; ++row) {
    const int32_t at = split[row - box.firstRow];
    const int32_t end = at < box.right ? at : box.right;
    const int32_t start = at > box.left ? at : box.left;
    if (end > lowerEnd) lowerEnd = end;
    if (start < upperStart) upperStart = start;
  }
  bool lowerWritten = false, upperWritten = false;
  int32_t left = box.firstLeft;
  for (int32_t i = 0; i < box.count; ++i, left += 8) {
    // Does this cell draw in the lower bank, in the upper one?
    bool inLower = false, inUpper = false;
    if (opaque) {
      const int32_t from = left > box.left ? left : box.left;
      const int32_t to = left + 8 < box.right ? left + 8 : box.right;
      inLower = from < (to < lowerEnd ? to : lowerEnd);
      inUpper = (from > upperStart ? from : upperStart) < to;
    }
    const uint8_t visible = opaque ? 0 : ColumnBits(left, box.left, box.right);
    const uint8_t* glyph = box.font + uint32_t(box.codes[i]) * uint32_t(box.height);
    for (int32_t row = box.firstRow; row < box.endRow && visible; ++row) {
      const uint8_t drawn = static_cast<uint8_t>(DrawnBits(glyph[row - box.top]) & visible);
      if (drawn == 0) continue;
      const int32_t at = split[row - box.firstRow];
      if (drawn & ColumnBits(left, BeforeAllColumns, at)) inLower = true;
      if (drawn & ColumnBits(left, at, AfterAllColumns)) inUpper = true;
    }
    if (inLower) {
      SelectBank(lower);
      if (!lowerWritten) {
        WriteTextRows(box, LowerParts, split, table);
        lowerWritten = true;
      }
    }
    if (inUpper) {
      SelectBank(upper);
      if (!upperWritten) {
        WriteTextRows(box, UpperParts, split, table);
        upperWritten = true;
      }
    }
  }
  return true;
}

// The visible part of a text under the clip window, its colours stored in
// the graphics state and, for opaque text, its glyph-row table; false when
// nothing of it is drawn.
__attribute__((always_inline)) static inline bool PrepareText(
    int16_t x, int16_t y, const char* text, int32_t foreground, int32_t background, TextBox* box,
    const GlyphRowTable** table) {
  GraphicsState.TextForeground = TextColor(foreground);
  GraphicsState.TextBackground = TextColor(background);
  const uint8_t* font = GraphicsState.FontTable;
  if (font == nullptr || text == nullptr || GraphicsState.CharWidth != 8) return false;
  if (GraphicsState.TextForeground < 0 && GraphicsState.TextBackground < 0) return false;
  // The rows of every cell that lie inside the clip window.
  box->font = font;
  box->height = GraphicsState.CharHeight;
  box->top = y;
  box->firstRow = y > GraphicsState.ClipTop ? y : GraphicsState.ClipTop;
  box->endRow = int32_t(y) + box->height;
  if (box->endRow > GraphicsState.ClipBottom) box->endRow = GraphicsState.ClipBottom;
  if (box->firstRow >= box->endRow) return false;
  // The characters with a visible column. Cells are placed with 32-bit
  // columns: a long text runs off to the right and stops there instead of
  // wrapping round to the left edge.
  const uint8_t* c = reinterpret_cast<const uint8_t*>(text);
  int32_t left = x;
  for (; *c != 0 && left + 8 <= GraphicsState.ClipLeft; ++c) left += 8;
  box->codes = c;
  box->firstLeft = left;
  box->count = 0;
  for (; *c != 0 && left < GraphicsState.ClipRight; ++c, left += 8) ++box->count;
  if (box->count == 0) return false;
  box->left = box->firstLeft > GraphicsState.ClipLeft ? box->firstLeft : GraphicsState.ClipLeft;
  box->right = left < GraphicsState.ClipRight ? left : GraphicsState.ClipRight;
  // No table for transparent text: it draws pixel by pixel.
  *table = GraphicsState.TextForeground >= 0 && GraphicsState.TextBackground >= 0
               ? OpaqueRows(static_cast<uint32_t>(GraphicsState.TextForeground),
                            static_cast<uint32_t>(GraphicsState.TextBackground))
               : nullptr;
  return true;
}

// The rows firstRow to endRow of the text, in the order and with the window
// moves of DrawText under a clip window of those rows.
static SVGA_HOST_INLINE void DrawTextBox(const TextBox& box, const GlyphRowTable* table) {
  if (box.endRow - box.firstRow <= 16 && DrawTextByRows(box, table)) return;
  // Cell by cell, each cell row by row.
  const uint16_t pitch = GraphicsState.BytesPerScanLine;
  int32_t left = box.firstLeft;
  for (int32_t i = 0; i < box.count; ++i, left += 8) {
    int first = 0, last = 8;
    if (left < box.left) first = box.left - left;
    if (left + 8 > box.right) last = box.right - left;
    const uint8_t* glyph =
        box.font + uint32_t(box.codes[i]) * uint32_t(box.height) + (box.firstRow - box.top);
    uint32_t address = PixelAddress(static_cast<int16_t>(left + first),
                                    static_cast<int16_t>(box.firstRow));
    for (int32_t row = box.firstRow; row < box.endRow; ++row, address += pitch)
      DrawGlyphRow(address, *glyph++, first, last, table);
  }
}

void DrawText(int16_t x, int16_t y, const char* text, int32_t foreground,
              int32_t background) {
  TextBox box;
  const GlyphRowTable* table;
  if (PrepareText(x, y, text, foreground, background, &box, &table)) DrawTextBox(box, table);
}

void DrawTextInBands(int16_t x, int16_t y, const char* text, int32_t foreground,
                     int32_t background) {
  TextBox box;
  const GlyphRowTable* table;
  if (!PrepareText(x, y, text, foreground, background, &box, &table)) return;
  const uint32_t pitch = GraphicsState.BytesPerScanLine;
  const uint32_t width = uint32_t(box.right - box.left) * PixelBytes();
  TextBox band = box;
  while (band.firstRow < box.endRow) {
    // The visible bytes of the band's first row, and the end of its bank:
    // the rows after it join the band while theirs end there too; a row
    // that the bank's end cuts is a band of its own.
    const uint32_t first = static_cast<uint32_t>(LinearAddress(box.left, band.firstRow));
    const uint32_t bankEnd = (first | 0xFFFF) + 1;
    band.endRow = band.firstRow + 1;
    if (first + width <= bankEnd && pitch != 0) {
      const uint32_t more = (bankEnd - first - width) / pitch;
      band.endRow = more < uint32_t(box.endRow - band.firstRow) ? band.firstRow + 1 + int32_t(more)
                                                                  : box.endRow;
    }
    DrawTextBox(band, table);
    band.firstRow = band.endRow;
  }
}
