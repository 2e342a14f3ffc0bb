#pragma once
// The observer of the image search panel: runs searches and the navigation (back to the top
// level, up one classification), redraws the grid when it scrolls or its size changes, and keeps
// the status, the two path texts and the attribute list in step with the grid's data. A new
// connection, context or workspace sends the panel back to the top level (at its next attach when
// it is not attached then). Its server calls log their faults instead of alerting them.

#include "CObserver.h"
#include "Observer.h"
#include "inVORNButtonWidget.h"
#include "inVORNNumberEditWidget.h"
#include "inVORNScrollBarWidget.h"
#include "inVORNTextWidget.h"
#include "inVORNUIImageSearchID.h"

#include <string>
#include <utility>
#include <vector>

class dtpObjectDetail;
class dtpObjectDetailRequest;
class IinVORNImageSearchWidgetData;

class inVORNImagePaletteObserver : public CObserver, public Observer {
public:
    static constexpr const char* kFoundKey = "0xa7b00kinVORNISFoundKey";
    static constexpr const char* kImagesKey = "0xa7b00kinVORNISImagesKey";

    explicit inVORNImagePaletteObserver(Boss* boss);
    ~inVORNImagePaletteObserver() override;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
    // The change subjects of the connection and of the context and workspace.
    void update(Subject* subject) override;

    // Back to the top level with an empty search text; pending until the panel is attached.
    void resetPalette();
    // One row "name=text" per pair, sorted, in the attribute list.
    void setAttributes(std::vector<std::pair<std::u16string, std::u16string>> pairs);

private:
    InterfacePtr<IinVORNImageSearchWidgetData> widgetData() const;
    void itemsChanged(IinVORNImageSearchWidgetData* data);
    void selectionChanged(IinVORNImageSearchWidgetData* data);
    void up(IinVORNImageSearchWidgetData* data);

    inVORNTextWidget searchText{kinVORNImageSearchTextWidgetID};
    inVORNButtonWidget searchButton{kinVORNImageSearchSearchButtonWidgetID};
    inVORNButtonWidget resetButton{kinVORNImageSearchResetButtonWidgetID};
    inVORNButtonWidget upButton{kinVORNImageSearchUpButtonWidgetID};
    inVORNTextWidget pathText{kinVORNImageSearchPathWidgetID};
    inVORNWidget grid{kinVORNImageSearchGridWidgetID};
    inVORNScrollBarWidget scrollBar{kinVORNImageSearchScrollBarWidgetID};
    inVORNNumberEditWidget size{kinVORNImageSearchSizeWidgetID};
    inVORNTextWidget statusText{kinVORNImageSearchStatusWidgetID};
    inVORNTextWidget infoText{kinVORNImageSearchInfoWidgetID};
    bool resetPending = true;
    // The panel is made once per session: its first attach lays the attribute list out as ISSD
    // says and measures the gap. Kept here, not process-wide, so a host started again does too.
    bool firstAttach = true;
};
