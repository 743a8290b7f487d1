// records: an address book kept in ADDRESS.TXT on drive C:. The list box
// on the left shows the names (a click, the arrow keys, PgUp/PgDn,
// Home/End or a typed first letter chooses one; Enter or a double-click
// goes on to its name field), the fields on the right edit the chosen
// record and the list follows its name as it is typed; Add starts a new
// one, Delete takes the chosen one out, Save writes the book back and Exit
// (or Esc) ends the program without saving.
//
// The file is plain text, one record per line, its fields in the order
// name, phone, e-mail, separated by '|'; lines end in CR LF (a bare LF is
// read too), empty lines are skipped. A '|' typed into a field is kept out
// of the file as '/', so every line reads back as the fields it was
// written from.
//
// Saving never loses the file of before: the new contents go to
// ADDRESS.$$$, written whole and closed, and only then is ADDRESS.TXT
// deleted and ADDRESS.$$$ renamed to it. A full disk or a failed write
// stops the save there: ADDRESS.$$$ is removed, ADDRESS.TXT is as it was
// and a message box says so. Whenever ADDRESS.$$$ is being written ADDRESS.TXT exists (the first
// save makes it empty first), so a run stopped at any moment (a power cut)
// leaves one whole copy, and start-up tells which:
// - ADDRESS.TXT there: it is the last whole save, and an ADDRESS.$$$ beside
//   it is the rest of a save that did not finish: it is deleted;
// - ADDRESS.TXT missing but ADDRESS.$$$ there: the run stopped between the
//   delete and the rename, so ADDRESS.$$$ is whole: it is renamed.
//
// A book that did not load whole (more records than the program keeps, a
// field longer than its box keeps, a read error) is shown as far as it
// loaded and never saved over, since that would lose the rest.
//
// On DOS the list box, the message boxes and the files code do not all fit
// the one code segment beside the rest: the link puts the toolkit's opt-in
// code in a second one (the budget line's "far code").
#include <stdarg.h>

#include "files/files.h"
#include "gui/elements.h"
#include "gui/modal.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "text/text.h"
#include "vesa/vesa.h"

namespace {

const char* const BookName = "ADDRESS.TXT";
const char* const TemporaryName = "ADDRESS.$$$";

constexpr int NameBytes = 40, PhoneBytes = 24, MailBytes = 48;  // without the NUL
constexpr int MaxRecords = 40;
constexpr int FieldCount = 3;
constexpr char Separator = '|';

struct Record {
  char Name[NameBytes + 1];
  char Phone[PhoneBytes + 1];
  char Mail[MailBytes + 1];
};

// The book: its records and which one the fields show (-1: none).
Record Book[MaxRecords];
int Count = 0;
int Chosen = -1;
bool LoadedWhole = true;  // false: never saved over (see the file header)

char* FieldOf(Record* r, int field) {
  return field == 0 ? r->Name : field == 1 ? r->Phone : r->Mail;
}
int FieldBytes(int field) { return field == 0 ? NameBytes : field == 1 ? PhoneBytes : MailBytes; }

// Copies text into a field of `bytes` characters; false when it was cut.
bool PutField(char* field, int bytes, const char* text, int length) {
  int i = 0;
  for (; i < length && i < bytes; ++i) field[i] = text[i] == Separator ? '/' : text[i];
  field[i] = 0;
  return length <= bytes;
}

// ---- Loading -----------------------------------------------------------------

// Takes one line of the file (without its line end) into a new record.
void TakeLine(const char* line, int length) {
  if (length == 0) return;
  if (Count == MaxRecords) {
    LoadedWhole = false;
    return;
  }
  Record* r = &Book[Count++];
  int field = 0, start = 0;
  for (int i = 0; i <= length && field < FieldCount; ++i) {
    if (i < length && line[i] != Separator) continue;
    if (!PutField(FieldOf(r, field), FieldBytes(field), line + start, i - start))
      LoadedWhole = false;
    ++field;
    start = i + 1;
  }
  if (start <= length && field == FieldCount) LoadedWhole = false;  // fields beyond the third
}

// Reads the book from an open file, a piece at a time, line by line.
FileError ReadBook(uint16_t handle) {
  static char piece[128];
  static char line[NameBytes + PhoneBytes + MailBytes + 4];
  int length = 0;
  bool tooLong = false;
  for (;;) {
    uint16_t got = 0;
    if (FileError e = FileRead(handle, piece, sizeof piece, &got)) return e;
    if (got == 0) break;
    for (uint16_t i = 0; i < got; ++i) {
      const char c = piece[i];
      if (c == '\r') continue;
      if (c == '\n') {
        TakeLine(line, length);
        if (tooLong) LoadedWhole = false;
        length = 0;
        tooLong = false;
      } else if (length < (int)sizeof line) {
        line[length++] = c;
      } else {
        tooLong = true;
      }
    }
  }
  TakeLine(line, length);  // a last line without its line end
  if (tooLong) LoadedWhole = false;
  return FileOk;
}

// ---- The status line -------------------------------------------------------

Element Desktop, Window, List, Position, FieldLabels[FieldCount], Fields[FieldCount], Add, Delete,
    Save, Exit, Status;

// Shows a message below the list and the fields (CR breaks its lines); a
// CR at the end keeps even a one-line message on the top line.
char message[CaptionMaxLength + 1];

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FormatTextList(message, sizeof message - 1, format, arguments);
  va_end(arguments);
  TextAppend(message, sizeof message, "\r");
  SetCaption(Status.Id, message);
  MarkForRedraw(Status.Id);
}

