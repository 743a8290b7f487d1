// Forms as small windows: the title bar drags, the grip in the bottom-right
// corner resizes, and the three title-bar boxes report a close request,
// maximise or restore, and minimise.
#include "gui/elements.h"

#include "gui/render.h"
#include "mouse/mouse.h"

static constexpr int MinimumWidth = 100;
static constexpr int MinimisedSlotWidth = 100;

// Form-relative position of the mouse and the form's size, all that the
// regions depend on.
struct FormPoint {
  int rx, ry, w, h;
};

static bool InTitleDragArea(const FormPoint& p) {
  return p.rx < p.w - 3 * TitleHeight && p.ry < TitleHeight;
}
static bool InSizeGrip(const FormPoint& p) {
  return p.rx > p.w - 10 && p.ry > p.h - 10;
}
static bool InBoxRow(const FormPoint& p) {
  return 2 < p.ry && p.ry < TitleHeight - 2;
}
static bool InCloseBox(const FormPoint& p) {
  const int t = TitleHeight;
  return InBoxRow(p) && p.w - t + 2 < p.rx && p.rx < p.w - 2;
}
static bool InMaximizeBox(const FormPoint& p) {
  const int t = TitleHeight;
  return InBoxRow(p) && p.w - 2 * t + 2 < p.rx && p.rx < p.w - t - 2;
}
static bool InMinimizeBox(const FormPoint& p) {
  const int t = TitleHeight;
  return InBoxRow(p) && p.w - 3 * t + 4 < p.rx && p.rx < p.w - 2 * t;
}

// The press flag can outlive the press: button pairs the flag table does
// not know (a chord of both buttons) leave `LMDown` set after the buttons
// are up. A drag started then would wait for the next press, so a drag
// starts only while the left button is really held.
static bool LeftButtonHeld() { return (GetMouseButtons() & 1) != 0; }

static void MoveByTitleBar(int16_t form, int16_t left, int16_t top) {
  int16_t dx = 0, dy = 0;
  TrackMove(form, dx, dy);
  SetProperty(form, PropLeft, static_cast<int16_t>(left - dx));
  SetProperty(form, PropTop, static_cast<int16_t>(top - dy));
  if (dx != 0 || dy != 0) {
    SetProperty(form, PropMoved, FlagOn);
    MarkForRedraw(DesktopId);
  }
}

static void ResizeByGrip(int16_t form, int width, int height) {
  int16_t dw = 0, dh = 0;
  TrackResize(form, dw, dh);
  int newWidth = width - dw;
  int newHeight = height - dh;
  if (newWidth < MinimumWidth) newWidth = MinimumWidth;
  if (newHeight < TitleHeight + 10) newHeight = TitleHeight + 10;
  SetProperty(form, PropWidth, static_cast<int16_t>(newWidth));
  SetProperty(form, PropHeight, static_cast<int16_t>(newHeight));
  if (dw != 0 || dh != 0) {
    SetProperty(form, PropResized, FlagOn);
    MarkForRedraw(DesktopId);
  } else if (newWidth != width || newHeight != height) {
    // A form created below the minimum size grows on a press in place;
    // repaint so that the screen shows the size that hit tests use.
    MarkForRedraw(DesktopId);
  }
}

// The desktop's window is fixed, whatever its Style says: it is never
// moved, sized, minimised, maximised or restored; its close box still
// reports.
static constexpr int16_t FixedWindow =
    StyleNoMin | StyleNoMax | StyleNoMove | StyleNoSize;

