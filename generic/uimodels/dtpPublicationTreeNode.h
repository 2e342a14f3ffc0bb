#pragma once
// One node of the publication tree: the server object it stands for, its child count and whether
// its children were fetched, and its own detail and page detail, each fetched on first request.

#include "dtpObjectDetail.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <string>

class dtpPublicationTreeNode {
public:
    // The user type (and the planned-page reference's type) of a planned page.
    static constexpr char16_t kPlannedPageType[] = u"Planned Page";

    dtpPublicationTreeNode() = default;
    // A planned page made from its own detail keeps that detail as loaded.
    dtpPublicationTreeNode(const dtpVORNObjectRef& object, const std::u16string& nodeName,
                           const std::u16string& nodeUserType, bool isPlannedPage, const dtpObjectDetail& fromDetail,
                           int32_t children);

    // The object's detail, fetched from the server's main workspace on first request; a default
    // detail while it cannot be fetched (a later request tries again).
    const dtpObjectDetail& getDetail();
    // The detail of the page the plan names as its actual page, with all its assets; fetched on
    // first request as getDetail is.
    const dtpObjectDetail& getPageDetail();

    bool plannedPage = false;
    dtpVORNObjectRef objectRef;
    std::u16string name;
    std::u16string userType;
    int32_t childCount = 0;
    bool childrenFetched = false;
    bool detailLoaded = false;
    bool pageDetailLoaded = false;
    dtpObjectDetail detail;
    dtpObjectDetail pageDetail;
};
