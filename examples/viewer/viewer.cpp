// The file viewer (viewer.h): its screen, the file in memory blocks, the
// text view over them, the open dialog and the messages.
#include "viewer.h"

#include "files/files.h"
#include "gui/elements.h"
#include "gui/menu.h"
#include "gui/modal.h"
#include "gui/program.h"
#include "mem/memory.h"
#include "mouse/mouse.h"
#include "svga/text_line.h"
#include "text/text.h"
#include "vesa/vesa.h"

namespace {

// ---- The screen ---------------------------------------------------------------
constexpr int16_t FileOpenCode = 1, FileExitCode = 2, HelpAboutCode = 3;

MenuEntry FileEntries[] = {{"Open...", FileOpenCode, 0},
                           {nullptr, 0, MenuSeparator},
                           {"Exit", FileExitCode, 0}};
MenuEntry HelpEntries[] = {{"About...", HelpAboutCode, 0}};
Menu Menus[] = {{"File", FileEntries, 3}, {"Help", HelpEntries, 1}};
MenuBar Bar;  // its menus set by ViewerStart, the rest the toolkit's
Element BarElement;

Element Desktop, View, Status;
TextViewRecord ViewText;
InputState Input;

// ---- The open file ------------------------------------------------------------
// Its bytes in TextBlock; in LineBlock, Lines + 1 offsets (uint32_t), where
// each line starts and, last, the file's end. A view row reads its two
// offsets and its bytes: two block copies.
uint16_t TextBlock, LineBlock;
int32_t Lines;
uint32_t FileBytes;
char FileName[FilePathBytes];

// The most lines a text view counts (its lines are int16_t).
constexpr int32_t MaxLines = 32767;
// The most characters of a line the view shows, scrolled across (a line is
// cut there).
constexpr int16_t ShownChars = 255;

// The most entries the open dialog lists: as many as the root folder of a
// FAT16 disk holds.
constexpr int16_t MaxListed = 512;

// The sort key of a listed entry: its name, cut nowhere (an 8.3 name has
// at most 12 characters) and padded with zeros, so that comparing the 12
// bytes orders the names as comparing the texts does. Whether it is a
// folder travels in the entry's place in the order (OrderFolder).
struct SortKey {
  char Name[12];
};
constexpr uint16_t OrderFolder = 0x8000;

// The one near buffer of the viewer, 7 KB, in three uses that never
// overlap in time, so that the data segment holds it once:
// - reading a file: its bytes on their way into the text block, searched
//   for line ends four at a time, and the line starts found, gathered for
//   one block copy at a time;
// - listing a folder: the sort keys of the entries so far (the sort
//   compares near records, not block copies) and their order, written to
//   the entries' block once the listing is whole;
// - drawing a view row: the line's bytes and the text made of them.
// A buffer of the DOS stack would not do: the stack is small and the view
// draws deep inside the toolkit.
constexpr uint16_t ReadBytes = 6144;
constexpr uint16_t StartsKept = 256;
union ChunkArea {
  struct {
    uint32_t Words[ReadBytes / 4 + 1];  // a word more for the search's stop
    uint32_t Starts[StartsKept];
  } Read;
  struct {
    SortKey Keys[MaxListed];
    uint16_t Order[MaxListed];
  } List;
  struct {
    uint8_t Bytes[ShownChars];
    char Text[ShownChars + 1];
  } Draw;
};
ChunkArea Chunk;
uint8_t* const ReadBuffer = reinterpret_cast<uint8_t*>(Chunk.Read.Words);
static_assert(sizeof(ChunkArea::List) <= sizeof(ChunkArea::Read) &&
                  sizeof(ChunkArea::Draw) <= sizeof(ChunkArea::Read),
              "listing and drawing need no more of the chunk than reading");

void FreeBlock(uint16_t* block) {
  if (*block != 0) BlockFree(*block);
  *block = 0;
}

// The text of one line of the view: tabs stopped every 8 columns, other
// control characters shown as '.', the line end left out. The line's
// bytes and its text are made in the chunk, free whenever the view is
// drawn (no file is being read and no folder listed then).
const char* LineText(int16_t row) {
  char* const text = Chunk.Draw.Text;
  uint8_t* const bytes = Chunk.Draw.Bytes;
  uint32_t ends[2];
  text[0] = 0;
  if (BlockRead(LineBlock, uint32_t(row) * 4, ends, 8) != BlockOk) return text;
  uint32_t length = ends[1] - ends[0];
  if (length > ShownChars) length = ShownChars;
  if (BlockRead(TextBlock, ends[0], bytes, length) != BlockOk) return text;
  int16_t column = 0;
  for (uint32_t i = 0; i < length && column < ShownChars; ++i) {
    const uint8_t c = bytes[i];
    if (c == '\r' || c == '\n') break;
    if (c == '\t') {
      do text[column++] = ' ';
      while (column % 8 != 0 && column < ShownChars);
    } else {
      text[column++] = (c < 32 || c == 127) ? '.' : char(c);
    }
  }
  text[column] = 0;
  return text;
}

// The texts the viewer makes: one line at a time, in one buffer (TextLine
// rather than FormatText, whose 2.7 KB of code the DOS program has no room
// for beside the menu bar and the list boxes).
TextLine<160> Line;

void ShowStatus() {
  StartLine(&Line);
  if (FileName[0] == 0) {
    AppendText(&Line, "No file open - File, Open (Alt+F) chooses one");
  } else {
    AppendText(&Line, FileName);
    AppendText(&Line, "  ");
    AppendDecimal(&Line, FileBytes);
    AppendText(&Line, " bytes, ");
    AppendDecimal(&Line, uint32_t(Lines));
    AppendText(&Line, " lines");
  }
  SetCaption(Status.Id, Line.Bytes);
  MarkForRedraw(Status.Id);
}

// Whether `name` is a folder (a listing of it alone says so).
bool IsFolder(const char* name) {
  FolderSearch search;
  FolderEntry entry;
  return FolderFindFirst(&search, name, FileFolder, &entry) == FileOk &&
         (entry.Attributes & FileFolder) != 0;
}

// The most columns LineText can make of a line of `bytes` bytes before its
// LF (the last of them a CR when `carriage`) with `tabs` tabs in it:
// a tab takes at most 8, every other byte one, and ShownChars at most.
int16_t ColumnsAtMost(uint32_t bytes, bool carriage, uint16_t tabs) {
  if (carriage && bytes > 0) --bytes;
  const uint32_t columns = bytes + uint32_t(tabs) * 7;
  return int16_t(columns < uint32_t(ShownChars) ? columns : uint32_t(ShownChars));
}

// Not 0 when one of the four bytes of `word` may be a line end or a tab:
// word ^ 08080808h has a byte below 3 where there is a backspace, a tab or
// a line end, and the test below finds whether any byte is below 3 (the
// byte it marks may be the wrong one, so the caller looks at all four).
inline uint32_t LineEndOrTabIn(uint32_t word) {
  const uint32_t v = word ^ 0x08080808u;
  return (v - 0x03030303u) & ~v & 0x80808080u;
}

// The first word from `word` on that may hold a line end or a tab; the
// caller has put one after the words it searches. A function of its own,
// so that the loop keeps its constants in registers.
__attribute__((noinline)) const uint32_t* NextMarked(const uint32_t* word) {
  while (LineEndOrTabIn(*word) == 0) ++word;
  return word;
}

// Reads the open handle's `size` bytes into text, noting every line start
// in lines and the widest line in columns (an upper bound with tabs, so
// the view can always scroll to a line's end): ViewerOpened,
// ViewerUnreadable for a read that fails or stops short,
// ViewerTooManyLines past MaxLines.
ViewerOutcome ReadInto(uint16_t handle, uint32_t size, uint16_t text, uint16_t lines,
                       int32_t* count, int16_t* widest) {
  uint32_t at = 0;
  int32_t line = 0;
  uint16_t kept = 0;
  uint32_t flushed = 0;  // offsets already in the block
  uint32_t* const starts = Chunk.Read.Starts;
  const uint32_t* const words = Chunk.Read.Words;
  starts[kept++] = 0;
  bool lineEnded = false;
  uint32_t lineStart = 0;
  uint16_t tabs = 0;     // in the line so far
  uint8_t previous = 0;  // the last byte of the chunk before
  *widest = 0;
  while (at < size) {
    const uint16_t want = uint16_t(size - at < ReadBytes ? size - at : ReadBytes);
    uint16_t got = 0;
    if (FileRead(handle, ReadBuffer, want, &got) != FileOk || got != want)
      return ViewerUnreadable;
    BlockWrite(text, at, ReadBuffer, got);
    // The words of four bytes none of which is a line end or a tab are
    // passed at once (NextMarked), and line ends written after the bytes
    // read stop that search without a bound of its own: a megabyte takes a
    // quarter of the steps of a byte-by-byte scan. The bytes of a word it
    // stops at are looked at one by one.
    for (uint16_t pad = got; pad < ((got + 3) & ~3u) + 4; ++pad) ReadBuffer[pad] = '\n';
    const uint32_t* word = words;
    for (;;) {
      word = NextMarked(word);
      const uint16_t first = uint16_t(reinterpret_cast<const uint8_t*>(word) - ReadBuffer);
      if (first >= got) break;
      ++word;
      const uint16_t stop = uint16_t(first + 4 < got ? first + 4 : got);
      for (uint16_t i = first; i < stop; ++i) {
        const uint8_t c = ReadBuffer[i];
        if (c == '\t') ++tabs;
        if (c != '\n') continue;
        if (line + 1 >= MaxLines) return ViewerTooManyLines;
        ++line;
        const uint32_t end = at + i + 1;
        const uint8_t before = i > 0 ? ReadBuffer[i - 1] : previous;
        const int16_t columns = ColumnsAtMost(end - lineStart - 1, before == '\r', tabs);
        if (columns > *widest) *widest = columns;
        lineStart = end;
        tabs = 0;
        starts[kept++] = end;
        if (kept == StartsKept) {
          BlockWrite(lines, flushed * 4, starts, uint32_t(kept) * 4);
          flushed += kept;
          kept = 0;
        }
      }
    }
    if (got > 0) previous = ReadBuffer[got - 1];
    lineEnded = got > 0 && ReadBuffer[got - 1] == '\n';
    at += got;
  }
  // A last line without a line end still counts; the end closes the table.
  if (size > 0 && !lineEnded) {
    ++line;
    starts[kept++] = size;
    const int16_t columns = ColumnsAtMost(size - lineStart, false, tabs);
    if (columns > *widest) *widest = columns;
  }
  if (size == 0) starts[kept++] = 0;
  BlockWrite(lines, flushed * 4, starts, uint32_t(kept) * 4);
  *count = line;
  return ViewerOpened;
}

// A message box: `before`, the name, `after`.
void Say(const char* title, const char* before, const char* name, const char* after) {
  StartLine(&Line);
  AppendText(&Line, before);
  AppendText(&Line, name);
  AppendText(&Line, after);
  MessageBox(title, Line.Bytes, MessageOk);
}

// ---- The open dialog ------------------------------------------------------------
// One listed entry, in a block: its row text and whether it is a folder.
struct ListedEntry {
  char Row[31];
  uint8_t Folder;
};
constexpr uint16_t EntryBytes = sizeof(ListedEntry);
// The entries' block: MaxListed entries in the order found, then, once the
// listing is whole, the order they are shown in (folders first, then by
// name) as their indexes, uint16_t each. The order lives in the block, not
// in the chunk, because opening a file from the dialog reads into the chunk
// and a refused file leaves the dialog up.
uint16_t EntryBlock;
constexpr uint32_t OrderOffset = uint32_t(MaxListed) * EntryBytes;
int16_t Listed;

Element Dialog, FolderLabel, Entries, NameLabel, NameBox, OkButton, CancelButton;
ListRecord EntryList;

// The entry shown in `row`, or an empty one.
void ReadEntry(int16_t row, ListedEntry* entry) {
  uint16_t index = 0;
  if (BlockRead(EntryBlock, OrderOffset + uint32_t(row) * 2, &index, 2) != BlockOk ||
      BlockRead(EntryBlock, uint32_t(index) * EntryBytes, entry, EntryBytes) != BlockOk) {
    entry->Row[0] = 0;
    entry->Folder = 0;
  }
}

const char* EntryText(int16_t row) {
  static ListedEntry entry;
  ReadEntry(row, &entry);
  return entry.Row;
}

// The name part of a row (its first 12 characters, spaces cut).
void RowName(const ListedEntry& entry, char* name) {
  int16_t length = 0;
  while (length < 12 && entry.Row[length] != ' ' && entry.Row[length] != 0) {
    name[length] = entry.Row[length];
    ++length;
  }
  name[length] = 0;
}

// Whether the entry with key a (a folder when `folder`) sorts before the
// one in place `at` of the order: folders first, then by name, the bytes
// compared as TextCompare compares them.
bool Before(const SortKey& a, bool folder, uint16_t at) {
  const uint16_t placed = Chunk.List.Order[at];
  const bool placedFolder = (placed & OrderFolder) != 0;
  if (folder != placedFolder) return folder;
  const SortKey& b = Chunk.List.Keys[placed & ~OrderFolder];
  for (uint16_t i = 0; i < sizeof a.Name; ++i) {
    const uint8_t p = uint8_t(a.Name[i]), q = uint8_t(b.Name[i]);
    if (p != q) return p < q;
    if (p == 0) break;
  }
  return false;
}

// Enters one found entry at its place in the order (a binary search over
// the keys of the entries so far).
// A root has no ".." on a DOS disk; DOSBox's mounted folders list one even
// there, which leads nowhere, so it is left out at a root (`atRoot`).
void Enter(const FolderEntry& found, bool atRoot) {
  if (Listed >= MaxListed) return;
  if (TextCompare(found.Name, ".") == 0) return;
  if (atRoot && TextCompare(found.Name, "..") == 0) return;
  // The row: the name in 12 columns, a space, the size or <DIR> right
  // aligned in 10.
  ListedEntry entry;
  const bool folder = (found.Attributes & FileFolder) != 0;
  StartLine(&Line);
  AppendText(&Line, found.Name);
  while (Line.Length < 13) AppendChar(&Line, ' ');
  const uint16_t figureAt = Line.Length;
  if (folder) {
    AppendText(&Line, "<DIR>");
  } else {
    AppendDecimal(&Line, found.Size);
  }
  const uint16_t figure = uint16_t(Line.Length - figureAt);
  int16_t at = 0;
  for (; at < figureAt; ++at) entry.Row[at] = Line.Bytes[at];
  for (uint16_t pad = figure; pad < 10; ++pad) entry.Row[at++] = ' ';
  for (uint16_t i = 0; i < figure; ++i) entry.Row[at++] = Line.Bytes[figureAt + i];
  entry.Row[at] = 0;
  entry.Folder = folder ? 1 : 0;
  if (BlockWrite(EntryBlock, uint32_t(Listed) * EntryBytes, &entry, EntryBytes) != BlockOk) return;
  SortKey& key = Chunk.List.Keys[Listed];
  uint16_t length = 0;
  for (; length < sizeof key.Name && found.Name[length] != 0; ++length)
    key.Name[length] = found.Name[length];
  for (; length < sizeof key.Name; ++length) key.Name[length] = 0;
  uint16_t* const order = Chunk.List.Order;
  int16_t low = 0, high = Listed;
  while (low < high) {
    const int16_t middle = int16_t((low + high) / 2);
    if (Before(key, folder, uint16_t(middle))) {
      high = middle;
    } else {
      low = int16_t(middle + 1);
    }
  }
  for (int16_t i = Listed; i > low; --i) order[i] = order[i - 1];
  order[low] = uint16_t(Listed | (folder ? OrderFolder : 0));
  ++Listed;
}

// The current folder's path in `folder`, without its drive (C: on the
// emulated PC and in the page, whatever the DOS machine mounted the folder
// as) and its first backslash: empty at the root.
const char* FolderPath(char (&folder)[FilePathBytes]) {
  if (FolderCurrent(folder) != FileOk) folder[0] = 0;
  const char* path = folder;
  if (path[0] != 0 && path[1] == ':') path += 2;
  if (path[0] == '\\') ++path;
  return path;
}

void ShowFolderName() {
  char folder[FilePathBytes];
  const char* const path = FolderPath(folder);
  StartLine(&Line);
  AppendText(&Line, "Folder: \\");
  AppendText(&Line, path);
  SetCaption(FolderLabel.Id, Line.Bytes);
  MarkForRedraw(FolderLabel.Id);
}

// The selected entry, or false for none.
bool Selected(ListedEntry* entry) {
  if (Entries.Value < 0 || Entries.Value >= Listed) return false;
  ReadEntry(Entries.Value, entry);
  return true;
}

// One pass of the main loop for the dialog alone, as a modal form's (gui/
// modal.h): the mouse reaches nothing outside it, and the keys that open
// the desktop's menus are off meanwhile (the caller's business).
void DialogPass() {
  static int16_t current;
  ClearEvents(current);
  DrawWhatIsDue();  // what is marked, and the title bars the focus changed
  SampleInput(&Input);
  current = HitTest(Input.X, Input.Y);
  if (FormOf(current) != Dialog.Id) current = 0;
  UpdateMouseEvents(current, Input.X, Input.PreviousX, Input.Y, Input.PreviousY, Input.Buttons,
                    Input.PreviousButtons);
  const int16_t titled = FormOf(FocusId);
  DispatchEvents(current, Input.X, Input.Y);
  QueueTitleBars(titled);
  PassCurrent = current;
}

// The dialog's answer: the file opened, or none (Cancel, Esc, close box).
bool RunOpenDialog() {
  OpenDialogMake();
  OpenDialogList();
  SetFocus(Entries.Id);
  bool (*const keyHook)(uint16_t) = KeyHook;  // F10 and Alt+letter off meanwhile
  KeyHook = nullptr;
  bool opened = false;
  for (;;) {
    DialogPass();
    ListedEntry entry;
    if (Entries.Change && Selected(&entry) && !entry.Folder) {
      char name[13];
      RowName(entry, name);
      SetCaption(NameBox.Id, name);
      MarkForRedraw(NameBox.Id);
    }
    if (EntryList.Activated) {
      EntryList.Activated = 0;
      if (Selected(&entry)) {
        char name[13];
        RowName(entry, name);
        if (entry.Folder) {
          FolderChange(name);
          OpenDialogList();
          SetCaption(NameBox.Id, "");
          MarkForRedraw(NameBox.Id);
        } else if (ViewerOpenOrSay(name) == ViewerOpened) {
          opened = true;
          break;
        } else {
          SetFocus(Entries.Id);  // the message box took it
        }
      }
    }
    // Enter in the name field raises its Change: the same as Open.
    if (OkButton.LMClick || NameBox.Change) {
      char name[FilePathBytes];
      TextCopy(name, sizeof name, GetCaption(NameBox.Id));
      if (name[0] != 0 && ViewerOpenOrSay(name) == ViewerOpened) {
        opened = true;
        break;
      }
      // Back in the field after a refusal, to put the name right.
      SetFocus(NameBox.Id);
    }
    if (CancelButton.LMClick || Dialog.CloseClick) break;
  }
  KeyHook = keyHook;
  OpenDialogRemove();
  return opened;
}

}  // namespace

