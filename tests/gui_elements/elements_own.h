// A program's own elements on the emulated PC, for the opt-in parts of the
// toolkit: two overlapping forms on an empty desktop, Form A holding one
// control of every kind that takes part in Tab order and a label.
//
//   ids  1 desktop   2 Form A   3 button   4 check   5 frame
//        6, 7 option boxes in the frame   8 label   9 text box
//       10 Form B (over Form A's lower right)   11 its check box
#pragma once

#include "elements_machine.h"

struct OwnElements {
  Element desktop, formA, button, check, frame, options[2], label, textBox;
  Element formB, checkB;
};

constexpr int16_t kA = 2, kAButton = 3, kACheck = 4, kAFrame = 5, kAOption1 = 6,
                  kAOption2 = 7, kALabel = 8, kATextBox = 9, kB = 10, kBCheck = 11;

// What a reference layout leaves out.
enum Omit : unsigned { OmitNone = 0, OmitFormB = 1, OmitButton = 2 };

class OwnElementsTest : public ElementsMachineTest {
 public:  // also for the lambdas of case tables
  void Start(unsigned omit = OmitNone) {
    StartDesktop(800, 600, false);
    memset(&o, 0, sizeof o);
    CreateForm(&o.desktop, 1, 0, 0, 0, 0, "Desktop");
    CreateForm(&o.formA, 1, 100, 100, 300, 250, "Form A");
    // Client origin (102, 120).
    if (!(omit & OmitButton))
      CreateControl(&o.button, o.formA.Id, KindButton, 1, 10, 10, 100, 20, "Button");
    CreateControl(&o.check, o.formA.Id, KindCheck, 1, 10, 40, 120, 20, "Check");
    CreateControl(&o.frame, o.formA.Id, KindFrame, 1, 10, 70, 150, 70, "Frame\r");
    CreateControl(&o.options[0], o.frame.Id, KindOptionBox, 1, 8, 20, 130, 18, "One");
    CreateControl(&o.options[1], o.frame.Id, KindOptionBox, 1, 8, 42, 130, 18, "Two");
    CreateLabel(&o.label, o.formA.Id, 1, 170, 10, 110, 20, "Label");
    CreateTextBox(&o.textBox, o.formA.Id, 1, 170, 40, 110, 20, "");
    if (!(omit & OmitFormB)) {
      CreateForm(&o.formB, 1, 300, 200, 300, 200, "Form B");
      CreateControl(&o.checkB, o.formB.Id, KindCheck, 1, 10, 10, 120, 20, "Check B");
    }
    Park();
  }
  // The mouse on the empty desktop, where it presses nothing.
  void Park() {
    Feed({MoveTo(700, 500)});
    Pass();
  }
  void Click(int16_t x, int16_t y) {
    Feed({MoveTo(x, y), Step(MouseStep::LeftDown)});
    Pass();
    Feed({Step(MouseStep::LeftUp)});
    Pass();
    Park();
  }
  void ClickFormA() { Click(150, 300); }  // Form A's own area
  // One keystroke through the BIOS buffer and one pass up to the point
  // where the program reads the flags (the flags of the pass before are
  // cleared first, as its ClearEvents would have).
  void Key(uint16_t key) {
    ClearEvents(current);
    emu::InjectKey(key);
    PassUpToDispatch();
  }
  void Keys(uint16_t key, int times) {
    for (int i = 0; i < times; ++i) Key(key);
  }

  OwnElements o;
};
