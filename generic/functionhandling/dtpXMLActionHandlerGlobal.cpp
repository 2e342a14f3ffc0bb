// The small global XML actions: log-in from a script, the timing report and emptying the package
// folder.

#include "dtpXMLActionHandler.h"

#include "dtpDBInterface.h"
#include "dtpPerformance.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpXMLElement.h"

std::u16string dtpXMLActionHandler::xmlAction_connectToDatabase(const dtpXMLElement& request) {
    const int32_t proxyPort = request.getIntAttribute(u"prPN");
    // The encrypted passwords go on as they are: the connection decodes them, and they are never logged.
    const bool connected = dtpDBInterface::getInstance().authenticate(
        request.getAttribute(u"dbIP"), request.getAttribute(u"user"),
        dtpVORNStringUtils::toUTF8(request.getAttribute(u"encPass")), request.getAttribute(u"prIP"), proxyPort,
        request.getAttribute(u"prUS"), dtpVORNStringUtils::toUTF8(request.getAttribute(u"encPrPW")));
    return connected ? u"OK" : u"";
}

std::u16string dtpXMLActionHandler::xmlAction_performance(const dtpXMLElement& request) {
    if (request.hasAttribute(u"recordLimit")) dtpPerformance::setMaxRecords(request.getUInt64Attribute(u"recordLimit"));
    constexpr double kMilliseconds = 1.0;
    constexpr double kSeconds = 1000.0;
    const bool inSeconds = request.getAttribute(u"timeUnit") == u"s";
    const double divisor = inSeconds ? kSeconds : kMilliseconds;

    dtpXMLElement statistics;
    statistics.setName(u"statistics", true);
    for (const auto& [code, subCategories] : dtpPerformance::getStatistics()) {
        dtpXMLElement category;
        category.setName(u"category", true);
        category.setAttribute(u"name", dtpPerformance::getCategoryName(code));
        for (const auto& [name, statistic] : subCategories) {
            dtpXMLElement sub;
            sub.setName(u"subCategory", true);
            sub.setAttribute(u"name", name);
            sub.setUnsignedLongAttribute(u"count", statistic.count);
            // The average is the integer quotient in either unit.
            const int64_t average = statistic.count ? statistic.total / static_cast<int64_t>(statistic.count) : 0;
            if (inSeconds) {
                sub.setDoubleAttribute(u"min", static_cast<double>(statistic.min) / divisor);
                sub.setDoubleAttribute(u"max", static_cast<double>(statistic.max) / divisor);
                sub.setDoubleAttribute(u"avg", static_cast<double>(average) / divisor);
            } else {
                sub.setUnsignedLongAttribute(u"min", static_cast<uint32_t>(statistic.min));
                sub.setUnsignedLongAttribute(u"max", static_cast<uint32_t>(statistic.max));
                sub.setUnsignedLongAttribute(u"avg", static_cast<uint32_t>(average));
            }
            category.addChild(sub);
        }
        statistics.addChild(category);
    }
    dtpXMLElement reply;
    reply.setName(request.name, true);
    reply.addChild(statistics);
    reply.addChild(dtpPerformance::recordsToXML(divisor));
    return reply.toString(dtpXMLElement::kTree);
}

std::u16string dtpXMLActionHandler::xmlAction_clearPackageDirectory() {
    dtpVORNUtils::deleteFilesInDirectory(
        dtpVORNUtils::getVORNAppDataHolder().getWorkingFolder(dtpVORNAppDataHolder::kPackageFolder));
    return u"OK";
}
