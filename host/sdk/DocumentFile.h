#pragma once
// The stand-in's document file: XML holding every object of a database by UID with its class, the
// properties of the host's own implementations, and each plug-in data slot as the bytes its
// ReadWrite streams. Objects, and the data of each object, are written in a fixed order, so that
// saving the same database twice gives the same bytes.

#include <memory>
#include <string>

class IDataBase;

class DocumentFile {
public:
    // Writes the database to the file (through a temporary file beside it); false on failure.
    static bool Write(IDataBase* db, const std::string& path);
    // Reads a database from the file; null (logged) when the file cannot be read. Reading a slot
    // may mark the database modified (a plug-in that normalises its data).
    static std::unique_ptr<IDataBase> Read(const std::string& path);
};
