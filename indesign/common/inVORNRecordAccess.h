#pragma once
// The records both plug-ins share, reached through the host: the application settings on the
// session's workspace, a document's settings on its root, the front document's settings, and the
// translation of string keys. Compiled into each plug-in; the logic plug-in's data interfaces and
// set-data commands do the storing, so what one plug-in stores the other reads next.

#include "UIDRef.h"

#include <string>

class dtpVORNAppDataHolder;
class dtpVORNDocDataHolder;

class inVORNRecordAccess {
public:
    // The record on the workspace; a process-wide record while recorded messages are played back,
    // or (with a software assertion) when the workspace or its interface is missing.
    static const dtpVORNAppDataHolder& getVORNAppDataHolder();
    // Stores the record on the workspace through the set-application-data command; false when the
    // workspace, the command or its data is missing (asserted) or the command failed.
    static bool setVORNAppDataHolder(const dtpVORNAppDataHolder& settings);
    // The record on the root object of the object's document; a process-wide default record when
    // there is none.
    static const dtpVORNDocDataHolder& getVORNDocDataHolder(const UIDRef& object);
    // Copies the front document's record; false (record untouched) without a front document or
    // without its data.
    static bool getFrontDocDataHolder(dtpVORNDocDataHolder& record);
    // Stores the record on the document through the set-document-data command; false (asserted)
    // without a document or when the command failed.
    static bool setVORNDocDataHolder(const UIDRef& document, const dtpVORNDocDataHolder& record);
    // The front document; the null reference without one.
    static UIDRef frontDocument();
    // The text of a string key, as the host's string tables translate it.
    static std::u16string translateStringKey(const std::string& key);
};
