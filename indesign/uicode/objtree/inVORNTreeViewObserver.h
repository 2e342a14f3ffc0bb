#pragma once
// The object tree's selection: shows the preview image of a selected object or asset, or the value
// text of a selected attribute, in the panel around the tree. Attaching rebuilds the panel's tree
// unless the tree's options say otherwise or the logic is not connected.

#include "CObserver.h"
#include "inVORNPanelControlDataAdaptor.h"

#include <string>

class IControlView;

// The panel that holds the tree's own area: the tree's parent's parent's nearest panel.
class MyPanelControlDataAdaptor : public inVORNPanelControlDataAdaptor {
public:
    explicit MyPanelControlDataAdaptor(const IPMUnknown* tree);
};

class inVORNTreeViewObserver : public CObserver {
public:
    using CObserver::CObserver;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;

private:
    void handleSelectionChanged();
    // Shows the image file in the widget; a path that cannot be read clears the preview.
    static void doPreview(IControlView* imageWidget, const std::u16string& path);
};
