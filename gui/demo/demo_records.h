// The demo program's own element records, shared between its start-up and
// its reactions, which read some flags straight from the records.
#pragma once

#include "gui/elements.h"

// Static storage, zero at program start, as the toolkit expects of a new
// record (`Drawn` 0 paints it at the first drawing pass).
extern Element DemoForms[4];  // the desktop, Form1, Form2, Form3
extern Element DemoFrame;     // "Frame 1" on the desktop
extern Element DemoOptionsFrame;
extern Element DemoButton;           // "Button 1" on Form1
extern Element DemoCheck;            // "Check 1" on Form2
extern Element DemoOptions[4];       // on Form3
extern Element DemoFrameOptions[4];  // inside "Options in Frame"

// Which record is which form.
constexpr int DemoDesktopIndex = 0;
constexpr int DemoForm1Index = 1;
constexpr int DemoForm2Index = 2;
constexpr int DemoForm3Index = 3;
