#pragma once
// Client of the server's reference type service: the reference types of assets, products,
// classifications and entities. Each kind keeps the list of the last context it was asked for,
// until the connection changes; a list that could not be fetched is asked for again next time.

#include "Observer.h"
#include "dtpAttributeDetail.h"
#include "dtpContextID.h"
#include "dtpFetchResult.h"

#include <vector>

class dtpReferenceTypeInterface : public Observer {
public:
    enum class Kind { kAsset, kProduct, kClassification, kEntity };

    static dtpReferenceTypeInterface& getInstance();

    // The reference types of the kind in the context, each as an identifier text and a name, in
    // the server's order; failed when not connected or when the call failed (reported).
    dtpFetchResult<std::vector<dtpAttributeDetail>> fetchReferenceTypes(Kind kind, const dtpContextID& context);

    // The same, empty when they cannot be fetched.
    std::vector<dtpAttributeDetail> getAssetReferenceTypes(const dtpContextID& context);
    std::vector<dtpAttributeDetail> getProductReferenceTypes(const dtpContextID& context);
    std::vector<dtpAttributeDetail> getClassificationReferenceTypes(const dtpContextID& context);
    std::vector<dtpAttributeDetail> getEntityReferenceTypes(const dtpContextID& context);

    void update(Subject* subject) override;

private:
    dtpReferenceTypeInterface();
};
