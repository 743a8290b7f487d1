// A program's own code for the heap test: new- and delete-expressions as a
// program writes them, compiled with mem/program_new.h first.
#include "tests/mem/program_objects.h"

TestRecord::TestRecord() : Id(7) {
  for (char& c : Name) c = 'x';
}

TestRecord* NewRecord() { return new TestRecord; }
void DeleteRecord(TestRecord* record) { delete record; }
TestRecord* NewRecords(int count) { return new TestRecord[count]; }
void DeleteRecords(TestRecord* records) { delete[] records; }
char* NewChars(int count) { return new char[count]; }
void DeleteChars(char* chars) { delete[] chars; }
