/*
 * Stands in for the session façade with two working methods and a long tail of inert ones. A
 * creation call is written down as one line of text in a process-wide state, then that state's
 * callback supplies the UIDRef to return. A test therefore sets the callback before it triggers an
 * action and reads the recorded lines afterwards, without needing a pointer to the implementation
 * object. Because the state outlives any one object and any one test, it has to be reset between
 * tests that compare the whole list.
 */
#pragma once
// A fake of the logic plug-in's session façade for the publication view's action tests: it answers
// nothing but the documents made from plans, which the test decides and records.

#include "CPMUnknown.h"
#include "IinVORNLogicCmd.h"
#include "dtpVORNStringUtils.h"

#include <functional>
#include <string>
#include <vector>

// Both members start out usable: the list is empty and the callback returns a default UIDRef, so a
// test that sets nothing still gets an answer, one that refers to no document. The callback may be
// replaced but must not be left empty, since calling an empty std::function throws
// std::bad_function_call. Assigning a fresh PubViewLogicCmdState restores both defaults.
struct PubViewLogicCmdState {
    // The calls to createDocFromPlan and createDocFromVariantPlan, as text.
    std::vector<std::string> created;
    // The document a creation answers.
    std::function<UIDRef()> document = [] { return UIDRef(); };
};

// Returns a reference, so changes made through it are seen by the fake and by the test alike. As
// the function is inline, its static is one object for the whole program even when several source
// files include this header; a static variable at file level would give each of them its own copy,
// and a test could then read a list that the fake never wrote to.
inline PubViewLogicCmdState& pubViewLogicCmdState() {
    static PubViewLogicCmdState theState;
    return theState;
}

// Holds no data of its own, so it does not matter how many instances are created or when they are
// destroyed: they all write to the same list.
class PubViewLogicCmd : public CPMUnknown<IinVORNLogicCmd> {
public:
    explicit PubViewLogicCmd(Boss* boss) : CPMUnknown<IinVORNLogicCmd>(boss) {}

    // The record names the plan, then the context and workspace joined by a slash: plan PP-13 in
    // context C1 and workspace W1 gives "plan PP-13 in C1/W1". Tests that compare this text depend
    // on its exact wording and spacing.
    UIDRef createDocFromPlan(const dtpObjectDetail& plan, const dtpContextID& context,
                             const dtpWorkspaceID& workspace) override {
        pubViewLogicCmdState().created.push_back(utf8(u"plan " + plan.objectRef.objectID + u" in " + context.id + u"/" +
                                                      workspace.id));
        // Called after the record is added, so a callback can already find its own call as the
        // last entry, and a creation that answers an empty UIDRef is still recorded.
        return pubViewLogicCmdState().document();
    }
    // Records under a different prefix, so the text shows which of the two creations was called:
    // plan PP-40 with version V-MKT-DE gives "variant plan PP-40 for V-MKT-DE". Of the variant,
    // just the version's identifier enters the record.
    UIDRef createDocFromVariantPlan(const dtpObjectDetail& plan, const dtpVariantInfo& variant) override {
        pubViewLogicCmdState().created.push_back(utf8(u"variant plan " + plan.objectRef.objectID + u" for " +
                                                      variant.versionObjectID));
        return pubViewLogicCmdState().document();
    }

