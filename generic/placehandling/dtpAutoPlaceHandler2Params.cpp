// The "autopage2" request: parsing, the connection set-up it may carry, and the values it
// answers to event scripts.

#include "dtpAutoPlaceHandler2.h"

#include "dtpBase64.h"
#include "dtpDBInterface.h"
#include "dtpLimits.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include <charconv>
#include <cmath>

namespace {

// The request's vocabulary.
const char16_t* const kRoot = u"autopage2";
const char16_t* const kSetup = u"setup";
const char16_t* const kUnmount = u"unmount";
const char16_t* const kMount = u"mount";
const char16_t* const kVersionList = u"VersionList";

// Parse states: before a "setup", after it, after the first "mount".
enum ParseState { kStart = 0, kAfterSetup = 1, kAfterMount = 2 };

// The encoded form when given, else the plain form encoded.
std::string password(const dtpXMLElement& setup, const char16_t* encodedName, const char16_t* plainName) {
    // The encoded attribute wins when both are given, and it is passed on as it stands. The plain
    // one is read only when the encoded one is empty or absent.
    const std::u16string& encoded = setup.getAttribute(encodedName);
    if (!encoded.empty()) return dtpVORNStringUtils::toUTF8(encoded);
    return base64Encode(dtpVORNStringUtils::toUTF8(setup.getAttribute(plainName)));
}

// Keeps an absent attribute apart from one that is present, so that each caller can choose its own
// default: 1 for firstPage, 0 or -1 for mountNth. A present attribute is used whatever its value.
int32_t intOr(const dtpXMLElement& element, const char16_t* name, int32_t absent) {
    return element.hasAttribute(name) ? element.getIntAttribute(name) : absent;
}

// False, logged naming the section and the attribute, when a mount's number is no position on a
// page (not finite or beyond the limit, in points) or its page number is no page number.
bool usableMount(const dtpXMLElement& mount) {
    // Millimetres to points, at 25.4 mm and 72 points to the inch: a limit of 254 mm would give
    // 720 points.
    constexpr double kMaxPositionPt = dtpLimits::kMaxPlanPositionMm / 25.4 * 72;
    // Holds the name of the last attribute found unusable. One refusal is enough to reject the
    // mount, and the log names this one even when several are bad.
    std::u16string refused;
    for (const char16_t* name : {u"mountX", u"mountY", u"startNodeXCoord", u"startNodeYCoord", u"startNodeGap"}) {
        if (!mount.hasAttribute(name)) continue;
        // The whole text a number ("nan" and "inf" read as such, then refused as not finite).
        const std::string text = dtpVORNStringUtils::toUTF8(mount.getAttribute(name));
        if (text.empty()) continue;  // as if absent
        double value = 0;
        // from_chars ignores the locale and accepts neither leading blanks nor a plus sign. It
        // stops at the first character it can't use, so "12.5pt" ends at the "p" and is refused by
        // the comparison of end with the end of the text.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The finite test is needed beside the limit: a NaN compares false with any limit and
        // would otherwise pass.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
            std::fabs(value) > kMaxPositionPt)
            refused = name;
    }
    int32_t page = 0;
    // An empty or absent page number is let through. A given one must consist of digits alone and
    // lie from 1 to the limit, so "0", "-3" and "+5" are all refused.
    if (!mount.getAttribute(u"pageNumber").empty() &&
        (!dtpVORNStringUtils::readNumber(mount.getAttribute(u"pageNumber"), page) || page < 1 ||
         page > dtpLimits::kMaxPageNumber ||
         mount.getAttribute(u"pageNumber").find_first_not_of(u"0123456789") != std::u16string::npos))
        refused = u"pageNumber";
    if (refused.empty()) return true;
    DTP_LOG_CATEGORY(dtpLog::kError, "dtpAutopage", "mount of section %ls refused: %ls=\"%ls\" is no %s\n",
                     mount.getAttribute(u"sectionID").c_str(), refused.c_str(), mount.getAttribute(refused).c_str(),
                     refused == u"pageNumber" ? "page number" : "position on a page");
    return false;
}

}  // namespace

