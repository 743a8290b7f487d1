// keywords: the words of the keys a program reads, on one line, so that the
// DOS program in DOSBox and the host program on one script can be compared
// by their screens. Each key read (KeyboardReadKey, as the toolkit's
// sample reads it) adds its word in four hexadecimal digits; Esc ends.
#include "gui/elements.h"
#include "gui/program.h"
#include "pc/platform.h"
#include "svga/text_line.h"
#include "vesa/vesa.h"

constexpr uint16_t EscapeWord = 0x011B;

// Zeroed static records, as the toolkit expects of new elements.
static Element Desktop, Words;
static TextLine<80> WordText;

static void AppendWord(uint16_t word) {
  for (int shift = 12; shift >= 0; shift -= 4) AppendHex(&WordText, (word >> shift) & 0xF);
  AppendChar(&WordText, ' ');
}

void ProgramMain() {
  StartScreen(640, 480, 32);
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "Key words - Esc ends");
  CreateControl(&Words, Desktop.Id, KindFrame, 1, 10, 40, 620, 24, "");
  StartLine(&WordText);
  for (;;) {
    DrawAll();
    uint16_t word;
    if (!KeyboardReadKey(&word)) continue;
    if (word == EscapeWord) break;
    AppendWord(word);
    SetCaption(Words.Id, WordText.Bytes);
    MarkForRedraw(Words.Id);
  }
  RestoreTextMode();
}
