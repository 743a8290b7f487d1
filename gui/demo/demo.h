// The demo program: a desktop with a frame, three forms holding a button, a
// check box and two groups of option boxes, and the event monitor panel.
//
// Contract.
// - ProgramMain (gui/program.h) is the whole program: start-up, the main
//   loop until a key is read, text mode, return. A missing VESA BIOS or
//   mode ends the program inside the mode setter (through ProgramExit)
//   before the loop starts.
// - DemoStartUp and DemoPass are the same program cut in two for the
//   benchmark and the tests: DemoStartUp sets the toolkit up and the mode,
//   DemoPass runs one pass of the main loop and returns true when that pass
//   read a key (the program would then end).
// - The two builds (demo800_program, demo640_program) differ only in the
//   screen size and the mode setter.
#pragma once

#include <stdint.h>

void DemoStartUp();
bool DemoPass();
// Puts the whole program back as it is when loaded: every core module
// (ResetRaster, ResetMouse, ResetXms, ResetVesa, ResetElements), the demo's
// element records, its main loop's sample and its reactions' clock. For
// running the program more than once in one process; DemoMain never calls it.
void ResetDemo();

// The screen size this build was made for.
extern const int16_t DemoScreenWidth;
extern const int16_t DemoScreenHeight;

// How the main loop draws. Drawing only what changed is the default; with
// DemoDrawEverything set, every pass hides the cursor around DrawAll and
// draws the whole monitor panel, the plain order the other one must match
// pixel for pixel after every pass (the tests run both).
extern bool DemoDrawEverything;
// For the tests only: a kind of damaged area left out of what the panel
// draws again (0 none, else one of the DemoDamage values), so that they can
// see their comparison fail.
enum DemoDamage : int16_t {
  DemoDamageNone = 0,
  DemoDamageCursor = 1,   // where the cursor was and is
  DemoDamageTooltip = 2,  // the tooltip drawn in the pass
  DemoDamagePainted = 3,  // where the drawing pass painted
  DemoDamageChanges = 4,  // the panel's own texts that changed, old and new
};
extern int16_t DemoDroppedDamage;

// A rectangle of the screen: left, top inclusive; right, bottom exclusive.
struct PanelArea {
  int16_t Left, Top, Right, Bottom;
};

// The monitor panel at the lower left: focus, current element and the event
// flags of the current element and of every element with id 1-20.
// DrawMonitorPanel draws all of it. UpdateMonitorPanel leaves the screen as
// DrawMonitorPanel would, given the areas painted over or uncovered since the
// panel was last drawn (by elements, the tooltip, the cursor); it draws the
// texts whose text changed and, cut to those areas and to the boxes of the
// changed texts as they are and were, the texts they meet.
void DrawMonitorPanel(int16_t current);
void UpdateMonitorPanel(int16_t current, const PanelArea* damaged, int damagedCount);
// Forgets what the panel last drew: the next update draws every text whole.
void InvalidateMonitorPanel();
void ResetMonitorPanel();

// The demo's own reactions: the button's tooltip and the tones of four
// events. buttons and key are the sample of this pass; they are not used.
void ReactToEvents(int16_t hit, int16_t mx, int16_t my, int16_t buttons,
                   uint16_t key);
// The reactions' part of ResetDemo: no mouse move over the button seen yet.
void ResetReactions();
// Whether the latest ReactToEvents drew the tooltip, and where.
extern bool TooltipDrawn;
extern PanelArea TooltipArea;