// What went wrong, in the words of the message, for a refused call.
const char* ErrorText(FileError e) {
  static char other[16];
  switch (e) {
    case FileErrorDiskFull: return "the disk is full";
    case FileErrorWriteFault: return "the disk failed a write";
    case FileErrorAccessDenied: return "access was denied";
    case FileErrorNoHandles: return "too many files are open";
    default: FormatText(other, sizeof other, "DOS error %u", e); return other;
  }
}

// A refusal: the message of the last Say also in a message box, which
// the user answers before going on.
void Refuse(const char* title) {
  static char text[sizeof message];
  TextCopy(text, sizeof text, message);
  for (char* c = text; *c; ++c)
    if (*c == '\r') *c = c[1] ? '\n' : 0;
  MessageBox(title, text, MessageOk);
}

const char* Plural(int count) { return count == 1 ? "" : "s"; }

// ---- Start-up ------------------------------------------------------------------

bool Exists(const char* name) {
  uint16_t handle;
  if (FileOpen(name, FileModeRead, &handle) != FileOk) return false;
  FileClose(handle);
  return true;
}

// Puts a save cut short back in order (see the file header), then loads
// the book; the message says what was found. Returns the title of a
// refusal to show once the book is on the screen, or null.
const char* LoadBook() {
  const char* mended = "";
  if (Exists(BookName)) {
    if (FileDelete(TemporaryName) == FileOk) mended = "An unfinished save was found and removed.\r";
  } else if (Exists(TemporaryName)) {
    if (FileRename(TemporaryName, BookName) == FileOk)
      mended = "A save cut short before its last step was completed.\r";
  }
  uint16_t handle;
  const FileError opened = FileOpen(BookName, FileModeRead, &handle);
  if (opened == FileErrorNotFound) {
    Say("%sNo ADDRESS.TXT yet: Add makes the first record.", mended);
    return nullptr;
  }
  FileError e = opened;
  if (e == FileOk) {
    e = ReadBook(handle);
    FileClose(handle);
  }
  if (e != FileOk) {
    LoadedWhole = false;
    Say("%sADDRESS.TXT could not be read: %s.\rIt will not be saved over.", mended, ErrorText(e));
    return "Not loaded";
  }
  Say("%sLoaded %d record%s from ADDRESS.TXT.%s", mended, Count, Plural(Count),
      LoadedWhole ? "" : "\rIt holds more than this program keeps:\rit will not be saved over.");
  if (Count > 0) Chosen = 0;
  return LoadedWhole ? nullptr : "Loaded in part";
}

// ---- Saving ---------------------------------------------------------------------

// Lines are gathered here and written a piece at a time.
struct Writer {
  uint16_t Handle;
  char Piece[128];
  uint16_t Used;
  FileError Error;
};

// After a refused write the rest is dropped: the save has failed.
void Flush(Writer* w) {
  if (w->Error == FileOk && w->Used != 0) {
    uint16_t written = 0;
    w->Error = FileWrite(w->Handle, w->Piece, w->Used, &written);
    // DOS reports a full disk only by a count short of the request.
    if (w->Error == FileOk && written != w->Used) w->Error = FileErrorDiskFull;
  }
  w->Used = 0;
}

