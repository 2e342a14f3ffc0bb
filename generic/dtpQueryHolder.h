#pragma once
// Collects what a walk over page items will need from the server, so that it is fetched in one
// batched prefetch: one request per object (context, workspace, version, plan), each with a tree
// of selectors. While the walk descends into a page item, a reference or a repeat area, a stack
// of the selectors in effect tells a reference where its attribute belongs in the tree.

#include "dtpAttribID.h"
#include "dtpContextID.h"
#include "dtpObjectDetailRequest.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class dtpObjectDetailSelector;
class dtpPlaceData;
class dtpVORNPageItemDataHolder;

class dtpQueryHolder {
public:
    dtpQueryHolder() = default;
    // Defaults from the request's version detail and current place item.
    explicit dtpQueryHolder(const dtpPlaceData& request);
    dtpQueryHolder(const dtpQueryHolder&) = delete;
    dtpQueryHolder& operator=(const dtpQueryHolder&) = delete;

    // Makes the request of an object the active root; empty values take the defaults (the plan
    // has none). The same root keeps the selector stack; another one resets it.
    void setRootQuery(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                      const std::u16string& version, const std::u16string& plan);
    void setRoot(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                 const std::u16string& version, const std::u16string& plan);
    // False only when neither the object nor the default names one and no request exists.
    bool hasObject(const dtpVORNObjectRef& object) const;

    void addAttrib(const dtpAttribID& attribute, const dtpContextID& context, const dtpWorkspaceID& workspace,
                   const dtpVORNObjectRef& object, const std::u16string& version, const std::u16string& plan);
    void addTable(const dtpAttribID& attribute, const dtpContextID& context, const dtpWorkspaceID& workspace,
                  const dtpVORNObjectRef& object, const std::u16string& version, const std::u16string& plan);
    // The first set asked for a group stays.
    void addAttribGroup(const dtpAttribID& groupAttribute, const dtpContextID& context,
                        const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                        const std::u16string& version, const std::u16string& plan,
                        const std::set<dtpAttribID>& attributes);

    // What one page item needs; plan is the PL of its place record. Balanced by leave.
    void addPageItem(const dtpVORNPageItemDataHolder& record, const std::u16string& plan);
    void leave(const dtpVORNPageItemDataHolder& record);
    // The children of the current object under a node filter; balanced by leaveRepeat.
    void enterRepeat(const std::u16string& nodeFilter);
    void leaveRepeat();

    // Copies of the requests in the order they were made.
    std::vector<dtpObjectDetailRequest> getRequests() const;

    // The selector in which an attribute of that object is asked for; null without a root.
    dtpObjectDetailSelector* selectorFor(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                         const dtpVORNObjectRef& object, const std::u16string& version,
                                         const dtpAttribID& attribute, const std::u16string& plan);

private:
    using RequestKey = std::tuple<std::u16string, std::u16string, std::u16string, std::u16string, std::u16string,
                                  std::u16string>;
    static RequestKey keyOf(const dtpObjectDetailRequest& request);
    // The request equal to the candidate, appended when there is none.
    dtpObjectDetailRequest& findOrAdd(const dtpObjectDetailRequest& candidate);
    // The selector for an add operation; null (reported when it should not be) when there is none.
    dtpObjectDetailSelector* selectorToAdd(const char* operation, const dtpAttribID& attribute,
                                           const dtpContextID& context, const dtpWorkspaceID& workspace,
                                           const dtpVORNObjectRef& object, const std::u16string& version,
                                           const std::u16string& plan);
    static dtpObjectDetailSelector& selectorForSource(dtpObjectDetailSelector& selector,
                                                      const dtpAttribID::SourceRefID& source);

    std::vector<std::unique_ptr<dtpObjectDetailRequest>> requests;
    std::map<RequestKey, dtpObjectDetailRequest*> requestIndex;
    dtpObjectDetailRequest* activeRoot = nullptr;
    std::vector<dtpObjectDetailSelector*> selectorStack;
    dtpContextID defaultContext;
    dtpWorkspaceID defaultWorkspace;
    dtpVORNObjectRef defaultObject;
    std::u16string defaultVersion;
    std::u16string defaultPlan;
};
