#pragma once
// Vertical justification of the mounted objects on a page: the frames of each mount of an object
// in a column form one range, and whole ranges move to the column top, to its bottom, or spread
// over its height with the server's gap after each. Reached as the document action "justifyPage"
// and, once installed, through the pagination's page-justification seam.
//
//     std::u16string reply = dtpJustifyPageHandler::perform(document,
//         u"<justifyPage firstPage=\"3\" endPage=\"5\" setting=\"1\"/>");  // pages 3 and 4

#include "dtpMount.h"
#include "dtpPagePlaceData.h"
#include "dtpVORNPlaceDataHolder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class dtpDocument;
class dtpDocumentHelper;
class dtpPageItem;

class dtpJustifyPageHandler {
public:
    enum Setting : int32_t { kAlignTop = 0, kAlignBottom = 1, kDistribute = 2 };
    static constexpr const char16_t* kProblemWithPage = u"Problem with page";

    static const char16_t* getActionName() { return u"justifyPage"; }
    // Justifies the pages from "firstPage" up to, not including, "endPage" by "setting": "OK", the
    // page results one after the other, or a failure text (also shown to the user).
    static std::u16string perform(dtpDocument& document, const std::u16string& request);
    // Empty when the page was handled (an unknown setting leaves it untouched), kProblemWithPage
    // when it has no column data.
    static std::u16string justifyPage(dtpDocument& document, int32_t pageIndex, int32_t setting);
    // Makes the pagination's vertical alignment rule justify through this handler.
    static void install();
    static void uninstall();

    // The frames of one mount of one object in one column, in the order the page walk met them.
    class MountObjectColumnFrames {
    public:
        explicit MountObjectColumnFrames(const dtpVORNPlaceDataHolder& place) : fPlace(place) {}

        // Same autopage mount object, section and number in section.
        bool isSameMount(const dtpVORNPlaceDataHolder& place) const;
        void addFrame(dtpPageItem* frame, bool continuationNote);
        // Takes the continuation notes that stand below a split out of the range.
        std::vector<dtpPageItem*> takeNotesBelowSplit();

        const dtpVORNPlaceDataHolder& getPlaceData() const { return fPlace; }
        const std::vector<dtpPageItem*>& getFrames() const { return fFrames; }
        bool hasContinuationNote() const { return fHasContinuationNote; }
        // Smallest top and largest bottom of the frames; (0, 0) without frames.
        std::pair<double, double> getVerticalExtent() const;
        // The top, measured on first demand and kept until a frame moves or leaves.
        double getTop() const;
        // Moves the range so that its top is y; its new bottom.
        double setTop(double y);
        // Moves the range so that its bottom is y; its new top.
        double setBottom(double y);

    private:
        // Moves every frame that may move by dy (nothing for 0); the new extent of all frames.
        std::pair<double, double> moveBy(double dy);

        dtpVORNPlaceDataHolder fPlace;
        std::vector<dtpPageItem*> fFrames;
        bool fHasContinuationNote = false;
        mutable bool fTopValid = false;
        mutable double fCachedTop = 0.0;
    };

    // The working context of one page: its columns and their ranges, sorted from top to bottom,
    // with the notes that stay put already taken out. Owns the page items it walked.
    class Justify {
    public:
        Justify(dtpDocument& document, int32_t pageIndex);
        ~Justify();
        Justify(const Justify&) = delete;
        Justify& operator=(const Justify&) = delete;

        // False when the page has no column data.
        bool alignTop();
        bool alignBottom();
        bool distribute();

        bool isValid() const { return fValid; }
        const dtpPagePlaceData& getPagePlaceData() const { return fPagePlaceData; }
        // The ranges of the column; an empty list for a column without ranges.
        const std::vector<MountObjectColumnFrames>& getRanges(uint64_t column) { return fRanges[column]; }
        // The distinct mount-settings requests sent so far.
        size_t getServerRequestCount() const { return fMountSettings.size(); }

        // The gap to keep after the range: the server's last rule's gap converted from
        // millimetres, else the application's multi-place gap (points).
        double getGap(const MountObjectColumnFrames& range, int32_t pagePosition, int32_t column,
                      int32_t columnPosition);

    private:
        void buildMountRanges();
        void prepareContinuationNotes();
        // The server's mount settings for the range at that position, asked once per distinct
        // request; an empty response when the server failed.
        const dtpMount::Response& getMountSettings(const MountObjectColumnFrames& range, int32_t pagePosition,
                                                   int32_t column, int32_t columnPosition);

        dtpDocumentHelper* fHelper = nullptr;
        int32_t fPageNumber = 0;
        dtpPagePlaceData fPagePlaceData;
        bool fValid = false;
        double fDefaultGap = 0.0;
        std::map<uint64_t, std::vector<MountObjectColumnFrames>> fRanges;
        std::vector<std::unique_ptr<dtpPageItem>> fOwnedItems;
        std::map<std::u16string, dtpMount::Response> fMountSettings;
    };
};
