#pragma once
// The XML action handler as the records see it: the entry through which a place request
// reaches the placement engines. The automation layer installs its handler; tests install
// fakes.

#include "dtpInstalledInstance.h"

#include <string>

class dtpDocument;
class dtpPlaceData;

class dtpXMLActionHandler : public dtpInstalledInstance<dtpXMLActionHandler> {
public:
    virtual ~dtpXMLActionHandler() = default;

    // Places the request from its current item on and advances the current item; true when
    // something was placed.
    virtual bool performPlace(dtpDocument& document, dtpPlaceData& request, const std::u16string& text) = 0;
};
