// The selection of attributes, assets, tables and groups that object retrieval sends back for one object.
#include "dtpObjectDetailSelector.h"

dtpObjectDetailSelector& dtpObjectDetailSelector::getSubSelectorByID(const dtpAttribID::SourceRefID& source) {
    return subSelectors[source];
}

dtpObjectDetailSelector& dtpObjectDetailSelector::getSubSelector(const std::u16string& nodeFilter) {
    return getSubSelectorByID(dtpAttribID::pseudoChildrenID(nodeFilter).sourceRef);
}
