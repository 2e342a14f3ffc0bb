// The records of the server's mount settings: what a placement asks and what the server answers.
#include "dtpMount.h"

#include "dtpVORNStringUtils.h"

using SU = dtpVORNStringUtils;

namespace {
// Compares mount answers and renders requests and answers as text. The two number overloads let
// the texts mix whole numbers and doubles, the argument's type choosing between them. Response
// relies on Info for both tasks: its comparison goes through the infos in order, and its text puts
// each info's own text on a line below the summary.
std::u16string number(int32_t value) { return SU::toString(value, false); }
std::u16string number(double value) { return SU::doubleToString(value); }
}  // namespace

// The version and previousRequestErrorMessages are left out, so two requests that differ in
// nothing else give the same text.
std::u16string dtpMount::Request::toString() const {
    return u"Req: O=" + objectID + u" OT=" + objectTypeID + u" P=" + number(pageNumber) + u" Pn=" + number(nthOnPage) +
           u" C=" + number(column) + u" Cn=" + number(nthInColumn) + u" S=" + sectionID + u" Sn=" +
           number(nthInSection) + u" pID=" + processInternalID;
}

// Of the mount object, the attribute, asset reference, name and relative path count. Its content,
// size and edit date do not, so an asset edited under the same reference still compares equal.
bool dtpMount::Info::operator==(const Info& other) const {
    return object == other.object && mountObject.attribID.compare(other.mountObject.attribID) == 0 &&
           mountObject.assetRef == other.mountObject.assetRef && mountObject.name == other.mountObject.name &&
           mountObject.relativePath == other.mountObject.relativePath &&
           scriptEventHandlers == other.scriptEventHandlers && mountPosition == other.mountPosition &&
           mountGap == other.mountGap && gapCalculationMethod == other.gapCalculationMethod &&
           overrideGap == other.overrideGap && columnHandlingModel == other.columnHandlingModel &&
           balanceGap == other.balanceGap && minFirstSplitSize == other.minFirstSplitSize &&
           minLastSplitSize == other.minLastSplitSize;
}

std::u16string dtpMount::Info::toString() const {
    // Tested first, because the remaining settings have no effect on an object that is not
    // mounted; none of them appears in the text.
    if (mountOption == kNoMount) return u"NO MOUNT";
    std::u16string text = u"O=";
    // One missing identifier is enough for 'request': an object "4711" without a type is shown as
    // O='request', not as "4711/".
    text += object.objectID.empty() || object.objectTypeID.empty() ? u"'request'"
                                                                   : object.objectID + u"/" + object.objectTypeID;
    text += u" Mo=" + mountObject.name + u" Mt=" + number(mountOption) + u" Pos=" + number(mountPosition) + u" Gap=" +
            number(mountGap) + u" Cal=" + number(gapCalculationMethod) + u" Ovr=" + number(overrideGap) + u" Chm=" +
            number(columnHandlingModel) + u" Bgp=" + number(balanceGap) + u" split=" + number(minFirstSplitSize) +
            u"/" + number(minLastSplitSize) + u" script:";
    // The separator goes before each handler but the first, so "a" and "b" give "a, b", and an
    // empty list leaves the text ending in "script:".
    for (size_t i = 0; i < scriptEventHandlers.size(); ++i)
        text += (i ? u", " : u"") + scriptEventHandlers[i];
    return text;
}

bool dtpMount::Response::operator==(const Response& other) const {
    return leftSpread == other.leftSpread && rightSpread == other.rightSpread &&
           continuationNotesSpread == other.continuationNotesSpread &&
           continuationNotesPosition == other.continuationNotesPosition && endSectionSide == other.endSectionSide &&
           justify == other.justify && infos == other.infos;
}

std::u16string dtpMount::Response::toString() const {
    std::u16string text = u"Resp: Status=" + status + u" Left Spread=" + number(leftSpread) + u" Right Spread=" +
                          number(rightSpread) + u" CN Spread=" + number(continuationNotesSpread) + u" CN Position=" +
                          number(continuationNotesPosition) + u" End Section Side=" + number(endSectionSide) +
                          u" Justify=" + number(justify) + u" Min Pages=" + number(minPages) + u" Doc Section ID=" +
                          documentSectionID + u" #=" + number(static_cast<int32_t>(infos.size())) + u"\n";
    // Uses the same order as the comparison, so two texts can be held against each other line by
    // line.
    for (const Info& info : infos) text += u"            " + info.toString() + u"\n";
    return text;
}
