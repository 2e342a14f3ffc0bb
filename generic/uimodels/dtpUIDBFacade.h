#pragma once
// The user interface's session front: the session's current version, context and workspace, which
// it fills into every query it sends through dtpUIDBInterface; the display names of the version;
// the icons of the server's user types (the built-in images first, then those the server sends);
// the two log-ins; and the change subjects DbConnectionChange and DbContextWorkspaceChange.
// Host-independent: what it needs of the host (built-in images, settings, the front document's
// record, the context-and-version dialog) comes through the installed Host.
//
// @code
//   dtpUIDBFacade& session = getUIDBFacade();
//   if (session.authenticate(server, user, base64Password, u"", 0, u"", "")) {
//       dtpObjectDetail detail = session.getObjectDetail(session.makeObjectRequest(object));
//       const dtpUIDBFacade::UIData* icon = session.getUIData(detail.userTypeID, decoder);
//   }
// @endcode

#include "dtpUIDBInterface.h"
#include "dtpVersionDetail.h"

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

class dtpPlaceData;
class dtpVORNAppDataHolder;
class dtpVORNDocDataHolder;

class dtpUIDBFacade {
public:
    // An icon as its users keep it (the decoder's record); made from an image file's bytes.
    class UIData {
    public:
        virtual ~UIData() = default;
    };
    class UIDataFactory {
    public:
        virtual ~UIDataFactory() = default;
        virtual std::unique_ptr<UIData> make(const std::vector<uint8_t>& imageFile) = 0;
    };
    struct NamedImage {
        std::u16string name;
        std::vector<uint8_t> bytes;
    };
    // What the front needs of the host; the plug-in installs its own, tests a fake.
    class Host {
    public:
        virtual ~Host() = default;
        // The plug-in's built-in images, in the order they take in the icon cache.
        virtual const std::vector<NamedImage>& builtInImages() = 0;
        // The application settings as both plug-ins share them.
        virtual dtpVORNAppDataHolder appData() = 0;
        // The front document's record; false (record untouched) without one.
        virtual bool frontDocData(dtpVORNDocDataHolder& record) = 0;
        // Lets the user choose the session's context and version.
        virtual void chooseContextAndVersion() = 0;
    };
    // Null uninstalls; the host must outlive its installation.
    static void installHost(Host* host);
    // The installed host's settings (the defaults without a host) and front document's record
    // (false, record untouched, without a host or a front document).
    static dtpVORNAppDataHolder hostAppData();
    static bool hostFrontDocData(dtpVORNDocDataHolder& record);

    // The fixed user types of the attribute tree's normal attributes and of the term-list root.
    static dtpUserTypeDetail::ID makeNormalAttributeTypeID();
    static dtpUserTypeDetail::ID makeTermListRootTypeID();

    dtpUIDBFacade() = default;
    dtpUIDBFacade(const dtpUIDBFacade&) = delete;
    dtpUIDBFacade& operator=(const dtpUIDBFacade&) = delete;
    ~dtpUIDBFacade();

    // ---- session and log-in
    // Passwords are the Base64 text of their UTF-8 bytes. A refused log-in changes nothing; an
    // accepted one empties the icons and loads the session's version and context from the settings.
    bool authenticate(const std::u16string& server, const std::u16string& user, const std::string& password,
                      const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser,
                      const std::string& proxyPassword);
    bool authenticate(const std::u16string& server, const std::string& accessToken);
    void reload();
    // Forgets every cached icon (indexes and UIData pointers become invalid).
    void clearCache();
    const dtpVersionDetail& getCurrentVersion() const { return currentVersion; }
    const std::u16string& getVersionName() const { return versionName; }
    const std::u16string& getParentName() const { return parentName; }
    bool contextFollowsVersion() const { return contextFollows; }
    // The session context, or the current version's when it is empty.
    dtpContextID getContextID() const;
    // Makes the version current (and the context the session's); tells DbContextWorkspaceChange when
    // changed and not quiet. With remember, the context follows the version when it is empty.
    void setVersion(const std::u16string& versionID, const dtpContextID& context, bool changed, bool quiet,
                    bool remember);
    void loadSessionDefaults();
    // The current version, or the front document's versions when it has any.
    void initPlaceData(dtpPlaceData& request);

    // ---- queries with the session's context and workspace
    dtpObjectDetailRequest makeObjectRequest(const dtpVORNObjectRef& object) const;
    dtpObjectDetailRequest makeMainWorkspaceObjectRequest(const dtpVORNObjectRef& object) const;
    // An empty detail when the server returns none.
    dtpObjectDetail getObjectDetail(const dtpObjectDetailRequest& request) const;
    std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests) const;
    void cacheAttributeNames(const std::set<dtpAttribID>& attributes) const;
    std::u16string getAttributeName(const dtpAttribID& attribute) const;
    dtpAttributeGroupDetail getAttributeGroupDetail(const dtpDB_ID& groupID, bool recurse) const;
    dtpAttributeGroupDetail getPathForTemplate(const std::u16string& searchID, bool isGroup) const;
    std::vector<dtpAttributeDetail> getRefAttributes(const dtpDB_ID& referenceTypeID) const;
    std::vector<dtpTableTypeDetail> getTableTypeDetail(const std::u16string& parentID) const;
    std::vector<dtpTransformation> getTransformations(const std::u16string& typeID, bool typeIsAttribute) const;
    dtpUserTypeDetail getUserTypeDetail(const dtpUserTypeDetail::ID& userType) const;
    dtpFetchResult<std::vector<dtpObjectDetail>> search(dtpSearchParameters parameters, bool mainWorkspace) const;
    dtpFetchResult<std::vector<dtpTypeAheadResult>> typeAheadSearch(const dtpTypeAheadParams& parameters) const;

    // ---- icons
    // The icon of the user type (or of a built-in image's name), owned here (its user decodes it in
    // place); null when neither the built-in images nor the server have one. Loads the built-in
    // images on first use. A user type the server did not answer is remembered as missing until
    // the next clearCache, so that drawing rows makes no server call per row while it fails.
    UIData* getUIData(const std::u16string& userTypeID, UIDataFactory& factory);
    // The names and user types the cache knows, in code-unit order.
    std::vector<std::u16string> cachedIconNames() const;

private:
    bool finishLogIn(bool accepted);
    UIData* cached(const std::u16string& key) const;

    std::vector<std::unique_ptr<UIData>> uiData;
    std::map<std::u16string, size_t> iconIndex;
    std::set<std::u16string> missingIcons;
    dtpVersionDetail currentVersion;
    std::u16string versionName;
    std::u16string parentName;
    bool contextFollows = false;
    dtpContextID sessionContext;
};

// The process-wide session front, created on first use.
dtpUIDBFacade& getUIDBFacade();