void WindowActions(int16_t form, int16_t x, int16_t y, int16_t width,
                   int16_t height) {
  if (GetProperty(form, PropKind) != KindForm) return;
  const int16_t left = GetProperty(form, PropLeft);
  const int16_t top = GetProperty(form, PropTop);
  const int16_t state = GetProperty(form, PropWindowState);
  int16_t style = GetProperty(form, PropStyle);
  if (form == DesktopId) style |= FixedWindow;
  const FormPoint p = {x - left, y - top, width, height};
  const bool movable = state == WindowNormal;

  if (!(style & StyleNoMove) && movable && GetProperty(form, PropLMDown) &&
      InTitleDragArea(p) && LeftButtonHeld())
    MoveByTitleBar(form, left, top);

  if (!(style & StyleNoSize) && movable && GetProperty(form, PropLMDown) &&
      InSizeGrip(p) && LeftButtonHeld())
    ResizeByGrip(form, width, height);

  if (GetProperty(form, PropLMClick) == 0) return;
  if (!(style & StyleNoClose) && InCloseBox(p))
    SetProperty(form, PropCloseClick, FlagOn);
  if (!(style & StyleNoMax) && InMaximizeBox(p)) {
    if (state == WindowNormal) {
      SetWindowState(form, WindowMaximized);
      SetProperty(form, PropMaximized, FlagOn);
    } else {
      SetWindowState(form, WindowNormal);
      SetProperty(form, PropRestored, FlagOn);
    }
  }
  if (!(style & StyleNoMin) && InMinimizeBox(p)) {
    SetWindowState(form, WindowMinimized);
    SetProperty(form, PropMinimized, FlagOn);
  }
}

static void SaveRestoreRectangle(int16_t form) {
  SetProperty(form, PropAbsLeft, GetProperty(form, PropLeft));
  SetProperty(form, PropAbsTop, GetProperty(form, PropTop));
  SetProperty(form, PropSavedWidth, GetProperty(form, PropWidth));
  SetProperty(form, PropSavedHeight, GetProperty(form, PropHeight));
}

// A form's slot in the bottom row is fixed by its creation order among the
// ordinary forms, whether or not the others are minimised.
static int MinimisedSlot(int16_t form) {
  int formsBefore = 0;
  for (int16_t id = 1; id < form && id <= MaxElements; ++id)
    if (ElementTable[id].Used && GetProperty(id, PropKind) == KindForm)
      ++formsBefore;
  return formsBefore - 1;  // the desktop does not count
}

static void PutInMinimisedSlot(int16_t form) {
  SetGeometry(form, static_cast<int16_t>(MinimisedSlotWidth * MinimisedSlot(form)),
            static_cast<int16_t>(ScreenHeight - TitleHeight),
            MinimisedSlotWidth, TitleHeight);
  SetProperty(form, PropShown, 0);
  SetProperty(form, PropWindowState, WindowMinimized);
}

void SetWindowState(int16_t form, int16_t state) {
  if (form == DesktopId || GetProperty(form, PropKind) != KindForm) return;
  const int16_t old = GetProperty(form, PropWindowState);
  if (old == WindowNormal && state == WindowMaximized) {
    SaveRestoreRectangle(form);
    SetGeometry(form, GetProperty(DesktopId, PropAbsLeft),
              GetProperty(DesktopId, PropAbsTop),
              GetProperty(DesktopId, PropSavedWidth),
              GetProperty(DesktopId, PropSavedHeight));
    SetProperty(form, PropWindowState, WindowMaximized);
  } else if ((old == WindowMaximized || old == WindowMinimized) &&
             state == WindowNormal) {
    SetGeometry(form, GetProperty(form, PropAbsLeft),
              GetProperty(form, PropAbsTop),
              GetProperty(form, PropSavedWidth),
              GetProperty(form, PropSavedHeight));
    SetProperty(form, PropWindowState, WindowNormal);
  } else if (old == WindowNormal && state == WindowMinimized) {
    SaveRestoreRectangle(form);
    PutInMinimisedSlot(form);
  } else if (old == WindowMaximized && state == WindowMinimized) {
    // The restore rectangle still holds the bounds from before the maximise.
    PutInMinimisedSlot(form);
  } else {
    return;
  }
  MarkForRedraw(DesktopId);
}

ClientArea FormClientArea(int16_t form) {
  const Element* e = IsElementId(form) ? ElementTable[form].Record : nullptr;
  if (e == nullptr || !ElementTable[form].Used || e->Kind != KindForm) return ClientArea{};
  const int16_t width = static_cast<int16_t>(e->Width - 1);
  const int16_t height = static_cast<int16_t>(e->Height - TitleHeight - 1);
  return ClientArea{static_cast<int16_t>(e->Left + 1),
                    static_cast<int16_t>(e->Top + TitleHeight + 1),
                    width > 0 ? width : int16_t(0), height > 0 ? height : int16_t(0)};
}
