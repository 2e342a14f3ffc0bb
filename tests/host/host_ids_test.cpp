// The host's identifier numbers: the ones the plug-ins name are theirs, the rest keep clear of them.
#include "HostIDs.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

namespace {

template <class ID>
struct Named {
    ID id;
    uint32_t number;
    const char* source;  // where the plug-ins use the number
};

const Named<PMIID> kNamedInterfaces[] = {
    {IID_ISUBJECT, 0x119, "change subject, as the set-data commands announce their changes through it"},
    {IID_IOBSERVER, 0x11a, "observer, as the UI responder finds the observer on its own boss"},
    {IID_ILAYERLIST, 0x301, "layer list of a document, as the layer lookup by name asks it"},
    {IID_IDOCUMENTLAYER, 0x302, "document layer, as the layer utilities read name, lock and visibility"},
    {IID_ISPREADLIST, 0x501, "spread list of a document, as the page-item placement walks it"},
    {IID_ISPREAD, 0x502, "spread, as the page mover asks an item's hierarchy for its spread ancestor"},
    {IID_IMARGINS, 0x513, "page margins, as the page geometry of the document helper reads them"},
    {IID_ICOLUMNS, 0x514, "page columns, as the page geometry of the document helper reads them"},
    {IID_IDOCUMENT, 0xe02, "document, as the document command facade and the document helper query it"},
    {IID_IINTDATA, 0x1002, "integer command data, as the break-character command sets it"},
    {IID_IBOOLDATA, 0x1003, "boolean command data, as the section and layer commands and dialogs set it"},
    {IID_IUIDDATA, 0x1004, "UID command data, as the move-to-spread and move-to-layer commands set it"},
    {IID_ISTRINGDATA, 0x1007, "string command data, as the delete-file command reads its path from it"},
    {IID_IMASTERSPREADLIST, 0x1401, "master spread list, as the master-page utilities walk it"},
    {IID_IMASTERSPREAD, 0x1402, "master spread, as the master-page utilities read its name"},
    {IID_IMASTERPAGE, 0x1407, "master information of a page, as the master-page utilities read and set it"},
    {IID_IGEOMETRY, 0x16c8, "geometry of a page or page item, as the page helper reads bounds"},
    {IID_IWORKSPACE, 0x2201, "workspace, as the set-data commands reach the workspace subject"},
    {IID_IHIERARCHY, 0x2c04, "hierarchy, as the enclosing-frame walk climbs it"},
    {IID_IWINDOWLISTUTILS, 0x7715, "utilities that list windows, as the user question checks them"},
    {IID_ISERVERSESSIONSERVICE, 0x1dbff, "session service, as start-up and the server-edition test ask the session"},
};

const Named<ClassID> kNamedClasses[] = {
    {kGroupItemBoss, 0x401, "group, as the outermost-group walk of the placed-items structure compares it"},
    {kSplineItemBoss, 0x6201, "frame, as the enclosing-frame walk compares the classes it climbs"},
};

const PMIID kOwnInterfaces[] = {
    IID_IBOSSIDENTITY,   IID_ISESSION,          IID_IAPPLICATION,      IID_IDOCUMENTLIST,
    IID_IITEMLAYER,      IID_ICOMMAND,          IID_ICOMMANDSEQUENCE,  IID_IABORTABLECMDSEQ,
    IID_IK2SERVICEPROVIDER, IID_ISTARTUPSHUTDOWN, IID_IERRORSTRINGSERVICE, IID_IDOCUMENTNOTIFYUTILS,
};
const ClassID kOwnClasses[] = {kUtilsBoss,         kSessionBoss, kAppBoss,   kWorkspaceBoss,   kDocBoss,
                               kDocWorkspaceBoss,  kDocumentLayerBoss,       kSpreadBoss,      kMasterPagesBoss,
                               kPageBoss,          kJournalRestoredMessage};
const ImplementationID kOwnImplementations[] = {
    kSessionImpl,        kServerSessionServiceImpl, kApplicationImpl,   kDocumentListImpl, kWorkspaceImpl,
    kSubjectImpl,        kDocumentImpl,             kSpreadListImpl,    kSpreadImpl,       kMasterSpreadListImpl,
    kMasterSpreadImpl,   kLayerListImpl,            kDocumentLayerImpl, kHierarchyImpl,    kGeometryImpl,
    kMarginsImpl,        kColumnsImpl,              kMasterPageImpl,    kItemLayerImpl,    kStringDataImpl,
    kBoolDataImpl,       kUIDDataImpl,              kIntDataImpl,       kStartupShutdownProviderImpl,
    kErrorStringProviderImpl, kWindowListUtilsImpl, kDocumentNotifyUtilsImpl,
};
const ServiceID kOwnServices[] = {kStartupShutdownService, kErrorStringService};

bool own(uint32_t number) { return number >= kHostOwnFirst && number <= kHostOwnLast; }

// Named numbers are the plug-ins'; own numbers lie in the own block; no number names two things.
template <class ID>
void checkSpace(const char* space, std::span<const Named<ID>> named, std::span<const ID> owned) {
    std::set<uint32_t> seen;
    for (const Named<ID>& entry : named) {
        EXPECT_EQ(entry.id.Get(), entry.number) << space << ": " << entry.source;
        EXPECT_FALSE(own(entry.number)) << space << ": " << entry.source;
        EXPECT_TRUE(seen.insert(entry.number).second) << space << ": " << entry.source;
    }
    for (ID id : owned) {
        EXPECT_TRUE(own(id.Get())) << space << " 0x" << std::hex << id.Get();
        EXPECT_TRUE(seen.insert(id.Get()).second) << space << " 0x" << std::hex << id.Get() << " twice";
    }
}

TEST(HostIDs, NamedNumbersAreThePlugInsAndOwnNumbersKeepClear) {
    checkSpace<PMIID>("interface", kNamedInterfaces, kOwnInterfaces);
    checkSpace<ClassID>("class", kNamedClasses, kOwnClasses);
    checkSpace<ImplementationID>("implementation", {}, kOwnImplementations);
    checkSpace<ServiceID>("service", {}, kOwnServices);
}

}  // namespace
