#pragma once
// The records of the server's mount settings: what a placement engine asks (an object at a place
// in the page, column and section) and what the server answers (template spreads, continuation
// notes, end-of-section side, justification, minimum pages and, per object to mount, how).

#include "dtpAssetDetail.h"
#include "dtpServiceResult.h"
#include "dtpVORNObjectRef.h"
#include "dtpVersionDetail.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpMount {
public:
    class Request {
    public:
        // "Req: O=<object> OT=<type> P=<page> Pn=<nth on page> C=<column> Cn=<nth in column>
        // S=<section> Sn=<nth in section> pID=<process internal identifier>".
        std::u16string toString() const;

        std::u16string objectID;
        std::u16string objectTypeID;
        // Only its version identifier is sent.
        dtpVersionDetail version;
        int32_t pageNumber = 0;
        int32_t nthOnPage = 0;
        int32_t column = 0;
        int32_t nthInColumn = 0;
        std::u16string sectionID;
        int32_t nthInSection = 0;
        std::u16string processInternalID;
        // The automatic pagination's recorded messages, between "<autopage2>" and "</autopage2>".
        std::u16string previousRequestErrorMessages;
    };

    // One object to mount, as the server describes it.
    class Info {
    public:
        enum : int32_t { kNoMount = 3 };

        virtual ~Info() = default;
        Info() = default;
        Info(const Info&) = default;
        Info& operator=(const Info&) = default;

        // The mount option is not compared; doubles exactly.
        bool operator==(const Info& other) const;
        // "NO MOUNT", or "O=<object>/<type>" (or "O='request'") and the settings.
        std::u16string toString() const;

        dtpVORNObjectRef object;
        dtpAssetDetail mountObject;
        std::vector<std::u16string> scriptEventHandlers;
        // 1 or 2 as the server sends it, 3 when the object is not to be mounted.
        int32_t mountOption = 0;
        // 1 to 7, else 0.
        int32_t mountPosition = 0;
        double mountGap = 0.0;
        // 1 or 2, else 0.
        int32_t gapCalculationMethod = 0;
        double overrideGap = 0.0;
        // 1 to 3.
        int32_t columnHandlingModel = 1;
        double balanceGap = 0.0;
        double minFirstSplitSize = 0.0;
        double minLastSplitSize = 0.0;
    };

    class Response : public dtpServiceResult {
    public:
        Response() = default;

        // Status, minimum pages and document section are not compared.
        bool operator==(const Response& other) const;
        // "Resp: Status=... #=<infos>" and a line end, then one indented line per info.
        std::u16string toString() const override;

        int32_t leftSpread = 0;
        int32_t rightSpread = 0;
        int32_t continuationNotesSpread = 0;
        // 1 or 0.
        int32_t continuationNotesPosition = 0;
        // 0 none, 1 or 2.
        int32_t endSectionSide = 0;
        // 0, 1 or 2.
        int32_t justify = 0;
        std::vector<Info> infos;
        int32_t minPages = 2;
        std::u16string documentSectionID;
    };
};
