// Element rendering: drawing an element by the look of its kind (each kind's
// look is in its file in gui/kinds/), the bevels, glyphs and caption layout
// the looks are made of, and the outlines that follow the mouse while a
// form is moved or resized.
//
// Contract.
// - DrawElement paints one element from its properties when its `Drawn` is
//   0 and then sets `Drawn` to 1 (whatever the kind, shown or not). It draws
//   through the raster primitives, clipped to the current clip window, and
//   never touches the mouse cursor: the caller hides it.
// - A label fills its whole rectangle with BackColor and lays its caption
//   out as a frame does, cut to that rectangle (the clip window is put
//   back after it). A text box is a bevel (TopLeftColor, BackColor,
//   BottomRightColor) with its caption as one line of ForeColor text 4
//   pixels in, centred vertically as a one-line caption; a text wider than
//   the field shows its last characters, and a caret (a column of
//   ForeColor 14 pixels high) follows the text while the box has the focus.
// - DrawBevel fills the inside of (x1, y1)-(x2, y2) and draws the top and
//   left edges in one colour, the bottom and right edges in another. Both
//   corners are included; the corners (x2, y1) and (x1, y2) end in `br`.
// - DrawGlyphBox is a bevel from (x, y) to (x + size, y + size) with one of
//   the glyphs below inside, in the glyph colour. Unknown codes draw the
//   empty box.
// - DrawCaption places a caption (a NUL-terminated byte string; CR, 13, is
//   a line break) in a caption box: one line centred vertically when it has
//   no CR and is narrower than the box, else stacked lines 15 pixels apart
//   from the top of the box, broken at each CR and, where no CR ends a
//   line, after (x2 - x1) / 8 characters. Alignment 1 centres each line,
//   anything else aligns left. Halves round to even. A CR at the head of a
//   line gives an empty line; a box narrower than one glyph takes one
//   character a line. Captions are read only up to their NUL.
// - TrackMove / TrackResize run a drag: a solid blue outline follows the
//   mouse until the button state changes, and they yield the press position
//   minus the final one (a resize never past zero size). The screen under
//   the outline goes to extended memory in two-pixel strips, cut to the
//   screen, in blocks sized from the screen, so any outline a drag can
//   reach is put back. The cursor is hidden before the first strip is
//   saved. Without room in extended memory (no driver, a refused block or
//   directory) the drag shows no outline and keeps the cursor, so it still
//   works and leaves nothing behind. A drag that starts with no button
//   held returns at once with zero displacement.
#pragma once

#include <stdint.h>

// The glyphs of DrawGlyphBox: the title-bar symbols, the check mark and the
// option dot, four arrows and the size grip; GlyphNone is the empty box.
enum GlyphCode : int16_t {
  GlyphNone = 0,
  GlyphClose = 1,
  GlyphMaximize = 2,
  GlyphRestore = 3,
  GlyphMinimize = 4,
  GlyphCheck = 5,
  GlyphDot = 6,
  GlyphUp = 7,
  GlyphDown = 8,
  GlyphLeft = 9,
  GlyphRight = 10,
  GlyphGrip = 11,
};

// Pixels between the tops of stacked caption lines.
constexpr int16_t CaptionLineHeight = 15;

// Colour of the move and resize outlines.
constexpr int32_t OutlineColor = 0x0000FF;

// Paints element id when its Drawn is 0 and sets Drawn to 1 (see the file
// header); id 0 does nothing.
void DrawElement(int16_t id);
// A bevel from (x1, y1) to (x2, y2): the inside filled with fillColor, the
// top and left edges in topLeftColor, the bottom and right edges in
// bottomRightColor.
void DrawBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
               int32_t topLeftColor, int32_t fillColor,
               int32_t bottomRightColor);

// A bevel from (x, y) to (x + size, y + size) with glyph (a GlyphCode)
// inside in glyphColor; an unknown code leaves the box empty.
void DrawGlyphBox(int16_t x, int16_t y, int16_t size, int16_t glyph,
                  int32_t topLeftColor, int32_t fillColor, int32_t glyphColor,
                  int32_t bottomRightColor);

// Lays caption out in the box (x1, y1)-(x2, y2), foreground on background,
// as the file header describes: alignment 1 centres each line, any other
// value aligns left.
void DrawCaption(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                 const char* caption, int16_t alignment,
                 int32_t foreground, int32_t background);

// A drag of form (see the file header) until the button state changes:
// TrackMove yields in dx, dy how far the outline was moved, TrackResize in
// dw, dh how much it shrank, each as the press position minus the final
// one. Neither changes the form: the caller applies the result.
///@{
void TrackMove(int16_t form, int16_t& dx, int16_t& dy);
void TrackResize(int16_t form, int16_t& dw, int16_t& dh);
///@}
