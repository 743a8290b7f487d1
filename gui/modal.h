// Modal forms and message boxes (opt-in).
//
// Contract.
// - RunModal(form) activates a visible form (not the desktop) and runs the
//   main loop's pass for it alone until one of its buttons is clicked (by
//   the mouse, or by Space or Enter with the keyboard on, the default
//   button's Enter included) or its close request comes (the close box, or
//   Esc with the keyboard on); it returns that button's id, or the form's
//   own id for the close request. Meanwhile the mouse reaches only the
//   form: a press or click anywhere else raises no flag and moves neither
//   the focus nor the activation, so the other forms keep their look; keys
//   reach the form's focus alone (F10 and Alt+letter open no menu). The
//   form stays as it is afterwards: hiding or removing it is the
//   program's. A form that is none, hidden or the desktop returns 0 at once
//   (named in a debug build).
// - MessageBox(title, text, buttons) shows a form centred on the screen
//   with the text laid out in lines (broken at line feeds and, past
//   MessageLineLength characters, at the last space before) and a row of
//   buttons, runs it modally with the keyboard on, removes it and returns
//   the answer: Enter presses the first button (OK, Yes), Esc and the close
//   box answer Cancel or No (OK where it is the only button). It takes up
//   to 3 + MessageMaxLines element ids while it is up; with too few free it
//   returns MessageNone (named in a debug build). Lines past
//   MessageMaxLines are left out.
#pragma once

#include <stdint.h>

// The buttons of a message box.
///@{
constexpr int16_t MessageOk = 0;
constexpr int16_t MessageOkCancel = 1;
constexpr int16_t MessageYesNo = 2;
///@}
// Its answers.
///@{
constexpr int16_t MessageNone = 0;
constexpr int16_t MessageAnswerOk = 1;
constexpr int16_t MessageAnswerCancel = 2;
constexpr int16_t MessageAnswerYes = 3;
constexpr int16_t MessageAnswerNo = 4;
///@}
// The longest line and the most lines a message box lays out.
///@{
constexpr int16_t MessageLineLength = 60;
constexpr int16_t MessageMaxLines = 12;
///@}

int16_t RunModal(int16_t form);
int16_t MessageBox(const char* title, const char* text, int16_t buttons);
