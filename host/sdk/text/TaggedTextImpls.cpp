// The tagged-text services: the export preferences, the text target, the export and import providers.
#include "CPMUnknown.h"
#include "HostApp.h"
#include "IExportProvider.h"
#include "IImportProvider.h"
#include "ITaggedTextExportPrefs.h"
#include "ITextModel.h"
#include "ITextTarget.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "StoryObjects.h"
#include "StreamUtil.h"
#include "TaggedText.h"
#include "ValueImpls.h"

namespace {

// Connects the tagged-text converter to the host's export and import interfaces. For export, a
// text target carries the story and range, and the provider picks the long or short form from the
// preferences on the application's root object, then writes the text to the stream. For import,
// the provider first judges a stream and rewinds it, and a later call reads it again and builds a
// new story from it.
class CTaggedTextExportPrefs : public ValueImpl<ITaggedTextExportPrefs, std::pair<int32_t, int32_t>> {
public:
    using ValueImpl::ValueImpl;
    int32_t GetFirst() const override { return value_.first; }
    int32_t GetSecond() const override { return value_.second; }
    void Set(int32_t first, int32_t second) override { set({first, second}); }
    void Properties(PropertySet& p) {
        p.Value("first", value_.first);
        p.Value("second", value_.second);
    }
};
CREATE_HOST_PERSIST_PMINTERFACE(CTaggedTextExportPrefs, kTaggedTextExportPrefsImpl);

class CTextTarget : public CPMUnknown<ITextTarget> {
public:
    explicit CTextTarget(Boss* boss) : CPMUnknown<ITextTarget>(boss) {}
    // The range is stored unchecked; Export limits it to the story's length when it is used.
    void SetRange(const UIDRef& story, int32_t start, int32_t end) override {
        story_ = story;
        start_ = start;
        end_ = end;
    }
    UIDRef GetStory() const override { return story_; }
    int32_t GetStart() const override { return start_; }
    int32_t GetEnd() const override { return end_; }

private:
    UIDRef story_;
    int32_t start_ = 0, end_ = 0;
};
CREATE_PMINTERFACE(CTextTarget, kTextTargetImpl);

class CTaggedTextExportProvider : public CPMUnknown<IExportProvider> {
public:
    explicit CTaggedTextExportProvider(Boss* boss) : CPMUnknown<IExportProvider>(boss) {}
    bool CanExportThisFormat(const PMString& format) const override {
        return format.GetPlatformString() == kTaggedTextFormat;
    }
    ErrorCode ExportToStream(IPMUnknown* target, IPMStream* stream, const PMString& format, bool) override {
        InterfacePtr<ITextTarget> range(target, IID_ITEXTTARGET);
        if (!range || !stream || stream->IsReading() || !CanExportThisFormat(format)) return kFailure;
        UIDRef story = range->GetStory();
        // Checked before writing, because Export returns an empty text for a story without a
        // model, and that would pass for success.
        if (!InterfacePtr<ITextModel>(story, IID_ITEXTMODEL)) return kFailure;
        StreamUtil::WriteCodeUnits(stream, TaggedText::Export(story.GetDataBase(), story.GetUID(), range->GetStart(),
                                                              range->GetEnd(), form()));
        return kSuccess;
    }

private:
    TaggedText::Form form() const {
        IDataBase* app = GetBoss()->Context().app.AppDataBase();
        InterfacePtr<ITaggedTextExportPrefs> prefs(app, app->GetRootUID(), IID_ITAGGEDTEXTEXPORTPREFS);
        // Both values must match for the short form. Any other pair, or missing preferences, gives
        // the long form.
        bool shortForm = prefs && prefs->GetFirst() == ITaggedTextExportPrefs::kShortFormFirst &&
                         prefs->GetSecond() == ITaggedTextExportPrefs::kShortFormSecond;
        return shortForm ? TaggedText::Form::kShort : TaggedText::Form::kLong;
    }
};
CREATE_PMINTERFACE(CTaggedTextExportProvider, kTaggedTextExportProviderImpl);

class CTaggedTextImportProvider : public CPMUnknown<IImportProvider> {
public:
    explicit CTaggedTextImportProvider(Boss* boss) : CPMUnknown<IImportProvider>(boss) {}
    ImportAbility CanImportThisStream(IPMStream* stream) override {
        if (!stream || !stream->IsReading()) return kCannotImport;
        std::u16string text = StreamUtil::ReadCodeUnits(stream);
        // Judging the text reads the stream to its end, so it is put back for the import that
        // follows.
        stream->Rewind();
        // The cast carries the number over, so Fit and ImportAbility must keep the same values.
        return static_cast<ImportAbility>(TaggedText::Check(text));
    }
    ErrorCode ImportThis(IDataBase* db, IPMStream* stream, int32_t, UIDRef* result) override {
        // Cleared first, so the caller finds an empty reference after a failure or an empty
        // stream.
        if (result) *result = UIDRef();
        if (!db || !stream || !stream->IsReading()) return kFailure;
        std::u16string text = StreamUtil::ReadCodeUnits(stream);
        // An empty stream succeeds without making a story, although CanImportThisStream answers
        // kCannotImport for it.
        if (text.empty()) return kSuccess;
        UID story = StoryObjects::NewStory(db);
        InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
        if (!model) return kFailure;
        // The model is fetched before the text is parsed, so a missing model stops the import
        // before styles or hyperlinks are created.
        model->SetContent(TaggedText::Import(db, text));
        if (result) *result = UIDRef(db, story);
        return kSuccess;
    }
};
CREATE_PMINTERFACE(CTaggedTextImportProvider, kTaggedTextImportProviderImpl);

}  // namespace
