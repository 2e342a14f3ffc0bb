// The UI-flow step that prints the place request of the last drag.
#include "inVORNDragFlowStep.h"

#include "HostSession.h"
#include "IDragDrop.h"
#include "IinVORNPlaceData.h"
#include "InterfacePtr.h"
#include "dtpVORNStringUtils.h"
#include "inVORNUIShellID.h"

#include <cstdio>

namespace {

// Prints to standard output, as UTF-8 XML, the place request on the data-exchange handler that the
// session's drag controller gives for the plug-in's flavour. Nothing is printed while the flow is
// read: read() checks the words and hands this function over as the step to run, so the request is
// looked up at run time.
bool printDragRequest(const std::string& where) {
    InterfacePtr<IDragDropController> controller(GetExecutionContextSession(), IID_IDRAGDROPCONTROLLER);
    InterfacePtr<IDataExchangeHandler> handler(controller ? controller->QueryHandler(kinVORNPlaceDataFlavor) : nullptr);
    InterfacePtr<IinVORNPlaceData> request(handler, IID_IINVORNPLACEDATA);
    if (!request) {
        std::fprintf(stderr, "%sui-drag-request: no handler of the plug-in's drag flavour\n", where.c_str());
        return false;
    }
    std::printf("%s", dtpVORNStringUtils::toUTF8(request->toXML()).c_str());
    return true;
}

}  // namespace

namespace inVORNDragFlowStep {
const char* const kUsage =
    "ui-drag-request       print the place request of the last drag (\"placedata\") as the logic\n"
    "                      plug-in reads it";

bool read(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error) {
    // The step's own name counts as the one word: "ui-drag-request" alone passes, "ui-drag-request
    // x" has two and is refused.
    if (words.size() != 1) {
        error = "ui-drag-request takes no words";
        return false;
    }
    run = printDragRequest;
    return true;
}
}  // namespace inVORNDragFlowStep
