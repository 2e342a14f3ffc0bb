#pragma once
// What the host program's jobs write of a document they made or changed: the document saved to a
// file and its pages drawn into a PDF, each saying what it did or why it could not. Past the job's
// deadline (JobDeadline.h) nothing is written: the job was stopped part-way.

#include <string>

class IDataBase;

namespace JobOutput {

// False (the reason written) when the file cannot be written.
bool Save(IDataBase* db, const std::string& path);
bool DrawPDF(IDataBase* db, const std::string& path);

}  // namespace JobOutput
