#pragma once
// The text of a document as `vornhost text` prints it: its stories with their paragraphs, runs,
// elements and frames (ranges and composed lines), then the XML structure.

#include <cstdio>

class IDataBase;

void ListText(IDataBase* db, std::FILE* out);