// Reads the root's attributes, then its children in document order, which matters because the
// parse state decides which children still count. A text with another root leaves the members as
// they were declared.
dtpAutoPlaceHandler2::Params::Params(const std::u16string& xml) {
    // The log masks every password attribute of the text, also the proxy's.
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "params XML value %ls\n", xml.c_str());
    dtpXMLElement root;
    root.fromString(xml);
    if (root.name != kRoot) return;

    processInternalID = root.getAttribute(u"processInternalID");
    actualDocID = root.getAttribute(u"actualDocID");
    V = root.getAttribute(u"V");
    // Raised to at least 1: an absent attribute gives 1, and so does "0" or "-4".
    firstPage = std::max(1, intOr(root, u"firstPage", 1));
    flowFromPageTop = root.getBoolAttribute(u"flowFromPageTop");
    actionType = root.getAttribute(u"actionType");
    actionStage = root.getAttribute(u"actionStage");
    beforePageInternalID = root.getAttribute(u"beforePageInternalID");
    reflowBoundaryPage = root.getIntAttribute(u"reflowBoundaryPage");

    ParseState state = kStart;
    for (const dtpXMLElement& child : root.children) {
        if (child.name == kVersionList) {
            const std::u16string& versionID = child.getAttribute(u"versionID");
            if (!versionID.empty()) versionIDs.push_back(versionID);
        } else if (child.name == kSetup) {
            // A second setup, or one that follows a mount, is skipped, so a request logs in at
            // most once.
            if (state != kStart) continue;
            state = kAfterSetup;
            if (!setUpConnection(child)) {
                // Nothing of the request runs without its connection.
                setupFailed = true;
                DTP_LOG_CATEGORY(dtpLog::kError, "dtpAutopage", "Autopage setup log-in to %ls failed\n",
                                 child.getAttribute(u"dbIP").c_str());
                // No mount has been read by now, since a mount would have moved the state past
                // kStart. The children after the failed setup stay unread.
                return;
            }
        } else if (child.name == kUnmount) {
            // Several unmounts may follow one another, as they leave the state alone, and a
            // VersionList between them does no harm. One before the setup or after a mount is
            // dropped.
            if (state != kAfterSetup) {
                DTP_LOG_CATEGORY(dtpLog::kWarning, "dtpAutopage", "unmount ignored: not directly after setup\n");
                continue;
            }
            const dtpVORNObjectRef object(child.getAttribute(u"object"), child.getAttribute(u"objectType"));
            if (!child.getAttribute(u"object").empty() && !child.getAttribute(u"objectType").empty())
                unmounts[child.getAttribute(u"sectionID")].insert(object);
        } else if (child.name == kMount) {
            if (usableMount(child)) mounts.push_back(readMount(child));
            // The state moves on even when the mount was refused, so an unmount behind a refused
            // mount is ignored too.
            state = kAfterMount;
        }
    }
}

// Both passwords go through password(), so authenticate() gets the encoded form whichever
// attribute the request uses.
bool dtpAutoPlaceHandler2::Params::setUpConnection(const dtpXMLElement& setup) {
    return dtpDBInterface::getInstance().authenticate(
        setup.getAttribute(u"dbIP"), setup.getAttribute(u"user"), password(setup, u"encPass", u"pass"),
        setup.getAttribute(u"prIP"), setup.getIntAttribute(u"prPN"), setup.getAttribute(u"prUS"),
        password(setup, u"encPrPW", u"prPW"));
}

// Yields one of two modes: 1 places a single object at a position on a page, 0 runs through a
// section's items. The fields of the other mode keep their declared values.
dtpAutoPlaceHandler2::MountEntry dtpAutoPlaceHandler2::Params::readMount(const dtpXMLElement& mount) {
    MountEntry entry;
    entry.sectionID = mount.getAttribute(u"sectionID");
    // Presence alone selects mode 1, even when the attribute is empty.
    if (mount.hasAttribute(u"mountObject")) {
        entry.mountMode = 1;
        entry.mountNth = intOr(mount, u"mountNth", 0);
        entry.untilNth = -1;
        entry.object = dtpVORNObjectRef(mount.getAttribute(u"mountObject"), mount.getAttribute(u"mountObjectType"));
        entry.pageNumber = mount.getIntAttribute(u"pageNumber");
        // Offsets from the page's margins, not from its corner: positionAtMountEntry() adds the
        // margins for this mode.
        entry.mountX = mount.getDoubleAttribute(u"mountX");
        entry.mountY = mount.getDoubleAttribute(u"mountY");
        return entry;
    }
    entry.mountMode = 0;
    // -1 means "from the section's first item" here and "to its last" for untilNth. A given
    // untilNth is exclusive: 2 and 5 place the items 2, 3 and 4.
    entry.mountNth = intOr(mount, u"mountNth", -1);
    entry.untilNth = intOr(mount, u"untilNth", -1);
    entry.balancingAlreadyOn = mount.getBoolAttribute(u"balancingAlreadyOn");
    entry.startNodeXCoord = mount.getDoubleAttribute(u"startNodeXCoord");
    entry.startNodeYCoord = mount.getDoubleAttribute(u"startNodeYCoord");
    entry.startNodeNewPage = mount.getBoolAttribute(u"startNodeNewPage");
    entry.startNodeGap = mount.getDoubleAttribute(u"startNodeGap");
    entry.balanceAfterPlace = mount.getBoolAttribute(u"balanceAfterPlace");
    entry.specifyPlacePosition = mount.getBoolAttribute(u"specifyPlacePosition");
    entry.sectionTreeEnd = mount.getBoolAttribute(u"sectionTreeEnd");
    return entry;
}

// The flag tells a known name with an empty value from an unknown name.
std::pair<bool, std::u16string> dtpAutoPlaceHandler2::Params::getValue(const std::u16string& name) {
    if (name == u"actionType") return {true, actionType};
    if (name == u"actionStage") return {true, actionStage};
    return {false, std::u16string()};
}
