#pragma once
// One step of the server's table-mount plug-in: what the table pagination reports of the part it
// mounted (lengths in millimetres) and the plug-in's answer: the next slice and what to do.

#include "dtpServiceResult.h"
#include "dtpTable.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpTableMount {
public:
    class Request {
    public:
        std::vector<double> colWidths;
        std::vector<double> rowHeights;
        double frameWidth = 0.0;
        double frameHeight = 0.0;
        double pageColumnHeight = 0.0;
        // The plug-in's state text of the previous step.
        std::u16string state;
        bool mountedOnLeftPage = false;
        bool nextMountIsLeftPage = false;
    };

    class Response : public dtpServiceResult {
    public:
        enum Reply : int32_t {
            kRestart = 0,
            kTryThis = 1,
            kTryInNewColumn = 2,
            kContinueWithThis = 3,
            kContinueInNewColumn = 4,
            kDone = 5,
            kError = 6
        };

        Response() = default;

        std::u16string fState;
        dtpTable fTable;
        int32_t fPaginationReply = kDone;
    };
};
