// catalogue: a small library catalogue. The books stand in a list box,
// filtered by the shelf chosen in a drop-down list above it; the one
// selected is described beside it, with its notes in a text view (word
// wrap on) below the description; a slider sets the loan period, Lend
// asks in a message box and lends the book, and a progress bar shows how
// much of the catalogue is out on loan. The desktop's menu bar has File
// (About, Quit) and View (a check mark that hides the books on loan from
// the description). Quit asks Yes or No; Yes ends the program.
//
// Every kind keeps its own data in a record of the program's, beside the
// element record: the list's rows in a ListRecord, the shelves in a
// DropDownRecord, the notes in a TextViewRecord, the ranges in
// RangeRecords, the menus in MenuBar, Menu and MenuEntry records.
#include "gui/elements.h"
#include "gui/menu.h"
#include "gui/modal.h"
#include "gui/program.h"
#include "text/text.h"
#include "vesa/vesa.h"

namespace {

// The drop-down's entries: every shelf, then each one alone.
enum { AllShelves = 0, Society, Romance, Adventure, Gothic };
const char* const ShelfNames[] = {"All shelves", "Society", "Romance", "Adventure",
                                  "Gothic and mystery"};
constexpr int16_t ShelfCount = sizeof(ShelfNames) / sizeof(ShelfNames[0]);

constexpr int16_t NoteLines = 3;  // each book's notes, long lines wrapped by the view

struct Book {
  const char* Title;
  const char* Author;
  int16_t Year;
  int16_t LoanDays;  // 0: on the shelf
  int16_t Shelf;     // one of the shelves past AllShelves
  const char* Notes[NoteLines];
};

Book Books[] = {
    {"Bleak House", "Charles Dickens", 1853, 0, Society,
     {"Came out in twenty monthly parts, 1852 to 1853.", "A lawsuit in Chancery eats up an estate.",
      "Shelf copy: two volumes, cloth."}},
    {"Dracula", "Bram Stoker", 1897, 0, Gothic,
     {"Told in letters, diaries and cuttings.", "From Transylvania to Whitby and London.",
      "Shelf copy: first edition reprint."}},
    {"Emma", "Jane Austen", 1815, 0, Romance,
     {"A match-maker who cannot see her own match.", "Set in the village of Highbury.",
      "Shelf copy: three volumes in one."}},
    {"Frankenstein", "Mary Shelley", 1818, 14, Gothic,
     {"Begun at Lake Geneva in the wet summer of 1816.", "Revised by the author in 1831.",
      "Shelf copy: the 1831 text."}},
    {"Great Expectations", "Charles Dickens", 1861, 0, Society,
     {"Weekly in All the Year Round, 1860 to 1861.", "Pip, Estella, Miss Havisham and a convict.",
      "Shelf copy: illustrated."}},
    {"Jane Eyre", "Charlotte Bronte", 1847, 0, Romance,
     {"First published under the name Currer Bell.", "Lowood, Thornfield and Moor House.",
      "Shelf copy: cloth, worn spine."}},
    {"Kidnapped", "R. L. Stevenson", 1886, 0, Adventure,
     {"David Balfour's flight across the Highlands.", "Alan Breck goes with him.",
      "Followed by Catriona, 1893."}},
    {"Little Women", "Louisa May Alcott", 1868, 21, Romance,
     {"The four March sisters, Meg, Jo, Beth and Amy.", "Published in two parts, 1868 and 1869.",
      "Shelf copy: both parts."}},
    {"Middlemarch", "George Eliot", 1871, 0, Society,
     {"A study of provincial life, in eight books.", "Dorothea Brooke and Tertius Lydgate.",
      "Shelf copy: four volumes."}},
    {"Moby-Dick", "Herman Melville", 1851, 0, Adventure,
     {"Ishmael ships on the whaler Pequod.", "Captain Ahab hunts the white whale.",
      "Shelf copy: the American text."}},
    {"North and South", "Elizabeth Gaskell", 1854, 0, Society,
     {"Margaret Hale moves north to Milton.", "Mills, strikes and John Thornton.",
      "Shelf copy: two volumes."}},
    {"Persuasion", "Jane Austen", 1817, 0, Romance,
     {"Published after the author's death.", "Anne Elliot and Captain Wentworth, eight years on.",
      "Shelf copy: with Northanger Abbey."}},
    {"The Moonstone", "Wilkie Collins", 1868, 0, Gothic,
     {"A yellow diamond stolen on a birthday night.", "Sergeant Cuff of Scotland Yard.",
      "Shelf copy: three volumes."}},
    {"Treasure Island", "R. L. Stevenson", 1883, 0, Adventure,
     {"Jim Hawkins, a map and Long John Silver.", "First a serial in Young Folks.",
      "Shelf copy: with the map."}},
    {"Vanity Fair", "W. M. Thackeray", 1848, 0, Society,
     {"A novel without a hero.", "Becky Sharp and Amelia Sedley, through Waterloo.",
      "Shelf copy: the author's drawings."}},
    {"Wuthering Heights", "Emily Bronte", 1847, 0, Gothic,
     {"First published under the name Ellis Bell.", "Heathcliff, Catherine and the moors.",
      "Shelf copy: with Agnes Grey."}},
};
constexpr int16_t BookCount = sizeof(Books) / sizeof(Books[0]);

enum { CmdAbout = 1, CmdQuit, CmdShowLoans };

MenuEntry FileEntries[] = {
    {"About...", CmdAbout, 0}, {nullptr, 0, MenuSeparator}, {"Quit", CmdQuit, 0}};
MenuEntry ViewEntries[] = {{"Loan details", CmdShowLoans, MenuChecked}};
Menu Menus[] = {{"File", FileEntries, 3}, {"View", ViewEntries, 1}};
MenuBar Bar;  // its menus are set at the start, the rest is the toolkit's

Element Desktop, BarElement, Form, ShelfLabel, Shelves, List, Details, Notes, DaysLabel, Days,
    DaysText, LoanedLabel, Loaned, Lend;
RangeRecord DaysRange = {7, 28, 7, 0};
RangeRecord LoanedRange = {0, BookCount, 0, 0};
InputState Input;

DropDownRecord ShelfEntries;  // the shelves' names, set at the start
TextViewRecord NoteText;      // the selected book's notes, set as it changes

// The books on the chosen shelf, in the list's order: row r is Books[Shown[r]].
int16_t Shown[BookCount];
int16_t ShownCount;

// The row's text: the title, with a mark while the book is out.
const char* BookRow(int16_t row) {
  static char text[48];
  const Book& book = Books[Shown[row]];
  FormatText(text, sizeof text, "%s%s", book.Title, book.LoanDays != 0 ? "  (out)" : "");
  return text;
}
ListRecord BookRows;  // rows from BookRow, set at the start

// The selected book's index in Books, -1 for none.
int16_t SelectedBook() { return List.Value < 0 || List.Value >= ShownCount ? -1 : Shown[List.Value]; }

// The description of the selected book, three caption lines.
void ShowDetails() {
  static char text[128];
  const int16_t selected = SelectedBook();
  if (selected < 0) {
    FormatText(text, sizeof text, "Pick a book from the list.");
  } else {
    const Book& book = Books[selected];
    char loan[32] = "On the shelf";
    if (book.LoanDays != 0) {
      FormatText(loan, sizeof loan, (ViewEntries[0].Flags & MenuChecked) ? "Out for %d days" : "Out",
                 book.LoanDays);
    }
    FormatText(text, sizeof text, "%s\r%s, %d\r%s", book.Title, book.Author, book.Year, loan);
  }
  SetCaption(Details.Id, text);
  MarkForRedraw(Details.Id);
}

// The selected book's notes, from their first line.
void ShowNotes() {
  const int16_t selected = SelectedBook();
  NoteText.Lines = selected < 0 ? nullptr : Books[selected].Notes;
  Notes.Value = 0;
  SetTextLines(Notes.Id, selected < 0 ? 0 : NoteLines);
}

// Lists the books of the chosen shelf (every shelf has some) and selects
// the first of them.
void ShowShelf() {
  ShownCount = 0;
  for (int16_t i = 0; i < BookCount; ++i)
    if (Shelves.Value == AllShelves || Books[i].Shelf == Shelves.Value) Shown[ShownCount++] = i;
  SetListCount(List.Id, ShownCount);
  SetListSelection(List.Id, 0);
  ShowDetails();
  ShowNotes();
}

void ShowDays() {
  static char text[32];
  FormatText(text, sizeof text, "%d days", Days.Value);
  SetCaption(DaysText.Id, text);
  MarkForRedraw(DaysText.Id);
}

void ShowLoaned() {
  int16_t out = 0;
  for (const Book& book : Books) out = static_cast<int16_t>(out + (book.LoanDays != 0));
  SetRangeValue(Loaned.Id, out);
  static char text[40];
  FormatText(text, sizeof text, "On loan: %d of %d", out, BookCount);
  SetCaption(LoanedLabel.Id, text);
  MarkForRedraw(LoanedLabel.Id);
}

// Asks before lending the selected book for the slider's days; a book
// already out is only named.
void LendSelected() {
  const int16_t selected = SelectedBook();
  if (selected < 0) return;
  static char text[96];
  Book& book = Books[selected];
  if (book.LoanDays != 0) {
    FormatText(text, sizeof text, "%s is already out.", book.Title);
    MessageBox("Lend", text, MessageOk);
    return;
  }
  FormatText(text, sizeof text, "Lend %s\nfor %d days?", book.Title, Days.Value);
  if (MessageBox("Lend", text, MessageOkCancel) != MessageAnswerOk) return;
  book.LoanDays = Days.Value;
  MarkForRedraw(List.Id);
  ShowDetails();
  ShowLoaned();
}

}  // namespace

