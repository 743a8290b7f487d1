// sketch: drawing with the raster primitives on a canvas form.
//
// Pick a tool and a colour on the left, then drag on the canvas: the press
// gives the start point, the release the end point. While the button is
// held the shape follows the mouse (a rubber band), and Undo takes back the
// last stroke. Both keep screen areas in extended memory; without an XMS
// driver the program draws all the same, with no preview and no Undo.
// Any key ends it.
//
// The toolkit repaints a form whenever it becomes the active form, and a
// window action repaints the whole desktop; either would wipe the drawing.
// So the canvas is the active form from the start and stays so: the tools
// sit on the desktop, which is never activated, and nothing on the screen
// can move, size, minimise or close a form.
#include "gui/elements.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "svga/raster.h"
#include "svga/shapes.h"
#include "vesa/vesa.h"
#include "xms/xms.h"

enum Tool { ToolLine, ToolRect, ToolBox, ToolCircle, ToolDisc, ToolText, ToolCount };
static const char* const ToolNames[ToolCount] = {
    "Line", "Rectangle", "Filled box", "Circle", "Disc", "Text stamp"};
constexpr int ColourCount = 6;
static const int32_t Colours[ColourCount] = {0x000000, 0xFF0000, 0x00A000,
                                             0x0000FF, 0xFFFF00, 0xFFFFFF};
static const char StampText[] = "svgawin";

// Zeroed static records, as the toolkit expects of new elements.
static Element Desktop, Canvas, ToolFrame, Tools[ToolCount], ColourFrame,
    ColourButtons[ColourCount], Swatch, UndoButton, Hint;

// A rectangle of screen pixels, both corners included.
struct Box {
  int16_t x1, y1, x2, y2;
};

// A screen area copied to an extended-memory block, to be put back later.
// Handle 0 means no block: nothing is ever saved then.
struct SavedArea {
  uint16_t handle;
  bool full;
  int16_t x, y;
};

static Box Paper;  // the canvas's inside, the only place strokes draw
static int32_t Colour;
static SavedArea UnderPreview, UnderStroke;
static bool Dragging;
static int16_t StartX, StartY, EndX, EndY;
static InputState Input;

static int16_t Clamp(int v, int low, int high) {
  return static_cast<int16_t>(v < low ? low : v > high ? high : v);
}
static int Distance(int a, int b) { return a > b ? a - b : b - a; }

static int CurrentTool() {
  for (int i = 0; i < ToolCount; ++i)
    if (Tools[i].Value) return i;
  return ToolLine;
}

// Circles centre on the start point and reach the end point's column or
// row, whichever is farther.
static int16_t Radius() {
  const int dx = Distance(EndX, StartX), dy = Distance(EndY, StartY);
  return static_cast<int16_t>(dx > dy ? dx : dy);
}

static void DrawStroke(int tool) {
  switch (tool) {
    case ToolLine: DrawLine(StartX, StartY, EndX, EndY, Colour, 0xFFFF); break;
    case ToolRect: DrawRect(StartX, StartY, EndX, EndY, Colour); break;
    case ToolBox: FillRect(StartX, StartY, EndX, EndY, Colour); break;
    case ToolCircle: DrawCircle(StartX, StartY, Radius(), Colour); break;
    case ToolDisc: FillCircle(StartX, StartY, Radius(), Colour); break;
    default: DrawText(EndX, EndY, StampText, Colour, -1); break;  // no background
  }
}

// Every pixel the stroke can touch, cut to the paper.
static Box StrokeBox(int tool) {
  int x1 = StartX, y1 = StartY, x2 = EndX, y2 = EndY;
  if (tool == ToolCircle || tool == ToolDisc) {
    const int r = Radius();
    x1 = StartX - r, y1 = StartY - r, x2 = StartX + r, y2 = StartY + r;
  } else if (tool == ToolText) {
    x1 = EndX, y1 = EndY;
    x2 = EndX + (sizeof StampText - 1) * GraphicsState.CharWidth - 1;
    y2 = EndY + GraphicsState.CharHeight - 1;
  }
  if (x1 > x2) x1 = EndX, x2 = StartX;  // a line or box dragged up or left
  if (y1 > y2) y1 = EndY, y2 = StartY;
  return {Clamp(x1, Paper.x1, Paper.x2), Clamp(y1, Paper.y1, Paper.y2),
          Clamp(x2, Paper.x1, Paper.x2), Clamp(y2, Paper.y1, Paper.y2)};
}

static void Save(SavedArea& area, const Box& b) {
  SaveScreenArea(b.x1, b.y1, b.x2, b.y2, area.handle);
  area.x = b.x1, area.y = b.y1, area.full = area.handle != 0;
}
static void PutBack(SavedArea& area) {
  if (area.full) RestoreScreenArea(area.x, area.y, area.handle);
  area.full = false;
}

// Our own drawing goes on under a hidden cursor (so that the cursor's saved
// background stays true) and inside the paper only.
static void BeginPaperDrawing() {
  HideCursor();
  SetClipWindow(Paper.x1, Paper.y1, Paper.x2 + 1, Paper.y2 + 1);  // right, bottom excluded
}
static void EndPaperDrawing() {
  SetClipWindow(0, 0, ScreenWidth, ScreenHeight);
  ShowCursor();
}

