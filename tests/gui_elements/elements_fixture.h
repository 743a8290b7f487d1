// Shared set-up of the element tests: a fresh toolkit and, where a test
// needs it, the demo's sixteen elements.
#pragma once

#include <string.h>

#include "gui/elements.h"

// The toolkit as at program start, for a screen of the given size.
inline void ResetToolkit(int16_t width = DefaultScreenWidth,
                         int16_t height = DefaultScreenHeight) {
  ResetElements();
  ScreenWidth = width;
  ScreenHeight = height;
}

// The demo's elements, created in its order (ids 1-16).
struct DemoElements {
  Element desktop, form1, form2, form3;
  Element frame1, optionFrame, button, check;
  Element options[4], frameOptions[4];
};

constexpr int16_t kDesktop = 1, kFrame1 = 2, kForm1 = 3, kButton = 4,
                  kForm2 = 5, kCheck = 6, kForm3 = 7, kOption1 = 8,
                  kOptionFrame = 12, kFrameOption1 = 13;

inline void CreateDemoElements(DemoElements& d) {
  memset(&d, 0, sizeof d);
  CreateForm(&d.desktop, 1, 0, 0, 0, 0, "Main Form");
  CreateControl(&d.frame1, 1, KindFrame, 1, 10, 10, 200, 100,
                "Frame 1\r Is an element container\r which is used as Lebel as well");
  CreateForm(&d.form1, 1, 200, 200, 200, 200, "Form1");
  CreateControl(&d.button, d.form1.Id, KindButton, 1, 10, 15, 100, 20, "Button 1");
  d.button.Style = StyleCentre;
  CreateForm(&d.form2, 1, 250, 250, 200, 200, "Form2");
  CreateControl(&d.check, d.form2.Id, KindCheck, 1, 10, 15, 100, 20, "Check 1");
  CreateForm(&d.form3, 1, 270, 270, 230, 240, "Form3");
  const char* names[4] = {"OptionBox 1", "OptionBox 2", "OptionBox 3", "OptionBox 4"};
  for (int i = 0; i < 4; ++i)
    CreateControl(&d.options[i], d.form3.Id, KindOptionBox, 1, 10,
                  static_cast<int16_t>(10 + 20 * i), 120, 18, names[i]);
  CreateControl(&d.optionFrame, d.form3.Id, KindFrame, 1, 10, 90, 150, 120,
                "Options in Frame\r");
  const char* inner[4] = {"OptionBox 1-1", "OptionBox 1-2", "OptionBox 1-3",
                          "OptionBox 1-4"};
  for (int i = 0; i < 4; ++i)
    CreateControl(&d.frameOptions[i], d.optionFrame.Id, KindOptionBox, 1, 10,
                  static_cast<int16_t>(20 + 20 * i), 130, 18, inner[i]);
}