void ProgramMain() {
  StartScreen(640, 480, 32);
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "Catalogue - File, Quit ends");
  Desktop.Style |= StyleNoClose;
  Bar.Menus = Menus;
  Bar.Count = 2;
  CreateMenuBar(&BarElement, &Bar, DesktopId);
  CreateForm(&Form, 1, 40, 60, 560, 380, "Books");
  Form.Style = StyleNoClose | StyleNoMin | StyleNoMax | StyleNoSize;

  CreateLabel(&ShelfLabel, Form.Id, 1, 10, 31, 56, 20, "Shelf");
  ShelfEntries.Items = ShelfNames;
  ShelfEntries.Count = ShelfCount;
  CreateDropDown(&Shelves, &ShelfEntries, Form.Id, 1, 66, 30, 204, 22);
  BookRows.ItemText = BookRow;
  BookRows.Count = 0;  // ShowShelf fills it
  CreateListBox(&List, &BookRows, Form.Id, 1, 10, 56, 260, 180);
  // The description, and under it the notes: four rows of wrapped text.
  CreateLabel(&Details, Form.Id, 1, 290, 56, 250, 50, "");
  NoteText.Wrap = 1;
  CreateTextView(&Notes, &NoteText, Form.Id, 1, 290, 110, 250, 68);
  CreateLabel(&DaysLabel, Form.Id, 1, 290, 186, 120, 20, "Loan period");
  CreateSlider(&Days, &DaysRange, Form.Id, 1, 290, 208, 250, 20);
  CreateLabel(&DaysText, Form.Id, 1, 290, 232, 120, 20, "");
  CreateLabel(&LoanedLabel, Form.Id, 1, 10, 256, 260, 20, "");
  CreateProgressBar(&Loaned, &LoanedRange, Form.Id, 1, 10, 280, 260, 16);
  CreateControl(&Lend, Form.Id, KindButton, 1, 440, 310, 100, 24, "Lend");
  Lend.Style = StyleCentre;
  SetDefaultButton(Form.Id, Lend.Id);

  SetRangeValue(Days.Id, 14);
  SetDropDownChoice(Shelves.Id, AllShelves);
  ShowShelf();
  ShowDays();
  ShowLoaned();
  EnableKeyboard(true);
  SetFocus(List.Id);

  for (;;) {
    RunPass(&Input);
    if (Shelves.Change) ShowShelf();
    if (List.Change) {
      ShowDetails();
      ShowNotes();
    }
    if (Days.Change) ShowDays();
    if (Lend.LMClick || BookRows.Activated) {
      BookRows.Activated = FlagOff;
      LendSelected();
    }
    switch (MenuChoice(BarElement.Id)) {
      case CmdAbout:
        MessageBox("About", "A small library catalogue.\nPick a shelf and a book,\nset the days, Lend.",
                   MessageOk);
        break;
      case CmdShowLoans:
        ViewEntries[0].Flags ^= MenuChecked;
        ShowDetails();
        break;
      case CmdQuit:
        if (MessageBox("Quit", "Quit the catalogue?", MessageYesNo) == MessageAnswerYes) {
          RestoreTextMode();
          return;
        }
        break;
    }
  }
}
