// Creation of labels and text boxes: a control of the kind, and their
// looks switched on for the drawing pass.
#include "gui/elements.h"

#include "gui/render.h"

void CreateLabel(Element* record, int16_t parent, int16_t visible,
                 int16_t left, int16_t top, int16_t width, int16_t height,
                 const char* caption) {
  UseLabelAndTextBoxLooks();
  CreateControl(record, parent, KindLabel, visible, left, top, width, height,
                caption);
}

void CreateTextBox(Element* record, int16_t parent, int16_t visible,
                   int16_t left, int16_t top, int16_t width, int16_t height,
                   const char* text) {
  UseLabelAndTextBoxLooks();
  CreateControl(record, parent, KindTextBox, visible, left, top, width, height,
                text);
}