void Put(Writer* w, const char* text) {
  for (; *text; ++text) {
    if (w->Used == sizeof w->Piece) Flush(w);
    w->Piece[w->Used++] = *text;
  }
}

// Writes every record to the temporary file and closes it.
FileError WriteTemporary() {
  static Writer w;
  w.Used = 0;
  w.Error = FileCreate(TemporaryName, 0, &w.Handle);
  if (w.Error != FileOk) return w.Error;
  for (int i = 0; i < Count; ++i) {
    Put(&w, Book[i].Name);
    Put(&w, "|");
    Put(&w, Book[i].Phone);
    Put(&w, "|");
    Put(&w, Book[i].Mail);
    Put(&w, "\r\n");
  }
  Flush(&w);
  const FileError closed = FileClose(w.Handle);
  return w.Error != FileOk ? w.Error : closed;
}

void SaveBook() {
  if (!LoadedWhole) {
    Say("Not saved: ADDRESS.TXT did not load whole,\rso saving would lose the rest of it.");
    Refuse("Not saved");
    return;
  }
  // While the temporary file is written the book's file must exist, so
  // that a stop leaves no doubt which file is whole (file header).
  bool madeEmpty = false;
  FileError e = FileOk;
  if (!Exists(BookName)) {
    uint16_t handle;
    e = FileCreate(BookName, 0, &handle);
    if (e == FileOk) {
      madeEmpty = true;
      e = FileClose(handle);
    }
  }
  if (e == FileOk) {
    FileDelete(TemporaryName);  // the rest of an earlier save, if any
    e = WriteTemporary();
    if (e != FileOk) FileDelete(TemporaryName);
  }
  if (e != FileOk) {
    if (madeEmpty) FileDelete(BookName);
    Say("Not saved: %s.\r%s", ErrorText(e),
        madeEmpty ? "There is still no ADDRESS.TXT." : "ADDRESS.TXT is as it was.");
    Refuse("Not saved");
    return;
  }
  e = FileDelete(BookName);
  if (e == FileOk) e = FileRename(TemporaryName, BookName);
  if (e != FileOk) {
    Say("Not saved: %s replacing ADDRESS.TXT.\rThe new book is in ADDRESS.$$$.", ErrorText(e));
    Refuse("Not saved");
  } else {
    Say("Saved %d record%s to ADDRESS.TXT.", Count, Plural(Count));
  }
}

// ---- The screen -------------------------------------------------------------------

// The list's rows are the records' names, asked for as the list draws them.
const char* NameOfRow(int16_t row) { return row >= 0 && row < Count ? Book[row].Name : ""; }
ListRecord Names;

// The list, the counter and the fields from the book. The list is
// repainted whole only when its rows changed (`renamed`, or a record came
// or went): a new selection alone repaints the two rows it moved between.
void ShowBook(bool renamed) {
  if (Names.Count != Count)
    SetListCount(List.Id, (int16_t)Count);
  else if (renamed)
    MarkForRedraw(List.Id);
  SetListSelection(List.Id, (int16_t)Chosen);
  static char counter[24];
  if (Count == 0)
    TextCopy(counter, sizeof counter, "no records");
  else
    FormatText(counter, sizeof counter, "%d of %d", Chosen + 1, Count);
  SetCaption(Position.Id, counter);
  MarkForRedraw(Position.Id);
  for (int f = 0; f < FieldCount; ++f) {
    SetCaption(Fields[f].Id, Chosen >= 0 ? FieldOf(&Book[Chosen], f) : "");
    MarkForRedraw(Fields[f].Id);
  }
}

// The fields' text into the chosen record; typed into with no record
// chosen, they make one. A field's box is given back what the record
// keeps of it (a '|' as '/', the text cut to the field's length), so the
// box shows what a save writes. Returns whether the list's rows changed:
// the name, or a record made.
bool TakeFields() {
  bool made = false;
  if (Chosen < 0) {
    bool typed = false;
    for (int f = 0; f < FieldCount; ++f) typed = typed || GetCaption(Fields[f].Id)[0] != 0;
    if (!typed || Count == MaxRecords) return false;
    Book[Count] = Record();
    Chosen = Count++;
    made = true;
  }
  bool renamed = false;
  for (int f = 0; f < FieldCount; ++f) {
    const char* text = GetCaption(Fields[f].Id);
    char* field = FieldOf(&Book[Chosen], f);
    if (TextCompare(field, text) == 0) continue;
    PutField(field, FieldBytes(f), text, (int)TextLength(text));
    renamed = renamed || f == 0;
    if (TextCompare(field, text) != 0) {
      SetCaption(Fields[f].Id, field);
      MarkForRedraw(Fields[f].Id);
    }
  }
  return made || renamed;
}

