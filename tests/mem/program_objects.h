// The program-side half of the heap test (program_objects.cpp).
#pragma once

#include <stdint.h>

// 64 bytes, with a constructor that writes all of them.
struct TestRecord {
  TestRecord();
  int32_t Id;
  char Name[60];
};

TestRecord* NewRecord();
void DeleteRecord(TestRecord* record);
TestRecord* NewRecords(int count);
void DeleteRecords(TestRecord* records);
char* NewChars(int count);
void DeleteChars(char* chars);
