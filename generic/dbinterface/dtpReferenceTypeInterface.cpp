// Client of the reference type service: the reference types of each object kind, kept per context.
#include "dtpReferenceTypeInterface.h"

#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpSoapClientCall.h"

using SU = dtpVORNStringUtils;

namespace {

// The reference types of one kind, kept for the context they were fetched for.
class ReferenceInterface {
public:
    virtual ~ReferenceInterface() = default;

    // Back to the state before the first fetch. It runs both when the connection changes and at
    // the start of each fetch, so a fetch that fails halfway leaves nothing that could pass for a
    // valid list.
    void clear() {
        list.clear();
        stale = true;
        contextID.clear();
    }

    dtpFetchResult<std::vector<dtpAttributeDetail>> getReferenceTypeList(const dtpContextID& context) {
        // The flag is needed beside the context: after clear() contextID is empty, so a request
        // for an empty context would match it and get the emptied list as if it had been fetched.
        // Only one context is kept, so asking for A, then B, then A again makes three calls.
        if (!stale && context == contextID) return dtpFetchResult(list);
        // A failed fetch keeps nothing: the list of another context would be wrong here, and the
        // next call asks again.
        clear();
        // Declared ahead of reply and kept to the end of the method, because reply points into
        // this call's context while the loop reads it.
        dtpSoapClientCall call("ReferenceTypeWS", method(), u"");
        const refType__ReferenceTypeDetailList* reply = nullptr;
        if (!performSoapCall(call, SU::toUTF8(context.id), reply))
            return dtpFetchResult<std::vector<dtpAttributeDetail>>::failure();
        // An answer without a list is no failure: it is kept as an empty list, and the same
        // context is not asked for again.
        if (reply) {
            list.reserve(reply->referenceTypeDetails.size());
            // Null entries are skipped, so the list can end up shorter than the space reserved.
            // The texts are converted into strings of their own, which outlast the call.
            for (const refType__ReferenceTypeDetail* entry : reply->referenceTypeDetails)
                if (entry) list.emplace_back(dtpAttribID(SU::fromUTF8(entry->id)), SU::fromUTF8(entry->name));
        }
        // Reached only after an answer; until here the failure return leaves the flag set, which
        // makes the next request fetch again.
        stale = false;
        contextID = context;
        DTP_LOG(4, "%s%d types in context %ls\n", label(), static_cast<int>(list.size()), context.id.c_str());
        return dtpFetchResult(list);
    }

protected:
    // The name under which the kind's call is timed and its fault reported.
    virtual const char* method() const = 0;
    // Begins the log line directly before the count, so it brings its own colon and blank.
    virtual const char* label() const = 0;
    // True when the server answered; reply: its list, null when it sent none. The list lives in
    // the call's context.
    virtual bool performSoapCall(dtpSoapClientCall& call, const std::string& context,
                                 const refType__ReferenceTypeDetailList*& reply) = 0;

private:
    std::vector<dtpAttributeDetail> list;
    bool stale = true;
    dtpContextID contextID;
};

// The four service stubs differ only in their response type, which lets one template serve them
// all.
template <class Response>
using Stub = int (*)(struct soap*, const char*, const char*, refType__UserDetail*, const std::string&, Response&);

// The stub is a template argument, so a stub paired with the wrong response type does not compile.
template <class Response, Stub<Response> stub>
class ReferenceKind : public ReferenceInterface {
public:
    ReferenceKind(const char* method, const char* label) : methodName(method), labelText(label) {}

protected:
    const char* method() const override { return methodName; }
    const char* label() const override { return labelText; }
    bool performSoapCall(dtpSoapClientCall& call, const std::string& context,
                         const refType__ReferenceTypeDetailList*& reply) override {
        Response response;
        if (!call.run([&] {
                // The credentials are created in the call's context, inside the function handed to
                // run(), so each sending builds its own.
                return stub(call.soap(), call.endpoint(), nullptr, call.credentials(soap_new_refType__UserDetail),
                            context, response);
            }))
            return false;
        // Only the pointer leaves: response ends with this method, the list it points to does not.
        reply = response._result;
        return true;
    }

private:
    // Kept as pointers, not copied: the texts passed in must outlive the object, as string
    // literals do.
    const char* methodName;
    const char* labelText;
};

using AssetRefInterface = ReferenceKind<_refType__getAssetReferenceTypeDetailListResponse,
                                        &soap_call___refType__getAssetReferenceTypeDetailList>;
using ProductRefInterface = ReferenceKind<_refType__getProductReferenceTypeDetailListResponse,
                                          &soap_call___refType__getProductReferenceTypeDetailList>;
using ClassificationRefInterface = ReferenceKind<_refType__getClassificationReferenceTypeDetailListResponse,
                                                 &soap_call___refType__getClassificationReferenceTypeDetailList>;
using EntityRefInterface = ReferenceKind<_refType__getEntityReferenceTypeDetailListResponse,
                                         &soap_call___refType__getEntityReferenceTypeDetailList>;

// One object per kind for the whole process, each with its own list and context, so fetching one
// kind leaves the others' lists alone.
AssetRefInterface assetReferences("AssetRefInterface::performSoapCall", "getAssetReferenceTypeList: ");
ProductRefInterface productReferences("ProductRefInterface::performSoapCall", "getProductReferenceTypeList: ");
ClassificationRefInterface classificationReferences("ClassificationRefInterface::performSoapCall",
                                                    "getClassificationReferenceTypeList: ");
EntityRefInterface entityReferences("EntityRefInterface::performSoapCall", "getEntityReferenceTypeList: ");

}  // namespace

