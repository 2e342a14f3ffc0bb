#pragma once
// The logic plug-in's session façade on the utilities boss: server access for the user-interface
// plug-in and scripts, and the operations that tag text, make and open documents, adorn items,
// auto-place a publication's sections and replay recorded traffic. Holds no state.
//
// @code
//   Utils<IinVORNLogicCmd> logic;  // null when the logic plug-in is not loaded
//   if (logic && !logic->isConnected()) logic->authenticate(server, user, password, u"", 0, u"", "");
// @endcode
//
// Both plug-ins are compiled with this one declaration; a slot without host types is added to the
// shared list (dtpLogicSessionSlots.h), so that the user-interface models' session has it too. Every
// result is a value the caller owns: nothing refers into a client's cache, so the next call cannot
// change what an earlier one returned.

#include "IPMUnknown.h"
#include "UIDRef.h"
#include "dtpContextID.h"
#include "dtpFrameUpdateData.h"
#include "dtpLog.h"
#include "dtpLogicSessionSlots.h"
#include "dtpObjectDetail.h"
#include "dtpVORNObjectRef.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVariantInfo.h"
#include "dtpVersionDetail.h"
#include "dtpWorkspaceID.h"
#include "inVORNLogicID.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class dtpPlaceData;

class IinVORNLogicCmd : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNLOGICCMD.value };

    // ---- the slots without host types that the user-interface models reach through
    // dtpUILogicSession: one list for both (dtpLogicSessionSlots.h, which says what they answer)
#define IN_VORN_LOGIC_CMD_SLOT(result, name, parameters, arguments) virtual result name parameters = 0;
    DTP_LOGIC_SESSION_SLOTS(IN_VORN_LOGIC_CMD_SLOT)
#undef IN_VORN_LOGIC_CMD_SLOT

    // ---- page items, plans and documents
    // Writes a reference's start and end tags around [start, end] of the item's text, as one undo
    // step; false (and nothing changed) when the item cannot take them.
    virtual bool createTag(const UIDRef& pageItem, uint32_t start, uint32_t end, int32_t tagKind,
                           dtpPlaceData& request) = 0;
    virtual bool openInDesktopClient(const dtpVORNPageItemDataHolder& record) = 0;
    // The item's data of the range; empty when the item has no such range.
    virtual dtpVORNPageItemDataHolder getVORNPageItemData(const UIDRef& pageItem, uint32_t start, uint32_t end) = 0;
    virtual void clearDocumentCache() = 0;
    // The new document, open in the host; the null reference (and no undo step) on failure.
    virtual UIDRef createDocFromPlan(const dtpObjectDetail& plan, const dtpContextID& context,
                                     const dtpWorkspaceID& workspace) = 0;
    virtual UIDRef createDocFromVariantPlan(const dtpObjectDetail& plan, const dtpVariantInfo& variant) = 0;
    // Adds the placed-item adornment to the items that lack it, or removes it from those that
    // carry it; runs inside the caller's command sequence.
    virtual void adornPageItems(UIDList items, bool add) = 0;
    // Bit 1: the item's "D" flag was cleared; bit 2: the source part of its attribute was removed.
    virtual uint32_t clearTemplateFrameSettings(const UIDRef& pageItem) = 0;
    // The opened document; the null reference when none was opened.
    virtual UIDRef openDBDocumentForDetail(const dtpObjectDetail& detail) = 0;
    virtual UIDRef openDBDocument(const dtpVORNObjectRef& document, const dtpContextID& context) = 0;
    // The update data of the item's range, only entries that differ from the server.
    virtual dtpFrameUpdateDataMap getUpdateDataForRange(const UIDRef& pageItem, uint32_t start, uint32_t end) = 0;
    // Runs the automatic pagination of every section below the object (a publication or a section).
    virtual void autoPlaceBelow(const dtpVORNObjectRef& object, const dtpVersionDetail& version) = 0;

    // ---- build, settings and replay
    virtual std::u16string getAssetPath() = 0;
    // Replays the recorded actions of the folder (UTF-8; empty: the working folder "comms").
    virtual void runRecordedMessages(const std::string& folder) = 0;
    // False when [from, to] cuts into a reference tag of the item's text.
    virtual bool canTagTextRange(const UIDRef& pageItem, int32_t from, int32_t to) = 0;

    // ---- automatic pagination
    // Runs an "autopage2" request and answers its reply: with a document, a placing run into it
    // from the page index; without, a document run that makes, saves in parts and closes its
    // own document, the files of the parts it saved going into savedParts.
    virtual std::u16string autopage(const std::u16string& request, const UIDRef& document, int32_t pageIndex,
                                    std::vector<std::string>& savedParts) = 0;
    // The destination a run makes from the version's publication template: its first page
    // numbered firstPage, then pages - 1 pages added, each from the template's page of its side
    // (the section's spreads, else the first); the null reference when none was made.
    virtual UIDRef makeAutopageDocument(const std::u16string& versionID, const std::u16string& sectionID,
                                        int32_t firstPage, int32_t pages) = 0;

    // ---- what went wrong
    // Why the last log-in was refused (empty after an accepted one).
    virtual std::u16string getLoginFailure() = 0;
    // The errors and warnings the plug-in's log took since the session started, for a job's account.
    virtual dtpLog::Tally getLogTally() = 0;
};
