// The scene that the list box's speed is measured on, on the host
// (list_scroll_bench) and on DOS (PASSLIST.EXE): an 800 x 600 desktop with
// one form holding a list box of 10,000 rows, given by a function, ten rows
// in view, the focus on it and the keyboard on. Each step is one main-loop
// pass after one Down keystroke, as when the arrow key is held: once the
// selection reaches the last row in view, every step scrolls by one row.
#pragma once

#include "gui/elements.h"
#include "svga/text_line.h"

namespace list_scene {

inline Element Desktop, Form, List;
inline ListRecord Rows;
inline InputState Input;

inline const char* RowText(int16_t row) {
  static TextLine<24> text;
  StartLine(&text);
  AppendText(&text, "Row ");
  AppendDecimal(&text, static_cast<uint32_t>(row));
  AppendText(&text, " of the list");
  return text.Bytes;
}

// The elements, made after the screen is set: 10,000 rows, ten in view;
// Focus gives the list the focus after the first pass.
inline void Create() {
  Desktop = Form = List = Element{};
  Rows = ListRecord{};
  Input = InputState{};
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "Desktop");
  CreateForm(&Form, 1, 200, 100, 300, 220, "Rows");
  Rows.ItemText = RowText;
  Rows.Count = 10000;
  CreateListBox(&List, &Rows, Form.Id, 1, 10, 10, 260, 164);
  EnableKeyboard(true);
}

// After the first pass has shown the list (a control takes the focus only
// once it is shown).
inline void Focus() { SetFocus(List.Id); }

}  // namespace list_scene
