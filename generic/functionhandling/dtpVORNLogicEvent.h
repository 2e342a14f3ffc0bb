#pragma once
// The logic events: one process-wide subject through which placement, the document model, the
// host adapters and the save to the server announce named moments of their work. While an event
// is raised it carries the event's payload; observers read and change it through named values,
// and the raiser reads back what they wrote after the event returns.
//
//     struct Mover : Observer {
//         void update(Subject*) override {
//             dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
//             if (events.getEventCode() == dtpVORNLogicEvent::kBeforeMount) events.setValue(u"mountX", u"200");
//         }
//     } mover;
//     mover.attach(&dtpVORNLogicEvent::getInstance());
//     dtpVORNLogicEvent::getInstance().beforeMount(placeData, document);   // placeData.position.x is 200

#include "Subject.h"
#include "dtpInstalledInstance.h"
#include "dtpObjectDetail.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class FilteredTableMount;
class dtpDocument;
class dtpDocumentHelper;
class dtpObjectWriteDetail;
class dtpPageItem;
class dtpPlaceData;
class dtpPlaceHandler;
class dtpTable;
class dtpTemplateItem;
class dtpVersionDetail;

class dtpVORNLogicEvent : public Subject {
public:
    // The log category of the events and their scripts' provider.
    static constexpr const char* kLogCategory = "dtpVORNLogicEvent";
    enum Code : int32_t {
        kNoEvent = 0,
        kAfterAddPage = 1,
        kAfterAutopage = 2,
        kAfterMount = 3,
        kAfterMountAdjust = 4,
        kAfterMountPlan = 5,
        kAfterMountPlanCell = 6,
        kBeforeAddPage = 7,
        kBeforeMount = 8,
        kBeforeMountAdjust = 9,
        kBeforeMountPlan = 10,
        kBeforeMountPlanCell = 11,
        kCompletedMountItems = 12,
        kBeforeDocumentWrite = 13,
        kBeforeRelocateMountItems = 14,
        kAfterRelocateMountItems = 15,
        kSplitMountedItem = 16,
        kSplitRemainderItem = 17,
        kBeforeUnmount = 18,
        kBeforeInsertPages = 19,
        kAfterInsertPages = 20,
        kBeforeParagraphStyleCreation = 21,
        kAfterParagraphStyleCreation = 22,
        kBeforePagePickup = 23,
        kAfterPagePickup = 24,
        kBeforeLayoutPickup = 25,
        kAfterLayoutPickup = 26,
        kNotifyItemPickup = 27,
        kAfterApplyToTemplate = 28,
        kBeforeTableMount = 29,
        kPerformTableMountPlugin = 30,
        kBeforeApplyToTemplate = 31,
        kCustomEvent = 32,
        kStartApplyToTemplate = 33,
        kAfterColumnBalancing = 34,
        kBeforeCopyTemplateToDestination = 35,
        kAfterCopyTemplateToDestination = 36,
        kAfterSetRowData = 37,
    };

    using TemplateItems = std::vector<dtpTemplateItem*>;

    // Answers and changes named values ahead of the built-in rules, while it is registered.
    class ValueHandler {
    public:
        enum SetResult : int32_t { kNotHandled = 0, kHandled = 1, kRefused = 2 };

        virtual ~ValueHandler() = default;
        // found is true for the names it knows.
        virtual std::pair<bool, std::u16string> getValue(const std::u16string& name) = 0;
        virtual SetResult setValue(const std::u16string& name, const std::u16string& value);
    };

    // What only the host side knows: the handler scripts and their switches. The logic plug-in
    // installs it when it starts; without one no script runs and no platform value answers.
    class Platform : public dtpInstalledInstance<Platform> {
    public:
        virtual ~Platform() = default;
        // Runs the handler scripts of the current event.
        virtual void raisePlatformEvent() = 0;
        virtual std::pair<bool, std::u16string> getPlatformValue(const std::u16string& name) = 0;
        // True when the name is the platform's.
        virtual bool setPlatformValue(const std::u16string& name, const std::u16string& value) = 0;
    };

    static dtpVORNLogicEvent& getInstance();

    // For kCustomEvent the last custom event's name; empty for a code without a name.
    std::u16string getEventName(int32_t code) const;
    // 0 outside an event.
    int32_t getEventCode() const { return fEventCode; }
    bool getRetriggerEvent() const { return fRetrigger; }

    // A null handler or one already registered is reported and ignored; removing one that is not
    // registered is reported.
    void addValueHandler(ValueHandler* handler);
    void removeValueHandler(ValueHandler* handler);
    // The handler scripts of the following events, as a mount response names them.
    void setHandlers(const std::vector<std::u16string>& names);
    const std::vector<std::u16string>& getHandlers() const { return fHandlerNames; }

    // The payload of the current event, for observers; null outside the events that carry it.
    TemplateItems* getPageItems() const { return fPayload.items; }
    dtpPageItem* getEventData() const { return fPayload.pageItem; }
    dtpPlaceData* getPlaceData() const { return fPayload.placeData; }
    dtpPlaceHandler* getPlaceHandler() const { return fPayload.handler; }
    dtpDocumentHelper* getDocument() const { return fPayload.document; }
    FilteredTableMount* getTableMount() const { return fPayload.tableMount; }
    // The place data's version, else that of its first version ID, else an empty detail.
    dtpVersionDetail getVersionDetail() const;

    // Unanswered names give the empty string. A name longer than "/restapi/" that starts with it
    // is fetched from the server.
    std::u16string getValue(const std::u16string& name);
    // False only for what may not be set ("event"; "objectID" and "objectType" of a placement),
    // what a value handler refuses, and a "tablePluginXML" that is no "FilteredTable".
    bool setValue(const std::u16string& name, const std::u16string& value);

