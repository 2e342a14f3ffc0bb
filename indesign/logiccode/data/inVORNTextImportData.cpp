// The text import command's data: a text and a target reference.
#include "CPMUnknown.h"
#include "IinVORNTextImportData.h"
#include "PlugInRegistration.h"

// Carries the text and the reference between the import command and its caller. Both are copied in
// and out, so later changes to the caller's string do not reach the command, and setTarget
// replaces the reference while keeping the text.
class inVORNTextImportData : public CPMUnknown<IinVORNTextImportData> {
public:
    explicit inVORNTextImportData(Boss* boss) : CPMUnknown<IinVORNTextImportData>(boss) {}
    void set(const std::u16string& text, const UIDRef& target) override {
        text_ = text;
        target_ = target;
    }
    std::u16string getText() const override { return text_; }
    UIDRef getTarget() const override { return target_; }
    void setTarget(const UIDRef& target) override { target_ = target; }

private:
    std::u16string text_;
    UIDRef target_;
};

CREATE_PMINTERFACE(inVORNTextImportData, kinVORNTextImportDataImpl);