// ---- The viewer -------------------------------------------------------------------
void ViewerStart() {
  StartScreen(640, 480, 32);
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "File viewer - File, Open (Alt+F) chooses a file");
  Desktop.Style |= StyleNoClose;
  Bar.Menus = Menus;
  Bar.Count = 2;
  CreateMenuBar(&BarElement, &Bar, Desktop.Id);
  const ClientArea area = FormClientArea(Desktop.Id);
  const int16_t top = int16_t(MenuBarHeight + 4);
  ViewText.LineText = LineText;
  ViewText.Count = 0;
  CreateTextView(&View, &ViewText, Desktop.Id, 1, 4, top, int16_t(area.Width - 10),
                 int16_t(area.Height - top - 28));
  CreateLabel(&Status, Desktop.Id, 1, 4, int16_t(area.Height - 20), int16_t(area.Width - 10), 18,
              "");
  ShowStatus();
  EnableKeyboard(true);
  SetFocus(View.Id);
  ShowCursor();
}

int16_t ViewerViewId() { return View.Id; }

ViewerOutcome ViewerOpen(const char* name) {
  if (IsFolder(name)) return ViewerIsFolder;
  uint16_t handle = 0;
  const FileError opened = FileOpen(name, FileModeRead, &handle);
  if (opened == FileErrorNotFound || opened == FileErrorPathNotFound ||
      opened == FileErrorInvalidDrive)
    return ViewerNotFound;
  if (opened != FileOk) return ViewerUnreadable;
  uint32_t size = 0;
  if (FileSize(handle, &size) != FileOk) {
    FileClose(handle);
    return ViewerUnreadable;
  }
  // The line table is sized for the most lines a file of this size can
  // have, up to the most the view counts.
  uint32_t starts = size + 2;
  if (starts > uint32_t(MaxLines) + 1) starts = uint32_t(MaxLines) + 1;
  uint16_t text = 0, lines = 0;
  if (BlockAlloc(size > 0 ? size : 1, BlockPlaceAny, &text) != BlockOk ||
      BlockAlloc(starts * 4, BlockPlaceAny, &lines) != BlockOk) {
    FreeBlock(&text);
    FileClose(handle);
    return ViewerTooLarge;
  }
  int32_t count = 0;
  int16_t widest = 0;
  const ViewerOutcome read = ReadInto(handle, size, text, lines, &count, &widest);
  FileClose(handle);
  if (read != ViewerOpened) {
    FreeBlock(&text);
    FreeBlock(&lines);
    return read;
  }
  FreeBlock(&TextBlock);
  FreeBlock(&LineBlock);
  TextBlock = text;
  LineBlock = lines;
  Lines = count;
  FileBytes = size;
  TextCopy(FileName, sizeof FileName, name);
  TextToUpper(FileName);
  // The new file from its first line and column. The widest line is known
  // from the read, so the view asks for no line until it draws one (a file
  // of empty lines is given 1, no wider than the view, rather than the 0
  // that would have every line asked for).
  SetProperty(View.Id, PropValue, 0);
  ViewText.Column = 0;
  ViewText.KnownWidest = widest > 0 ? widest : 1;
  SetTextLines(View.Id, int16_t(Lines));
  ShowStatus();
  return ViewerOpened;
}

