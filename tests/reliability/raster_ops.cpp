#include "tests/reliability/raster_ops.h"

#include <string.h>
#include <zlib.h>

#include <cstdio>
#include <sstream>

#include "pc/platform.h"
#include "svga/raster.h"
#include "svga/shapes.h"

namespace reliability {

uint32_t Crc32(const void* data, size_t length, uint32_t crc) {
  return uint32_t(crc32(crc, static_cast<const Bytef*>(data), uInt(length)));
}

uint32_t Random::Next() {
  if (state == 0) state = 0x9E3779B9u;  // a zero state would stay zero
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

int32_t Random::Between(int32_t low, int32_t high) {
  return low + int32_t(Next() % uint32_t(high - low + 1));
}

namespace {

uint32_t WindowMoveCount;  // 4F05h calls since the run began

// The screen hash of the file header: 4 KB chunks, rehashed when changed.
class ScreenHash {
 public:
  void Start() {
    bytes_ = uint32_t(GraphicsState.YResolution) * GraphicsState.BytesPerScanLine;
    const uint8_t* memory = emu::VideoMemory();
    shadow_.assign(memory, memory + bytes_);
    chunks_.resize((bytes_ + Chunk - 1) / Chunk);
    for (size_t i = 0; i < chunks_.size(); ++i) chunks_[i] = HashChunk(memory, i);
  }
  uint32_t Update() {
    const uint8_t* memory = emu::VideoMemory();
    for (size_t i = 0; i < chunks_.size(); ++i) {
      const size_t at = i * Chunk, length = ChunkLength(i);
      if (memcmp(memory + at, shadow_.data() + at, length) == 0) continue;
      memcpy(shadow_.data() + at, memory + at, length);
      chunks_[i] = HashChunk(memory, i);
    }
    return Crc32(chunks_.data(), chunks_.size() * sizeof chunks_[0]);
  }

 private:
  static constexpr size_t Chunk = 4096;
  size_t ChunkLength(size_t i) const {
    const size_t at = i * Chunk;
    return bytes_ - at < Chunk ? bytes_ - at : Chunk;
  }
  uint32_t HashChunk(const uint8_t* memory, size_t i) const {
    return Crc32(memory + i * Chunk, ChunkLength(i));
  }
  uint32_t bytes_ = 0;
  std::vector<uint8_t> shadow_;
  std::vector<uint32_t> chunks_;
};

// One captured image and the buffer it lives in (exactly ImageSize bytes,
// so that the sanitizer sees any access past it).
struct Image {
  std::vector<uint8_t> bytes;
  std::vector<int16_t> words;  // the same for the int16_t array forms
  bool inWords = false;
};

class OperationGenerator {
 public:
  explicit OperationGenerator(uint32_t seed) : random_{seed} {}

  // Runs one operation; `text` (if given) receives the call as made.
  void RunOne(std::string* text) {
    text_ = text;
    switch (random_.Next() % 16) {
      case 0: case 1: Span(); break;
      case 2: case 3: Rectangle(); break;
      case 4: case 5: Text(); break;
      case 6: case 7: Line(); break;
      case 8: Outline(); break;
      case 9: Circle(); break;
      case 10: Disc(); break;
      case 11: case 12: Capture(); break;
      case 13: Blit(); break;
      case 14: Clip(); break;
      default: Font(); break;
    }
  }

 private:
  int16_t Width() const { return int16_t(GraphicsState.XResolution); }
  int16_t Height() const { return int16_t(GraphicsState.YResolution); }

  // Mostly on or near the screen, often far off it, sometimes anywhere.
  int16_t Coordinate(int16_t extent) {
    const uint32_t pick = random_.Next() % 100;
    if (pick < 60) return int16_t(random_.Between(-64, extent + 64));
    if (pick < 85) return int16_t(random_.Between(-3000, extent + 3000));
    return int16_t(random_.Between(-32768, 32767));
  }
  int16_t X() { return Coordinate(Width()); }
  int16_t Y() { return Coordinate(Height()); }

  int32_t Color() {
    const uint32_t pick = random_.Next() % 100;
    if (pick < 10) return -1;
    if (pick < 15) return int32_t(random_.Next() | 0x80000000u);
    if (pick < 55) return int32_t(random_.Next() & 0xFFFFFF);
    return int32_t(random_.Next());  // bits above the mode's precision too
  }

  int16_t Radius() {
    const uint32_t pick = random_.Next() % 100;
    if (pick < 55) return int16_t(random_.Between(-4, 320));
    if (pick < 85) return int16_t(random_.Between(0, 4000));
    return int16_t(random_.Between(-32768, 32767));
  }

  template <typename... Args>
  void Say(const char* format, Args... args) {
    if (!text_) return;
    char line[256];
    snprintf(line, sizeof line, format, args...);
    *text_ = line;
  }

  void Span() {
    const int16_t y = Y(), x1 = X(), x2 = X();
    const int32_t c = Color();
    Say("DrawSpan(%d, %d, %d, 0x%08x)", y, x1, x2, unsigned(c));
    DrawSpan(y, x1, x2, c);
  }

  void Rectangle() {
    const int16_t x1 = X(), y1 = Y(), x2 = X(), y2 = Y();
    const int32_t c = Color();
    Say("FillRect(%d, %d, %d, %d, 0x%08x)", x1, y1, x2, y2, unsigned(c));
    FillRect(x1, y1, x2, y2, c);
  }

  void Text() {
    // Any byte but NUL, control characters and codes above 127 included,
    // with a NUL inside now and then: what follows it must not be drawn.
    char text[48];
    const int length = random_.Between(0, 40);
    for (int i = 0; i < length; ++i) text[i] = char(random_.Between(1, 255));
    text[length] = 0;
    if (length > 2 && random_.Chance(20)) text[random_.Between(0, length - 1)] = 0;
    const int16_t x = X(), y = Y();
    const int32_t foreground = Color();
    const int32_t background = random_.Chance(30) ? -1 : Color();
    if (text_) {
      std::ostringstream bytes;
      for (int i = 0; i <= length; ++i) bytes << (i ? " " : "") << int(uint8_t(text[i]));
      Say("DrawText(%d, %d, {%s}, 0x%08x, 0x%08x)", x, y, bytes.str().c_str(),
          unsigned(foreground), unsigned(background));
    }
    DrawText(x, y, text, foreground, background);
  }

  void Line() {
    const int16_t x1 = X(), y1 = Y(), x2 = X(), y2 = Y();
    const int32_t c = Color();
    const uint16_t style = random_.Chance(30) ? 0xFFFF : uint16_t(random_.Next());
    Say("DrawLine(%d, %d, %d, %d, 0x%08x, 0x%04x)", x1, y1, x2, y2, unsigned(c), style);
    DrawLine(x1, y1, x2, y2, c, style);
  }

  void Outline() {
    const int16_t x1 = X(), y1 = Y(), x2 = X(), y2 = Y();
    const int32_t c = Color();
    Say("DrawRect(%d, %d, %d, %d, 0x%08x)", x1, y1, x2, y2, unsigned(c));
    DrawRect(x1, y1, x2, y2, c);
  }

  void Circle() {
    const int16_t cx = X(), cy = Y(), r = Radius();
    const int32_t c = Color();
    Say("DrawCircle(%d, %d, %d, 0x%08x)", cx, cy, r, unsigned(c));
    DrawCircle(cx, cy, r, c);
  }

  void Disc() {
    const int16_t cx = X(), cy = Y(), r = Radius();
    const int32_t c = Color();
    Say("FillCircle(%d, %d, %d, 0x%08x)", cx, cy, r, unsigned(c));
    FillCircle(cx, cy, r, c);
  }

  // A rectangle of up to 160 x 160 anywhere, corners in either order, into
  // a fresh buffer whose header already names its size (GetImage leaves a
  // buffer alone when the rectangle lies wholly above or left of the
  // screen) and whose pixels hold noise.
  void Capture() {
    const int16_t w = int16_t(random_.Between(1, 160)), h = int16_t(random_.Between(1, 160));
    const int16_t x1 = X(), y1 = Y();
    const int16_t x2 = int16_t(x1 > 32767 - w ? x1 - w + 1 : x1 + w - 1);
    const int16_t y2 = int16_t(y1 > 32767 - h ? y1 - h + 1 : y1 + h - 1);
    const bool reversed = random_.Chance(25);
    Image& image = images_[random_.Next() % ImageSlots];
    image.inWords = random_.Chance(20);
    const uint32_t size = ImageSize(uint16_t(w), uint16_t(h));
    image.bytes.resize(size);
    for (uint32_t i = 4; i < size; ++i) image.bytes[i] = uint8_t(random_.Next());
    image.bytes[0] = uint8_t(w - 1);
    image.bytes[1] = uint8_t((w - 1) >> 8);
    image.bytes[2] = uint8_t(h - 1);
    image.bytes[3] = uint8_t((h - 1) >> 8);
    const int16_t ax = reversed ? x2 : x1, ay = reversed ? y2 : y1;
    const int16_t bx = reversed ? x1 : x2, by = reversed ? y1 : y2;
    Say("GetImage(%d, %d, %d, %d, %s)", ax, ay, bx, by, image.inWords ? "words" : "bytes");
    if (image.inWords) {
      image.words.resize((size + 1) / 2);
      memcpy(image.words.data(), image.bytes.data(), size);
      GetImage(ax, ay, bx, by, image.words.data());
      memcpy(image.bytes.data(), image.words.data(), size);
    } else {
      GetImage(ax, ay, bx, by, image.bytes.data());
    }
  }

  // One of the captured images back anywhere, keyed now and then by one of
  // its own pixels (so that the key really skips something) or by a value
  // of any size.
  void Blit() {
    Image& image = images_[random_.Next() % ImageSlots];
    if (image.bytes.empty()) return;
    const int16_t x = X(), y = Y();
    const uint32_t pick = random_.Next() % 100;
    const uint32_t bytesPerPixel = GraphicsState.BytesPerPixel;
    int32_t key = -1;
    if (pick < 30) {
      const uint32_t pixels = (uint32_t(image.bytes.size()) - 4) / bytesPerPixel;
      const uint8_t* p = image.bytes.data() + 4 + (random_.Next() % pixels) * bytesPerPixel;
      key = 0;
      for (uint32_t i = 0; i < bytesPerPixel; ++i) key |= int32_t(p[i]) << (8 * i);
      key &= 0x7FFFFFFF;  // a 32-bit pixel with its top bit set cannot be a key
    } else if (pick < 40) {
      key = int32_t(random_.Next());
    }
    GraphicsState.ColorKey = key;
    Say("PutImage(%d, %d, %ux%u, key 0x%08x)", x, y,
        unsigned(image.bytes[0] | (image.bytes[1] << 8)) + 1,
        unsigned(image.bytes[2] | (image.bytes[3] << 8)) + 1, unsigned(key));
    if (image.inWords) {
      image.words.resize((image.bytes.size() + 1) / 2);
      memcpy(image.words.data(), image.bytes.data(), image.bytes.size());
      PutImage(x, y, image.words.data());
    } else {
      PutImage(x, y, image.bytes.data());
    }
    GraphicsState.ColorKey = -1;
  }

  // Random windows (reversed pairs and values off the screen included);
  // every third time the whole screen again, so that most drawing lands.
  void Clip() {
    int16_t l, t, r, b;
    if (random_.Chance(33)) {
      l = 0, t = 0, r = Width(), b = Height();
    } else {
      l = X(), t = Y(), r = X(), b = Y();
    }
    Say("SetClipWindow(%d, %d, %d, %d)", l, t, r, b);
    SetClipWindow(l, t, r, b);
  }

  void Font() {
    const uint16_t kind = uint16_t(random_.Between(0, 3));  // 3 is no font
    Say("SelectRomFont(%u)", unsigned(kind));
    SelectRomFont(kind);
  }

  static constexpr int ImageSlots = 4;
  Random random_;
  Image images_[ImageSlots];
  std::string* text_ = nullptr;
};

// The clip window must stay on the screen whatever SetClipWindow was given
// (every primitive trusts it), and the window position the library keeps
// must be the adapter's (SetBank skips the BIOS when they agree).
void CheckGraphicsState() {
  const GraphicsStateRecord& g = GraphicsState;
  if (g.CurrentWindow != emu::WindowPosition(0) || g.CurrentWindow != emu::WindowPosition(1)) {
    fprintf(stderr, "window position %u kept, the adapter has %u and %u\n",
            unsigned(g.CurrentWindow), unsigned(emu::WindowPosition(0)),
            unsigned(emu::WindowPosition(1)));
    abort();
  }
  if (g.ClipLeft < 0 || g.ClipTop < 0 || g.ClipRight > int16_t(g.XResolution) ||
      g.ClipBottom > int16_t(g.YResolution) || g.ClipLeft > g.ClipRight ||
      g.ClipTop > g.ClipBottom) {
    fprintf(stderr, "clip window off the screen: %d %d %d %d\n", g.ClipLeft, g.ClipTop,
            g.ClipRight, g.ClipBottom);
    abort();
  }
}

}  // namespace


void SetRasterMode(const ScreenFormat& format, const Granularity& granularity,
                   emu::MachineConfig config) {
  config.profile = granularity.profile;
  config.faults.windowMoveFails = [](uint8_t, uint16_t) {
    ++WindowMoveCount;
    return false;
  };
  emu::ResetMachine(config);
  svgatest::SetModeDirectly(format.mode640);
}

void PrefillVideoMemory(uint32_t seed) {
  Random random{seed ^ 0x5EED5EEDu};
  const uint32_t banks = emu::VideoMemorySize() >> 16;
  for (uint32_t bank = 0; bank < banks; ++bank) {
    BiosVbeSetWindow(0, uint16_t(bank << GraphicsState.BankShift));
    for (uint32_t offset = 0; offset < 65536; offset += 4)
      VideoWrite32(uint16_t(offset), random.Next());
  }
  BiosVbeSetWindow(0, 0);
  BiosVbeSetWindow(1, 0);
  GraphicsState.CurrentWindow = 0;
}

RasterRun RunRasterOperations(const ScreenFormat& format,
                              const Granularity& granularity, uint32_t seed,
                              uint32_t count, bool keepPerOperation) {
  SetRasterMode(format, granularity);
  PrefillVideoMemory(seed);
  WindowMoveCount = 0;
  ScreenHash hash;
  hash.Start();
  OperationGenerator generator(seed);
  RasterRun run;
  if (keepPerOperation) run.perOperation.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    generator.RunOne(nullptr);
    CheckGraphicsState();
    const uint32_t screen = hash.Update();
    run.crc = Crc32(&screen, sizeof screen, run.crc);
    if (keepPerOperation) run.perOperation.push_back(run.crc);
  }
  const uint32_t memory = Crc32(emu::VideoMemory(), emu::VideoMemorySize());
  run.finalCrc = Crc32(&memory, sizeof memory, run.crc);
  run.windowMoves = WindowMoveCount;
  return run;
}

std::string DescribeRasterOperation(const ScreenFormat& format, uint32_t seed,
                                    uint32_t index) {
  SetRasterMode(format, Granularities[0]);
  PrefillVideoMemory(seed);
  OperationGenerator generator(seed);
  std::string text;
  for (uint32_t i = 0; i <= index; ++i) generator.RunOne(i == index ? &text : nullptr);
  return text;
}

}  // namespace reliability
