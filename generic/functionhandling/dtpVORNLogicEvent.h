#pragma once
// The logic events that the document model raises to event-handler scripts. The scripting layer
// installs its implementation; without one nothing is raised. Each call hands the payload to the
// handlers for the duration of the event only.

#include "dtpInstalledInstance.h"

#include <string>

class dtpDocument;
class dtpDocumentHelper;
class dtpObjectWriteDetail;
class dtpPageItem;

class dtpVORNLogicEvent : public dtpInstalledInstance<dtpVORNLogicEvent> {
public:
    virtual ~dtpVORNLogicEvent() = default;

    // A template item was split: first the upper part that stays, then the remainder that goes on.
    virtual void splitMountedItem(dtpPageItem& item) = 0;
    virtual void splitRemainderItem(dtpPageItem& item) = 0;
    // Pages are added to the document: "beforeAddPage" and "afterAddPage" around appending one,
    // "beforeInsertPages" and "afterInsertPages" around inserting some. An implementation without
    // page-event handlers ignores them.
    virtual void pageEvent(const std::u16string& name, dtpDocumentHelper& document) {
        static_cast<void>(name);
        static_cast<void>(document);
    }
    // "beforeDocumentWrite": once per page and version of a save, after the version's layers were
    // shown and before its preview is taken; handlers may add document attribute values and
    // writes of other objects to the record. An implementation without handlers ignores it.
    virtual void beforeDocumentWrite(dtpDocument& document, dtpObjectWriteDetail& record) {
        static_cast<void>(document);
        static_cast<void>(record);
    }
};