    // The raise functions: each sets its payload, tells the observers and, when it returns, leaves
    // the payload as it found it. A document given as dtpDocument stands for its host helper.
    void beforeAddPage(dtpDocumentHelper* document);
    void afterAddPage(dtpDocumentHelper* document);
    void beforeInsertPages(dtpDocumentHelper* document);
    void afterInsertPages(dtpDocumentHelper* document);
    void afterAutopage(dtpDocument* document, int32_t pageNumber);
    void beforeUnmount(dtpDocument* document, int32_t pageNumber);
    void beforeMount(dtpPlaceData& placeData, dtpDocument* document);
    void afterMount(dtpPlaceData& placeData, dtpDocument* document, dtpPlaceHandler* handler);
    void beforeMountAdjust(TemplateItems& items);
    // Read back: getRetriggerEvent asks for the adjustment to run again.
    void afterMountAdjust(TemplateItems& items);
    // kBeforeMountPlan, kAfterMountPlan, kBeforeMountPlanCell or kAfterMountPlanCell.
    void raisePlanEvent(Code code, dtpDocument* document, const dtpObjectDetail& detail);
    void completedMountItems(TemplateItems& items, dtpPlaceHandler* handler);
    // Read back: the attribute values and object attribute writes observers added to details.
    void beforeDocumentWrite(dtpDocument* document, dtpObjectWriteDetail& details);
    void beforeRelocateMountItems(TemplateItems& items, dtpPlaceHandler* handler);
    void afterRelocateMountItems(TemplateItems& items, dtpPlaceHandler* handler);
    // The split item keeps the part above the split point; the remainder goes on.
    void splitMountedItem(dtpPageItem& item);
    void splitRemainderItem(dtpPageItem& item);
    void beforeParagraphStyleCreation(dtpDocumentHelper* document, const std::u16string& styleName);
    void afterParagraphStyleCreation(dtpDocumentHelper* document, const std::u16string& styleName);
    void beforePagePickup(dtpDocument* document, dtpPlaceData& placeData, dtpPlaceHandler* handler);
    void afterPagePickup(dtpDocument* document, dtpPlaceData& placeData);
    void beforeLayoutPickup(dtpDocument* document, dtpPlaceData& placeData, dtpPlaceHandler* handler);
    void afterLayoutPickup(dtpDocument* document, dtpPlaceData& placeData);
    // pickup is in and out: observers decide through "pickupItemState".
    void notifyItemPickup(dtpPlaceHandler* handler, dtpPageItem& item, bool& pickup);
    void beforeApplyToTemplate(dtpPlaceData& placeData, TemplateItems& items, dtpPlaceHandler* handler);
    void startApplyToTemplate(dtpPlaceData& placeData, TemplateItems& items, dtpPlaceHandler* handler);
    void afterApplyToTemplate(TemplateItems& items, dtpPlaceHandler* handler);
    // Read back: whether the table is to use the script mount plug-in.
    void beforeTableMount(dtpTable& table);
    // Read back: the table mount, changed in place through "tablePluginXML".
    void performTableMountPlugin(dtpPageItem& table, FilteredTableMount& mount);
    void afterSetRowData(dtpPageItem& table, uint64_t row);
    void customEvent(dtpDocument* document, const std::u16string& eventName);
    void afterColumnBalancing(dtpDocument* document, dtpPlaceData& placeData);
    void beforeCopyTemplateToDestination(dtpPlaceData& placeData, dtpPlaceHandler* handler);
    void afterCopyTemplateToDestination(dtpPlaceData& placeData, dtpPlaceHandler* handler);

private:
    // What one event carries; everything borrowed from the raiser for the event's duration.
    struct Payload {
        dtpDocumentHelper* document = nullptr;
        dtpPlaceData* placeData = nullptr;
        TemplateItems* items = nullptr;
        dtpPageItem* pageItem = nullptr;
        const dtpObjectDetail* planDetail = nullptr;
        dtpObjectWriteDetail* saveDetails = nullptr;
        dtpPlaceHandler* handler = nullptr;
        int32_t pageNumber = -1;
        const std::u16string* styleName = nullptr;
        FilteredTableMount* tableMount = nullptr;
    };

    dtpVORNLogicEvent();

    // Sets the payload, tells the observers and restores the payload and code it replaced, so
    // that an event raised by an observer leaves the outer event's payload intact.
    void raise(Code code, Payload payload);
    void raisePlatformEvent();
    std::pair<bool, std::u16string> getPlatformValue(const std::u16string& name);
    bool setPlatformValue(const std::u16string& name, const std::u16string& value);
    std::u16string restValue(const std::u16string& path) const;
    std::u16string objectType() const;
    std::u16string pageID() const;
    std::u16string planAttribute(const std::u16string& attribute) const;
    std::u16string savedAttribute(const std::u16string& attribute) const;
    std::u16string placedObjectValue(const std::u16string& name) const;
    bool setPlaceValue(const std::u16string& name, const std::u16string& value);
    void setSaveValue(const std::u16string& name, const std::u16string& value);

    std::vector<std::u16string> fHandlerNames;
    Payload fPayload;
    int32_t fEventCode = kNoEvent;
    std::vector<ValueHandler*> fValueHandlers;
    bool fPickupItemState = false;
    std::map<int32_t, std::u16string> fEventNames;
    bool fRetrigger = false;
    std::u16string fCustomEventName;
    uint64_t fRowNumber = 0;
};