ViewerOutcome ViewerOpenOrSay(const char* name) {
  const ViewerOutcome outcome = ViewerOpen(name);
  switch (outcome) {
    case ViewerOpened:
      break;
    case ViewerNotFound:
      Say("File not found", "There is no file ", name, " here.");
      break;
    case ViewerIsFolder:
      Say("A folder", "", name, " is a folder, not a file: open it from the list.");
      break;
    case ViewerTooLarge:
      Say("Too large", "", name, " does not fit in the memory left.");
      break;
    case ViewerTooManyLines:
      Say("Too many lines", "", name, " has more lines than the viewer shows (32767).");
      break;
    case ViewerUnreadable:
      Say("Cannot read", "", name, " could not be read.");
      break;
  }
  return outcome;
}

bool ViewerPass() {
  RunPass(&Input);
  switch (MenuChoice(BarElement.Id)) {
    case FileOpenCode:
      RunOpenDialog();
      SetFocus(View.Id);
      break;
    case FileExitCode:
      return false;
    case HelpAboutCode:
      MessageBox("About",
                 "File viewer\nAn svgawin example: the file is kept in memory\n"
                 "blocks outside the data segment, so it may be large.",
                 MessageOk);
      SetFocus(View.Id);
      break;
    default:
      break;
  }
  return true;
}