// What is typed reaches the record (and the list, for the name) in the
// pass it is typed in.
void FollowFields() {
  const int chosen = Chosen;
  if (!TakeFields()) return;
  if (chosen != Chosen)
    ShowBook(true);  // the first record, made by typing into the empty fields
  else
    MarkForRedraw(List.Id);
}

void AddRecord() {
  TakeFields();
  if (Count == MaxRecords) {
    Say("The book is full: it keeps %d records.", MaxRecords);
    Refuse("No room");
  } else {
    Book[Count] = Record();
    Chosen = Count++;
    Say("A new record: type into the fields.");
    SetFocus(Fields[0].Id);
  }
  ShowBook(false);
}

void DeleteRecord() {
  if (Chosen < 0) return;
  for (int i = Chosen; i + 1 < Count; ++i) Book[i] = Book[i + 1];
  --Count;
  if (Chosen == Count) --Chosen;
  Say("Deleted. Save writes the book without it.");
  ShowBook(true);
}

void CreateScreen() {
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "Records example - an address book in ADDRESS.TXT");
  Desktop.Style |= StyleNoClose;
  CreateForm(&Window, 1, 20, 34, 600, 420, "Address book");
  Window.Style = StyleNoClose | StyleNoMin | StyleNoMax | StyleNoSize;

  // Eight rows on view (16 pixels each and the edges): a longer book
  // scrolls, with the list's own scroll bar.
  Names.ItemText = NameOfRow;
  Names.Count = 0;  // ShowBook sets it
  CreateListBox(&List, &Names, Window.Id, 1, 8, 8, 276, 8 * ListRowHeight + 4);
  CreateLabel(&Position, Window.Id, 1, 8, 146, 276, 24, "");

  static const char* const names[FieldCount] = {"Name", "Phone", "E-mail"};
  for (int f = 0; f < FieldCount; ++f) {
    const int16_t y = (int16_t)(8 + 30 * f);
    CreateLabel(&FieldLabels[f], Window.Id, 1, 300, y, 60, 20, names[f]);
    CreateTextBox(&Fields[f], Window.Id, 1, 362, y, 222, 20, "");
  }
  CreateControl(&Add, Window.Id, KindButton, 1, 300, 104, 88, 24, "Add");
  CreateControl(&Delete, Window.Id, KindButton, 1, 398, 104, 88, 24, "Delete");
  CreateControl(&Save, Window.Id, KindButton, 1, 496, 104, 88, 24, "Save");
  CreateLabel(&Status, Window.Id, 1, 8, 182, 576, 110, "");
  CreateControl(&Exit, Window.Id, KindButton, 1, 496, 350, 88, 24, "Exit");
  Element* const buttons[] = {&Add, &Delete, &Save, &Exit};
  for (Element* b : buttons) b->Style = StyleCentre;
}

}  // namespace

void ProgramMain() {
  StartScreen(640, 480, 32);
  CreateScreen();
  const char* refusal = LoadBook();
  ShowBook(true);
  if (refusal) Refuse(refusal);
  EnableKeyboard(true);
  // The keys choose in the list from the start; an empty book begins with
  // its first name.
  SetFocus(Count > 0 ? List.Id : Fields[0].Id);

  static InputState input;
  for (;;) {
    RunPass(&input);
    if (Exit.LMClick || LastKey == KeyEscape) break;
    FollowFields();
    if (List.Change) {
      Chosen = List.Value;
      ShowBook(false);
    }
    if (Names.Activated) {
      Names.Activated = FlagOff;
      SetFocus(Fields[0].Id);
    }
    if (Add.LMClick) AddRecord();
    if (Delete.LMClick) DeleteRecord();
    if (Save.LMClick) {
      SaveBook();
      ShowBook(false);
    }
  }
  RestoreTextMode();
}