    // From here on nothing is recorded and arguments are ignored. The empty braces
    // value-initialise each return type: false, zero, an empty string or list, or a default
    // object. The session thus stays unconnected whatever authenticate is given, and code under
    // test that first asks for a connection takes its unconnected path.
    bool isConnected() override { return {}; }
    bool authenticate(const std::u16string& server, const std::string& accessToken) override { return {}; }
    bool authenticate(const std::u16string& server, const std::u16string& user, const std::string& password, const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser, const std::string& proxyPassword) override { return {}; }
    bool updateAccessToken(const std::string& accessToken) override { return {}; }
    void reload() override {}
    std::vector<dtpWorkspaceDetail> getWorkspaceDetail() override { return {}; }
    std::vector<dtpContextDetail> getContextDetail() override { return {}; }
    std::u16string getContextName(const dtpContextID& context) override { return {}; }
    std::u16string getWorkspaceName(const dtpWorkspaceID& workspace) override { return {}; }
    std::vector<dtpObjectTypeDetail> getObjectTypeDetail(const std::vector<std::u16string>& userTypeIDs, bool standardIcons) override { return {}; }
    dtpUserTypeDetail getUserTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpUserTypeDetail::ID& userTypeID) override { return {}; }
    std::vector<dtpAttributeDetail> getAssetReferenceList(const dtpContextID& context) override { return {}; }
    std::vector<dtpAttributeDetail> getProductReferenceList(const dtpContextID& context) override { return {}; }
    std::vector<dtpAttributeDetail> getClassificationReferenceList(const dtpContextID& context) override { return {}; }
    std::vector<dtpAttributeDetail> getEntityReferenceList(const dtpContextID& context) override { return {}; }
    std::vector<dtpAttributeDetail> getRefAttributes(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpDB_ID& referenceTypeID) override { return {}; }
    std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests) override { return {}; }
    dtpFetchResult<std::vector<dtpObjectDetail>> search(const dtpSearchParameters& parameters) override { return {}; }
    dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> getPathsToObject( const dtpObjectDetailRequest& request) override { return {}; }
    dtpAttributeGroupDetail getAttributeGroupDetail(const dtpDB_ID& groupID, const dtpContextID& context, const dtpWorkspaceID& workspace, bool recurse) override { return {}; }
    dtpAttributeGroupDetail getPathForTemplate(const std::u16string& searchID, bool isGroup, const dtpContextID& context, const dtpWorkspaceID& workspace) override { return {}; }
    dtpFetchResult<std::vector<dtpTypeAheadResult>> typeAheadSearch(const dtpTypeAheadParams& parameters) override { return {}; }
    void cacheAttributeNames(const dtpContextID& context, const dtpWorkspaceID& workspace, const std::set<dtpAttribID>& attributes) override {}
    std::u16string getAttributeName(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpAttribID& attribute) override { return {}; }
    std::vector<dtpTransformation> getTransformations(const dtpContextID& context, const dtpWorkspaceID& workspace, const std::u16string& typeID, bool typeIsAttribute) override { return {}; }
    dtpFetchResult<std::vector<dtpTaskInfo>> getTaskList(const std::u16string& versionID) override { return {}; }
    dtpTaskInfo lockTask(const dtpTaskInfo::ID& taskID) override { return {}; }
    dtpTaskInfo releaseTask(const dtpTaskInfo::ID& taskID, bool cancel, const std::vector<dtpTaskInfo::Variable>& variables, const std::u16string& note) override { return {}; }
    dtpVersionDetail getVersionDetail(const std::u16string& versionID) override { return {}; }
    // The request is passed by reference but left as the caller filled it; the false result is the
    // sole answer.
    bool createTag(const UIDRef& pageItem, uint32_t start, uint32_t end, int32_t tagKind, dtpPlaceData& request) override { return {}; }
    bool openInDesktopClient(const dtpVORNPageItemDataHolder& record) override { return {}; }
    dtpVORNPageItemDataHolder getVORNPageItemData(const UIDRef& pageItem, uint32_t start, uint32_t end) override { return {}; }
    std::vector<dtpTableTypeDetail> getTableTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace, const std::u16string& parentID) override { return {}; }
    void clearDocumentCache() override {}
    int32_t getObjectTypeKind(const std::u16string& typeName) override { return {}; }
    std::u16string getPrefetchedObjectUserType(const dtpVORNObjectRef& object) override { return {}; }
    dtpObjectWriteDetail writeObject(const dtpObjectWriteDetail& request) override { return {}; }
    dtpWorkspaceID getMainWorkspaceID() override { return {}; }
    void adornPageItems(UIDList items, bool add) override {}
    uint32_t clearTemplateFrameSettings(const UIDRef& pageItem) override { return {}; }
    // This and the other methods below that return a UIDRef do not go through the state's
    // callback, so a document set up for the creations is not handed out here.
    UIDRef openDBDocumentForDetail(const dtpObjectDetail& detail) override { return {}; }
    UIDRef openDBDocument(const dtpVORNObjectRef& document, const dtpContextID& context) override { return {}; }
    dtpFrameUpdateDataMap getUpdateDataForRange(const UIDRef& pageItem, uint32_t start, uint32_t end) override { return {}; }
    void autoPlaceBelow(const dtpVORNObjectRef& object, const dtpVersionDetail& version) override {}
    std::string getBuildString() override { return {}; }
    std::u16string getAssetPath() override { return {}; }
    void runRecordedMessages(const std::string& folder) override {}
    std::u16string getConfigValue(const std::u16string& name) override { return {}; }
    dtpFetchResult<std::vector<std::u16string>> getNodeFilters() override { return {}; }
    bool canTagTextRange(const UIDRef& pageItem, int32_t from, int32_t to) override { return {}; }
    // Adds nothing to savedParts, so whatever the caller's list held before the call is still in
    // it.
    std::u16string autopage(const std::u16string& request, const UIDRef& document, int32_t pageIndex, std::vector<std::string>& savedParts) override { return {}; }
    UIDRef makeAutopageDocument(const std::u16string& versionID, const std::u16string& sectionID, int32_t firstPage, int32_t pages) override { return {}; }
    std::u16string getLoginFailure() override { return {}; }
    dtpLog::Tally getLogTally() override { return {}; }
    bool setServerFaultsToLogOnly(bool logOnly) override { return {}; }
    void openServerRun(bool) override {}

private:
    // Identifiers are UTF-16, while the records are plain strings that a test can compare with
    // ordinary literals. Each record is put together in UTF-16 and converted once as a whole, so
    // identifiers outside ASCII are kept as UTF-8.
    static std::string utf8(const std::u16string& text) { return dtpVORNStringUtils::toUTF8(text); }
};
