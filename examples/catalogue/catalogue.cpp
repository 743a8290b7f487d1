// catalogue: a small library catalogue. The books stand in a list box; the
// one selected is described beside it; a slider sets the loan period, Lend
// asks in a message box and lends the book, and a progress bar shows how
// much of the catalogue is out on loan. The desktop's menu bar has File
// (About, Quit) and View (a check mark that hides the books on loan from
// the description). Quit asks Yes or No; Yes ends the program.
//
// Every kind keeps its own data in a record of the program's, beside the
// element record: the list's rows in a ListRecord, the ranges in
// RangeRecords, the menus in MenuBar, Menu and MenuEntry records.
//
// Room is left for two kinds still to come: a drop-down list of shelves
// above the list (its place is the empty row at the top of the form) and a
// text view of the selected book's notes under the description.
#include "gui/elements.h"
#include "gui/menu.h"
#include "gui/modal.h"
#include "gui/program.h"
#include "text/text.h"
#include "vesa/vesa.h"

namespace {

struct Book {
  const char* Title;
  const char* Author;
  int16_t Year;
  int16_t LoanDays;  // 0: on the shelf
};

Book Books[] = {
    {"Bleak House", "Charles Dickens", 1853, 0},
    {"Dracula", "Bram Stoker", 1897, 0},
    {"Emma", "Jane Austen", 1815, 0},
    {"Frankenstein", "Mary Shelley", 1818, 14},
    {"Great Expectations", "Charles Dickens", 1861, 0},
    {"Jane Eyre", "Charlotte Bronte", 1847, 0},
    {"Kidnapped", "R. L. Stevenson", 1886, 0},
    {"Little Women", "Louisa May Alcott", 1868, 21},
    {"Middlemarch", "George Eliot", 1871, 0},
    {"Moby-Dick", "Herman Melville", 1851, 0},
    {"North and South", "Elizabeth Gaskell", 1854, 0},
    {"Persuasion", "Jane Austen", 1817, 0},
    {"The Moonstone", "Wilkie Collins", 1868, 0},
    {"Treasure Island", "R. L. Stevenson", 1883, 0},
    {"Vanity Fair", "W. M. Thackeray", 1848, 0},
    {"Wuthering Heights", "Emily Bronte", 1847, 0},
};
constexpr int16_t BookCount = sizeof(Books) / sizeof(Books[0]);

enum { CmdAbout = 1, CmdQuit, CmdShowLoans };

MenuEntry FileEntries[] = {
    {"About...", CmdAbout, 0}, {nullptr, 0, MenuSeparator}, {"Quit", CmdQuit, 0}};
MenuEntry ViewEntries[] = {{"Loan details", CmdShowLoans, MenuChecked}};
Menu Menus[] = {{"File", FileEntries, 3}, {"View", ViewEntries, 1}};
MenuBar Bar;  // its menus are set at the start, the rest is the toolkit's

Element Desktop, BarElement, Form, BooksLabel, Shelf, Details, DaysLabel, Days, DaysText,
    LoanedLabel, Loaned, Lend;
RangeRecord DaysRange = {7, 28, 7, 0};
RangeRecord LoanedRange = {0, BookCount, 0, 0};
InputState Input;

// The row's text: the title, with a mark while the book is out.
const char* BookRow(int16_t row) {
  static char text[48];
  FormatText(text, sizeof text, "%s%s", Books[row].Title,
             Books[row].LoanDays != 0 ? "  (out)" : "");
  return text;
}
ListRecord ShelfRows;  // rows from BookRow, set at the start

// The description of the selected book, three caption lines.
void ShowDetails() {
  static char text[128];
  const int16_t row = Shelf.Value;
  if (row < 0) {
    FormatText(text, sizeof text, "Pick a book from the list.");
  } else {
    const Book& book = Books[row];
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
  const int16_t row = Shelf.Value;
  if (row < 0) return;
  static char text[96];
  Book& book = Books[row];
  if (book.LoanDays != 0) {
    FormatText(text, sizeof text, "%s is already out.", book.Title);
    MessageBox("Lend", text, MessageOk);
    return;
  }
  FormatText(text, sizeof text, "Lend %s\nfor %d days?", book.Title, Days.Value);
  if (MessageBox("Lend", text, MessageOkCancel) != MessageAnswerOk) return;
  book.LoanDays = Days.Value;
  MarkForRedraw(Shelf.Id);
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

  // The top row of the form is the drop-down list of shelves' place.
  CreateLabel(&BooksLabel, Form.Id, 1, 10, 34, 250, 20, "All shelves");
  ShelfRows.ItemText = BookRow;
  ShelfRows.Count = BookCount;
  CreateListBox(&Shelf, &ShelfRows, Form.Id, 1, 10, 56, 260, 180);
  // The description; the text view of notes goes below it.
  CreateLabel(&Details, Form.Id, 1, 290, 56, 250, 50, "");
  CreateLabel(&DaysLabel, Form.Id, 1, 290, 170, 120, 20, "Loan period");
  CreateSlider(&Days, &DaysRange, Form.Id, 1, 290, 192, 250, 20);
  CreateLabel(&DaysText, Form.Id, 1, 290, 216, 120, 20, "");
  CreateLabel(&LoanedLabel, Form.Id, 1, 10, 256, 260, 20, "");
  CreateProgressBar(&Loaned, &LoanedRange, Form.Id, 1, 10, 280, 260, 16);
  CreateControl(&Lend, Form.Id, KindButton, 1, 440, 310, 100, 24, "Lend");
  Lend.Style = StyleCentre;
  SetDefaultButton(Form.Id, Lend.Id);

  SetRangeValue(Days.Id, 14);
  SetListSelection(Shelf.Id, 0);
  ShowDetails();
  ShowDays();
  ShowLoaned();
  EnableKeyboard(true);
  SetFocus(Shelf.Id);

  for (;;) {
    RunPass(&Input);
    if (Shelf.Change) ShowDetails();
    if (Days.Change) ShowDays();
    if (Lend.LMClick || ShelfRows.Activated) {
      ShelfRows.Activated = FlagOff;
      LendSelected();
    }
    switch (MenuChoice(BarElement.Id)) {
      case CmdAbout:
        MessageBox("About", "A small library catalogue.\nPick a book, set the days, Lend.",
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
