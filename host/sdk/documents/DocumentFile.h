#pragma once
// The stand-in's document file: XML holding every object of a database by UID with its class, the
// named properties of the host's own implementations (PropertySet.h), and each plug-in data slot
// as what its ReadWrite streams: a record's XML as elements, other text as text, other data as
// hexadecimal bytes. Objects, and the data of each object, are written in a fixed order, so that
// saving the same database twice gives the same bytes. A file written by an older or newer host
// opens as long as every value it holds reads: missing properties keep their defaults, unknown ones
// are ignored, and slots of plug-ins that are not loaded are kept and written back.

#include <memory>
#include <string>

class IDataBase;
struct HostContext;

class DocumentFile {
public:
    // Writes the database to the file as FileReplacement::Write does: only a new or a regular file
    // (a link followed to one) is written, and a failure leaves it as it was; false (logged) then.
    // A database that has not changed since it wrote this file, still as it left it, is not
    // written again: the bytes would be the same.
    static bool Write(IDataBase* db, const std::string& path);
    // Reads a database from the file; null (logged) when the file cannot be read. Reading a slot
    // may mark the database modified (a plug-in that normalises its data).
    static std::unique_ptr<IDataBase> Read(const HostContext& context, const std::string& path);
};