// One pass of a drag: the last preview is taken back, then the shape is
// drawn to the mouse, as a preview while the button is held and for good
// (after saving what it covers, for Undo) once it is released.
static void FollowDrag() {
  const bool held = (Input.Buttons & 1) != 0;
  if (held && Input.X == Input.PreviousX && Input.Y == Input.PreviousY) return;
  BeginPaperDrawing();
  PutBack(UnderPreview);
  EndX = Clamp(Input.X, Paper.x1, Paper.x2);
  EndY = Clamp(Input.Y, Paper.y1, Paper.y2);
  const int tool = CurrentTool();
  if (!held) {
    Save(UnderStroke, StrokeBox(tool));
    DrawStroke(tool);
    Dragging = false;
  } else if (UnderPreview.handle != 0) {  // a preview we could not erase would stay
    Save(UnderPreview, StrokeBox(tool));
    DrawStroke(tool);
  }
  EndPaperDrawing();
}

void ProgramMain() {
  StartScreen(800, 600, 32);
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "Sketch - drag on the canvas, any key ends");
  Desktop.Style |= StyleNoClose;
  CreateForm(&Canvas, 1, 160, 24, 636, 572, "Canvas");
  Canvas.Style = StyleNoClose | StyleNoMin | StyleNoMax | StyleNoMove | StyleNoSize;
  Canvas.BackColor = 0xFFFFFF;
  // Inside the form's edges and below its title bar.
  const ClientArea inside = FormClientArea(Canvas.Id);
  Paper = {inside.Left, inside.Top, static_cast<int16_t>(inside.Left + inside.Width - 1),
           static_cast<int16_t>(inside.Top + inside.Height - 1)};
  // The canvas is the active form and holds the focus before any press, so
  // no press ever activates and repaints it.
  ActivateForm(Canvas.Id);

  // Each block holds the whole paper. XmsAlloc gives 0 without a driver.
  const uint32_t paperBytes = uint32_t(Paper.x2 - Paper.x1 + 1) *
                              uint32_t(Paper.y2 - Paper.y1 + 1) *
                              GraphicsState.BytesPerPixel;
  UnderPreview.handle = XmsAlloc(paperBytes);
  UnderStroke.handle = XmsAlloc(paperBytes);

  // The tools: option boxes of one frame form one group.
  CreateControl(&ToolFrame, Desktop.Id, KindFrame, 1, 4, 6, 150, 146, "Tool\r");
  for (int i = 0; i < ToolCount; ++i)
    CreateControl(&Tools[i], ToolFrame.Id, KindOptionBox, 1, 8,
                  static_cast<int16_t>(20 + 20 * i), 132, 18, ToolNames[i]);
  Tools[ToolLine].Value = FlagOn;
  // Colour buttons are plain buttons painted in their colour; the swatch
  // below them, a frame without a caption, shows the one in use.
  CreateControl(&ColourFrame, Desktop.Id, KindFrame, 1, 4, 160, 150, 112, "Colour\r");
  for (int i = 0; i < ColourCount; ++i) {
    CreateControl(&ColourButtons[i], ColourFrame.Id, KindButton, 1,
                  static_cast<int16_t>(8 + 46 * (i % 3)),
                  static_cast<int16_t>(22 + 32 * (i / 3)), 40, 26, "");
    ColourButtons[i].BackColor = Colours[i];
  }
  CreateControl(&Swatch, ColourFrame.Id, KindFrame, 1, 8, 88, 132, 16, "");
  Colour = Swatch.BackColor = Colours[0];
  // Undo exists only when there is a block to undo from.
  CreateControl(&UndoButton, Desktop.Id, KindButton, UnderStroke.handle != 0,
                4, 280, 150, 26, "Undo");
  UndoButton.Style = StyleCentre;
  CreateControl(&Hint, Desktop.Id, KindFrame, 1, 4, 316, 150, 80,
                "Press on the\rcanvas, drag,\rrelease there.\r");

  ShowCursor();
  for (;;) {
    RunPass(&Input);  // draws what is pending, samples, lets the toolkit react
    if (Input.KeyWaiting) break;

    for (int i = 0; i < ColourCount; ++i)
      if (ColourButtons[i].LMClick) {
        Colour = Swatch.BackColor = Colours[i];
        MarkForRedraw(Swatch.Id);
      }
    if (UndoButton.LMClick) {  // one level: a second Undo finds nothing
      BeginPaperDrawing();
      PutBack(UnderStroke);
      EndPaperDrawing();
    }
    // The drag follows the button itself, so it goes on when the mouse
    // leaves the canvas: the end point stays on the paper's edge.
    const bool onPaper = Paper.x1 <= Input.X && Input.X <= Paper.x2 &&
                         Paper.y1 <= Input.Y && Input.Y <= Paper.y2;
    if (!Dragging && Canvas.LMDown && onPaper) {
      Dragging = true;
      StartX = EndX = Input.X;
      StartY = EndY = Input.Y;
    }
    if (Dragging) FollowDrag();
  }
  // Extended memory outlives the program unless it is given back.
  if (UnderPreview.handle != 0) XmsFree(UnderPreview.handle);
  if (UnderStroke.handle != 0) XmsFree(UnderStroke.handle);
  RestoreTextMode();
}
