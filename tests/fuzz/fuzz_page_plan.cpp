// Fuzz target: a page plan and an object detail as the object retrieval service answers them,
// converted into the plan and detail records (no downloads).
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "SoapContext.h"
#include "dtpObjectDetailAdaptor.h"
#include "vornSoap.h"

#include <sstream>

VORN_FUZZ_TARGET(page_plan) {
    FuzzLogicHost();
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        SoapContext context;
        std::istringstream in(input);
        context->is = &in;
        obj__PagePlan plan;
        if (soap_begin_recv(context.get()) == SOAP_OK && soap_get_obj__PagePlan(context.get(), &plan, "plan", nullptr))
            (void)dtpObjectDetailAdaptor::toPagePlan(&plan);
        context->is = nullptr;
    }
    SoapContext context;
    std::istringstream in(input);
    context->is = &in;
    obj__ObjectDetail detail;
    if (soap_begin_recv(context.get()) == SOAP_OK && soap_get_obj__ObjectDetail(context.get(), &detail, "detail", nullptr)) {
        dtpObjectDetailAdaptor::Downloads downloads;
        downloads.allowed = false;
        (void)dtpObjectDetailAdaptor::toObjectDetail(&detail, downloads);
    }
    context->is = nullptr;
}
