#pragma once
// Automatic placement of a publication's sections below an object: one "autopage2" request per
// version, its mount entries the sections depth first, run until every entry is mounted or a run
// makes no progress.
//
//     inVORNAutoPlaceBelow placer(inVORNAutoPlaceBelow::runDocumentPagination);
//     placer.autoPlaceBelow(1, publication, version);

#include "dtpAutoPlaceHandler2.h"
#include "dtpObjectDetail.h"
#include "dtpVORNObjectRef.h"
#include "dtpVersionDetail.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class inVORNAutoPlaceBelow {
public:
    using Request = dtpAutoPlaceHandler2::Params;
    // One run of the automatic pagination over the request, which it leaves as the run left it.
    using Run = std::function<void(Request& request)>;
    // Publications nested in publications and sections in sections are followed this deep.
    static constexpr int32_t kMaxNestingDepth = 32;

    explicit inVORNAutoPlaceBelow(Run run) : fRun(std::move(run)) {}

    // A publication's sections (per version child, or each child on its own), or the one section.
    void autoPlaceBelow(int32_t firstPage, const dtpVORNObjectRef& object, const dtpVersionDetail& version);
    // Runs the request made of the sections until no entry is left to mount or a run advanced none.
    void performAutopage(int32_t firstPage, const dtpVersionDetail& version,
                         const std::vector<dtpObjectDetail>& sections);
    // Appends the section and, after it, its sub-sections depth first.
    void addToAutopage(Request& request, const dtpObjectDetail& section, const dtpVersionDetail& version);

    // The empty request for the version, its identifier set as an attribute (never pasted into text).
    static Request makeRequest(const dtpVersionDetail& version, int32_t firstPage);
    // One document run of the automatic pagination handler over a copy of the request; the
    // request then holds what the run left in the handler's.
    static void runDocumentPagination(Request& request);

private:
    void placeBelow(int32_t firstPage, const dtpVORNObjectRef& object, const dtpVersionDetail& version,
                    int32_t depth);
    void addSection(Request& request, const dtpObjectDetail& section, const dtpVersionDetail& version, int32_t depth);

    Run fRun;
    // The autopage items of every section of the request being run, for naming a stalled item.
    std::map<std::u16string, std::vector<dtpVORNObjectRef>> fSectionItems;
};
