// Bevels and glyph boxes: the two shapes every element is built from.
#include "gui/render.h"
#include "gui/render_round.h"
#include "svga/raster.h"
#include "svga/shapes.h"

namespace {

constexpr uint16_t SolidLine = 0xFFFF;

// Glyph coordinates are relative to the box; they are computed in 32 bits
// and narrowed once, so that boxes near the 16-bit edge wrap no sooner than
// the primitives' own arithmetic would.
struct GlyphFrame {
  int32_t x, y, s;
  int32_t colour;

  // base + s/2 + offset, halves rounded to even.
  int32_t MidX(int32_t offset) const { return Half(x, offset); }
  int32_t MidY(int32_t offset) const { return Half(y, offset); }
  int32_t Half(int32_t base, int32_t offset) const {
    return RoundHalvesToEven(2 * base + s + 2 * offset);
  }

  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    DrawLine(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), colour,
             SolidLine);
  }
  void Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    DrawRect(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), colour);
  }
  void Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    FillRect(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), colour);
  }
};

void DrawCloseGlyph(const GlyphFrame& g) {
  int32_t x = g.x, y = g.y, s = g.s;
  g.Line(x + 2, y + 2, x + s - 2, y + s - 2);
  g.Line(x + 2, y + s - 2, x + s - 2, y + 2);
  if (s > 10) {
    // Diagonals beside both strokes make the cross three pixels thick.
    g.Line(x + 3, y + 2, x + s - 2, y + s - 3);
    g.Line(x + 2, y + s - 3, x + s - 3, y + 2);
    g.Line(x + 2, y + 3, x + s - 3, y + s - 2);
    g.Line(x + 3, y + s - 2, x + s - 2, y + 3);
  }
}

void DrawMaximizeGlyph(const GlyphFrame& g) {
  int32_t x = g.x, y = g.y, s = g.s;
  g.Rect(x + 2, y + 2, x + s - 2, y + s - 2);
  if (s > 10) g.Rect(x + 2, y + 3, x + s - 2, y + s - 2);  // doubled top
}

// Two overlapping window outlines, lower left and upper right.
void DrawRestoreGlyph(const GlyphFrame& g) {
  int32_t x = g.x, y = g.y, s = g.s;
  if (s >= 10) {
    g.Rect(x + 1, y + s - 2, g.MidX(1), g.MidY(-2));
    g.Rect(g.MidX(-2), g.MidY(2), x + s - 2, y + 2);
  } else {
    g.Rect(x + 1, y + s - 1, g.MidX(0), g.MidY(-1));
    g.Rect(g.MidX(0), g.MidY(0), x + s - 2, y + 1);
  }
}

void DrawMinimizeGlyph(const GlyphFrame& g) {
  int32_t x = g.x, y = g.y, s = g.s;
  if (s >= 10)
    g.Fill(x + 2, y + s - 2, x + s - 3, y + s - 3);  // a bar two rows high
  else
    g.Line(x + 1, y + s - 1, x + s - 2, y + s - 1);
}

// A tick two pixels thick: two short strokes down, two long strokes up.
void DrawCheckGlyph(const GlyphFrame& g) {
  int32_t x = g.x, y = g.y, s = g.s;
  int32_t cornerX = g.MidX(-1);
  g.Line(x + 1, y + 3, cornerX, g.MidY(1));
  g.Line(x + 1, y + 4, cornerX, g.MidY(2));
  g.Line(cornerX, g.MidY(1), x + s - 2, y + 2);
  g.Line(cornerX, g.MidY(2), x + s - 2, y + 3);
}

void DrawDotGlyph(const GlyphFrame& g) {
  int32_t radius = RoundHalvesToEven(g.s - 4);  // s/2 - 2
  FillCircle(int16_t(g.MidX(0)), int16_t(g.MidY(0)), int16_t(radius),
             g.colour);
}

void DrawUpGlyph(const GlyphFrame& g) {
  int32_t x = g.x, y = g.y, s = g.s;
  g.Line(x + 2, y + s - 3, g.MidX(0), y + 3);
  g.Line(g.MidX(0), y + 3, x + s - 2, y + s - 3);
  g.Line(x + 2, y + s - 3, x + s - 2, y + s - 3);
}

void DrawDownGlyph(const GlyphFrame& g) {
  int32_t x = g.x, y = g.y, s = g.s;
  g.Line(x + 2, y + 3, g.MidX(0), y + s - 3);
  g.Line(g.MidX(0), y + s - 3, x + s - 2, y + 3);
  g.Line(x + 2, y + 3, x + s - 2, y + 3);
}

void DrawLeftGlyph(const GlyphFrame& g) {
  int32_t x = g.x, y = g.y, s = g.s;
  g.Line(x + 3, g.MidY(0), x + s - 3, y + s - 2);
  g.Line(x + 3, g.MidY(0), x + s - 3, y + 2);
  g.Line(x + s - 3, y + s - 2, x + s - 3, y + 2);
}

void DrawRightGlyph(const GlyphFrame& g) {
  int32_t x = g.x, y = g.y, s = g.s;
  g.Line(x + 3, y + 2, x + s - 3, g.MidY(0));
  g.Line(x + s - 3, g.MidY(0), x + 3, y + s - 2);
  g.Line(x + 3, y + 2, x + 3, y + s - 2);
}

void DrawGripGlyph(const GlyphFrame& g) {
  int32_t x = g.x, y = g.y, s = g.s;
  g.Line(x + 2, y + 2, x + 2, y + s - 2);
  g.Line(x + 2, y + 2, x + s - 2, y + 2);
  g.Line(x + s - 2, y + 2, x + 2, y + s - 2);
}

}  // namespace

void DrawBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
               int32_t topLeftColor, int32_t fillColor,
               int32_t bottomRightColor) {
  FillRect(int16_t(x1 + 1), int16_t(y1 + 1), int16_t(x2 - 1), int16_t(y2 - 1),
           fillColor);
  DrawLine(x1, y1, x2, y1, topLeftColor, SolidLine);
  DrawLine(x1, y1, x1, y2, topLeftColor, SolidLine);
  // Drawn last, so the corners (x2, y1) and (x1, y2) end in this colour.
  DrawLine(x1, y2, x2, y2, bottomRightColor, SolidLine);
  DrawLine(x2, y1, x2, y2, bottomRightColor, SolidLine);
}

void DrawGlyphBox(int16_t x, int16_t y, int16_t size, int16_t glyph,
                  int32_t topLeftColor, int32_t fillColor, int32_t glyphColor,
                  int32_t bottomRightColor) {
  DrawBevel(x, y, int16_t(x + size), int16_t(y + size), topLeftColor,
            fillColor, bottomRightColor);
  GlyphFrame frame{x, y, size, glyphColor};
  switch (glyph) {
    case GlyphClose: DrawCloseGlyph(frame); break;
    case GlyphMaximize: DrawMaximizeGlyph(frame); break;
    case GlyphRestore: DrawRestoreGlyph(frame); break;
    case GlyphMinimize: DrawMinimizeGlyph(frame); break;
    case GlyphCheck: DrawCheckGlyph(frame); break;
    case GlyphDot: DrawDotGlyph(frame); break;
    case GlyphUp: DrawUpGlyph(frame); break;
    case GlyphDown: DrawDownGlyph(frame); break;
    case GlyphLeft: DrawLeftGlyph(frame); break;
    case GlyphRight: DrawRightGlyph(frame); break;
    case GlyphGrip: DrawGripGlyph(frame); break;
    default: break;  // the empty box
  }
}