dtpReferenceTypeInterface& dtpReferenceTypeInterface::getInstance() {
    static dtpReferenceTypeInterface instance;
    return instance;
}

// Registers with the connection's subject before any list can be filled, since fetching needs this
// instance.
dtpReferenceTypeInterface::dtpReferenceTypeInterface() { attach(&dtpDBInterface::getInstance()); }

void dtpReferenceTypeInterface::update(Subject* subject) {
    // Notices from other subjects leave the lists alone. A kind added later must be cleared below
    // too, or it would go on serving the previous connection's types.
    if (subject != &dtpDBInterface::getInstance()) return;
    assetReferences.clear();
    productReferences.clear();
    classificationReferences.clear();
    entityReferences.clear();
}

dtpFetchResult<std::vector<dtpAttributeDetail>> dtpReferenceTypeInterface::fetchReferenceTypes(Kind kind,
                                                                                          const dtpContextID& context) {
    switch (kind) {
    case Kind::kAsset: return assetReferences.getReferenceTypeList(context);
    case Kind::kProduct: return productReferences.getReferenceTypeList(context);
    case Kind::kClassification: return classificationReferences.getReferenceTypeList(context);
    case Kind::kEntity: return entityReferences.getReferenceTypeList(context);
    }
    // Reached only by a value outside the enumeration; without a default case the compiler can
    // warn of a kind left out above.
    return dtpFetchResult<std::vector<dtpAttributeDetail>>::failure();
}

// The reason of a failure is dropped here and in the three methods below; a caller that must tell
// a failure from a context without types uses fetchReferenceTypes.
std::vector<dtpAttributeDetail> dtpReferenceTypeInterface::getAssetReferenceTypes(const dtpContextID& context) {
    return fetchReferenceTypes(Kind::kAsset, context).value;
}

std::vector<dtpAttributeDetail> dtpReferenceTypeInterface::getProductReferenceTypes(const dtpContextID& context) {
    return fetchReferenceTypes(Kind::kProduct, context).value;
}

std::vector<dtpAttributeDetail> dtpReferenceTypeInterface::getClassificationReferenceTypes(const dtpContextID& context) {
    return fetchReferenceTypes(Kind::kClassification, context).value;
}

std::vector<dtpAttributeDetail> dtpReferenceTypeInterface::getEntityReferenceTypes(const dtpContextID& context) {
    return fetchReferenceTypes(Kind::kEntity, context).value;
}
