#pragma once
// One write to the server: attribute values of an object (and of further objects), or a whole
// document with its pages, placed objects and plan notes. The same record is the request and,
// for write and preDocumentWrite, the answer. The user-interface plug-in builds and reads these
// records with its own compiled copy, so the member order and types are shared layout.

#include "dtpAttribID.h"
#include "dtpContextID.h"
#include "dtpServiceResult.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpObjectWriteDetail : public dtpServiceResult {
public:
    // One attribute value to write and, after a reply, the server's outcome for it.
    class Attrib {
    public:
        // The outcome of a value the server did not report on (and of values not yet sent):
        // never taken for success, which is 0.
        static constexpr int32_t kNoResult = -1;

        Attrib() = default;
        Attrib(const dtpAttribID& attribute, std::vector<std::u16string> attributeValues)
            : id(attribute), values(std::move(attributeValues)) {}

        // Only the identifier and the attribute reference identifier reach the server.
        dtpAttribID id;
        std::vector<std::u16string> values;
        int32_t result = kNoResult;
    };

    class AutopageSection {
    public:
        std::u16string sectionID;
        int32_t nthInSection = 0;
    };

    // A server object placed on a page, with the automatic-pagination sections it came from.
    class PlacedObjectDetail {
    public:
        dtpVORNObjectRef item;
        std::vector<AutopageSection> autopageSections;
    };

    // A plan note frame of a page; an empty new text sends no text.
    class NoteSetting {
    public:
        double left = 0.0;
        double top = 0.0;
        double bottom = 0.0;
        double right = 0.0;
        std::u16string noteID;
        bool status = false;
        std::u16string newText;
    };

    class PageDetail {
    public:
        std::vector<Attrib> attributes;
        // Raw page content, sent as base64.
        std::vector<uint8_t> content;
        std::vector<PlacedObjectDetail> placedItems;
        std::u16string versionObjectID;
        std::u16string plannedPageObjectID;
        std::vector<NoteSetting> noteSettings;
    };

    // Values of another object written in the same request.
    class AdditionalWrites {
    public:
        std::vector<Attrib> attributes;
        dtpVORNObjectRef objectRef;
    };

    dtpObjectWriteDetail() = default;
    explicit dtpObjectWriteDetail(const std::u16string& statusText) : dtpServiceResult(statusText) {}

    dtpWorkspaceID workspaceID;
    dtpContextID contextID;
    dtpVORNObjectRef objectRef;
    // Also the name under which the document bytes are uploaded.
    std::u16string name;
    std::vector<PageDetail> pages;
    std::vector<AdditionalWrites> additionalWrites;
    std::vector<Attrib> attributes;
    dtpVORNObjectRef parentObjectRef;
    // The document file to upload ahead of the write; empty for none.
    std::vector<uint8_t> documentData;
    bool renameExisting = false;
    std::u16string beforePageInternalID;
    // The server document's revision; preDocumentWrite answers the current one.
    std::u16string currentRevision;
    bool canWriteInheritedAttribute = false;
};