void OpenDialogMake() {
  Dialog = Element{};
  FolderLabel = Element{};
  Entries = Element{};
  NameLabel = Element{};
  NameBox = Element{};
  OkButton = Element{};
  CancelButton = Element{};
  EntryList = ListRecord{};
  EntryList.ItemText = EntryText;
  CreateForm(&Dialog, 1, 150, 60, 340, 360, "Open");
  Dialog.Style = StyleNoMin | StyleNoMax | StyleNoSize;
  CreateLabel(&FolderLabel, Dialog.Id, 1, 10, 10, 316, 18, "");
  CreateListBox(&Entries, &EntryList, Dialog.Id, 1, 10, 32, 316, 216);
  CreateLabel(&NameLabel, Dialog.Id, 1, 10, 260, 50, 20, "Name");
  CreateTextBox(&NameBox, Dialog.Id, 1, 64, 258, 262, 22, "");
  CreateControl(&OkButton, Dialog.Id, KindButton, 1, 116, 296, 100, 24, "Open");
  OkButton.Style = StyleCentre;
  CreateControl(&CancelButton, Dialog.Id, KindButton, 1, 226, 296, 100, 24, "Cancel");
  CancelButton.Style = StyleCentre;
  SetDefaultButton(Dialog.Id, OkButton.Id);
  ActivateForm(Dialog.Id);
}

void OpenDialogList() {
  if (EntryBlock == 0 &&
      BlockAlloc(OrderOffset + uint32_t(MaxListed) * 2, BlockPlaceAny, &EntryBlock) != BlockOk)
    EntryBlock = 0;
  Listed = 0;
  char folder[FilePathBytes];
  const bool atRoot = FolderPath(folder)[0] == 0;
  FolderSearch search;
  FolderEntry found;
  for (FileError e = FolderFindFirst(&search, "*.*", FileFolder, &found); e == FileOk;
       e = FolderFindNext(&search, &found))
    Enter(found, atRoot);
  // The order into the block, without the folder marks the sort kept.
  uint16_t* const order = Chunk.List.Order;
  for (int16_t i = 0; i < Listed; ++i) order[i] = uint16_t(order[i] & ~OrderFolder);
  if (Listed > 0 && BlockWrite(EntryBlock, OrderOffset, order, uint32_t(Listed) * 2) != BlockOk)
    Listed = 0;
  SetListCount(Entries.Id, Listed);
  SetListSelection(Entries.Id, Listed > 0 ? 0 : -1);
  ShowFolderName();
}

void OpenDialogRemove() {
  RemoveElement(Dialog.Id);
  FreeBlock(&EntryBlock);
}
