// The PDF export command and its data, the session's export and security preferences and the
// workspace's presets. The command draws its output pages through the page renderer.
#include "CPMUnknown.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "HostIDs.h"
#include "IDataBase.h"
#include "IOutputPages.h"
#include "IPDFExportPresetList.h"
#include "IPDFExportPrefs.h"
#include "IPDFSecurityPrefs.h"
#include "ISysFileData.h"
#include "IUIFlagData.h"
#include "InterfacePtr.h"
#include "PageRender.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "ValueImpls.h"

#include <filesystem>

namespace {

// Keeps the settings of a PDF export and runs the export as a command. The preferences, security
// flag, interface flag, output pages and file are separate interfaces that the command queries on
// its own boss, so a caller fills them in before the command runs. The command checks them all,
// copies them into the renderer's options and lets PageRender write the file. Named presets hold
// the same settings type as the preferences and pass the same validity test. Failures are reported
// through the global error code, not a return value.
class PDFExportPrefs : public ValueImpl<IPDFExportPrefs, PDFExportSettings> {
public:
    using ValueImpl::ValueImpl;
    PDFExportSettings Get() const override { return value_; }
    void Set(const PDFExportSettings& settings) override { set(settings); }
    void Properties(PropertySet& p) {
        p.Value("compatibility", value_.compatibility);
        p.Value("titleFromPages", value_.titleFromPages);
        // The check is listed under compatibility but covers both fields, since known tests them
        // together.
        p.Check("compatibility", [this] { return known(value_); });
    }
    // Static and public because the preset list applies it to its entries too. The title field is
    // an integer used as a switch, so values other than 0 and 1 are rejected.
    static bool known(const PDFExportSettings& s) {
        return (s.compatibility == PDFExportSettings::kPDF14 || s.compatibility == PDFExportSettings::kPDF15) &&
               (s.titleFromPages == 0 || s.titleFromPages == 1);
    }
};
CREATE_HOST_PERSIST_PMINTERFACE(PDFExportPrefs, kPDFExportPrefsImpl);

// Holds one flag; the export command refuses to run while its own copy is true.
class PDFSecurityPrefs : public ValueImpl<IPDFSecurityPrefs, bool> {
public:
    using ValueImpl::ValueImpl;
    bool GetUseSecurity() const override { return value_; }
    void SetUseSecurity(bool use) override { set(use); }
    void Properties(PropertySet& p) { p.Value("useSecurity", value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(PDFSecurityPrefs, kPDFSecurityPrefsImpl);

// Presets stay in the order they were added, and AddPreset keeps one entry per name. An index
// therefore goes on naming the same preset when its settings are replaced.
class PDFExportPresetList : public CPMUnknown<IPDFExportPresetList> {
public:
    explicit PDFExportPresetList(Boss* boss) : CPMUnknown<IPDFExportPresetList>(boss) {}
    int32_t GetNumPresets() const override { return static_cast<int32_t>(presets_.size()); }
    // An index outside the list gives an empty string, so callers need not check the range first.
    PMString GetNthPresetName(int32_t index) const override {
        return index >= 0 && index < GetNumPresets() ? PMString(presets_[static_cast<size_t>(index)].name, false)
                                                     : PMString();
    }
    // Compares the whole name exactly, case included. An unknown name gives nullopt, which keeps
    // it apart from a preset with default settings.
    std::optional<PDFExportSettings> FindPreset(const PMString& name) const override {
        for (const Preset& preset : presets_)
            if (preset.name == name.GetText()) return preset.settings;
        return std::nullopt;
    }
    void AddPreset(const PMString& name, const PDFExportSettings& settings) override {
        // Called ahead of both branches, because replacing a preset and appending one each change
        // the list.
        PreDirty();
        for (Preset& preset : presets_)
            if (preset.name == name.GetText()) {
                preset.settings = settings;
                return;
            }
        presets_.push_back({name.GetText(), settings});
    }
    void Properties(PropertySet& p) {
        // Each preset is described as a record of its own, with the validity check bound to that
        // preset's settings.
        p.List("preset", presets_, [](PropertySet& r, Preset& preset) {
            r.Value("name", preset.name);
            r.Value("compatibility", preset.settings.compatibility);
            r.Value("titleFromPages", preset.settings.titleFromPages);
            r.Check("compatibility", [&] { return PDFExportPrefs::known(preset.settings); });
        });
    }

private:
    struct Preset {
        std::u16string name;
        PDFExportSettings settings;
    };
    std::vector<Preset> presets_;
};
CREATE_HOST_PERSIST_PMINTERFACE(PDFExportPresetList, kPDFExportPresetListImpl);

class UIFlagData : public ValueImpl<IUIFlagData, IUIFlagData::UIFlag> {
public:
    // Starts at full interface, which the export command refuses; a caller has to set kSuppressUI
    // before running it.
    explicit UIFlagData(Boss* boss) : ValueImpl(boss, kFullUI) {}
    UIFlag GetUIFlag() const override { return value_; }
    void Set(UIFlag flag) override { set(flag); }
};
CREATE_PMINTERFACE(UIFlagData, kUIFlagDataImpl);

// The page list belongs to one database. InitializeFrom replaces the whole list, so it comes
// before the pages are appended; the name is separate and survives it.
class OutputPages : public CPMUnknown<IOutputPages> {
public:
    explicit OutputPages(Boss* boss) : CPMUnknown<IOutputPages>(boss) {}
    void InitializeFrom(IDataBase* db) override { pages_ = UIDList(db); }
    IDataBase* GetDataBase() const override { return pages_.GetDataBase(); }
    void AppendOutputPageUID(UID page) override { pages_.Append(page); }
    int32_t GetOutputPageCount() const override { return pages_.Length(); }
    UID GetNthOutputPageUID(int32_t index) const override {
        // Out of range gives kInvalidUID instead of reading past the list.
        return index >= 0 && index < pages_.Length() ? pages_[index] : kInvalidUID;
    }
    void SetName(const PMString& name) override { name_ = name; }
    PMString GetName() const override { return name_; }

private:
    UIDList pages_;
    PMString name_;
};
CREATE_PMINTERFACE(OutputPages, kOutputPagesImpl);

// The file the command writes.
class PDFExportFileData : public CPMUnknown<ISysFileData> {
public:
    explicit PDFExportFileData(Boss* boss) : CPMUnknown<ISysFileData>(boss) {}
    void Set(const PMString& path) override { path_ = path; }
    PMString GetSysFile() const override { return path_; }

private:
    PMString path_;
};
CREATE_PMINTERFACE(PDFExportFileData, kPDFExportFileDataImpl);

// Writes the output pages of the document in its item list to the file, as its preferences say.
// Fails with a message and no file when anything it needs is missing.
class PDFExportCmd : public Command {
public:
    using Command::Command;

protected:
    // All checks come before WritePDF, so a command refused by one of them has not touched the
    // file. Each failure returns at once, and the first one found is the one reported.
    void Do() override {
        InterfacePtr<ISysFileData> file(this, IID_ISYSFILEDATA);
        InterfacePtr<IPDFExportPrefs> prefs(this, IID_IPDFEXPORTPREFS);
        InterfacePtr<IPDFSecurityPrefs> security(this, IID_IPDFSECURITYPREFS);
        InterfacePtr<IUIFlagData> ui(this, IID_IUIFLAGDATA);
        InterfacePtr<IOutputPages> output(this, IID_IOUTPUTPAGES);
        const UIDList& items = GetItemList();
        IDataBase* db = items.GetDataBase();
        if (!file || !prefs || !security || !ui || !output) return fail("Export PDF: the command lacks its data");
        // The list must hold exactly one item, the root of its own database; a page or a second
        // document is refused.
        if (!db || items.Length() != 1 || items[0] != db->GetRootUID())
            return fail("Export PDF: the item list names no document");
        if (ui->GetUIFlag() != IUIFlagData::kSuppressUI) return fail("Export PDF: no export dialog in a headless host");
        if (security->GetUseSecurity()) return fail("Export PDF: this host cannot encrypt a PDF");
        const std::string path = file->GetSysFile().GetPlatformString();
        if (path.empty()) return fail("Export PDF: no file to write");
        // A UID means something only within its database, so pages collected for another document
        // are refused before any is looked up.
        if (output->GetDataBase() != db || output->GetOutputPageCount() == 0)
            return fail("Export PDF: no output pages of the document");
        PageRender::PDFOptions options;
        for (int32_t i = 0; i < output->GetOutputPageCount(); ++i) {
            options.pages.push_back(output->GetNthOutputPageUID(i));
            // Checked page by page while the options are filled, so the renderer is handed page
            // objects only, in the order they were appended.
            if (db->GetClass(options.pages.back()) != kPageBoss) return fail("Export PDF: an output page is no page");
        }
        const PDFExportSettings settings = prefs->Get();
        options.version = settings.compatibility;
        // With the switch at 0 the title keeps the default of the options.
        if (settings.titleFromPages == 1) options.title = output->GetName().GetText();
        int32_t pages = 0;
        if (!PageRender::WritePDF(db, path, options, pages)) {
            // The overload taking an error code does not throw when the removal fails, so the
            // write failure below is still reported.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);  // no half-written file stays behind
            return fail("Export PDF: cannot write " + path);
        }
    }
    PMString* CreateName() override { return new PMString("Export PDF"); }

private:
    // Returns nothing, so that Do can report and leave in one statement. The text is marked as not
    // translatable because it is a finished message, sometimes with a path in it, and not a key to
    // look up.
    void fail(const std::string& message) {
        PMString text((message + "\n").c_str());
        text.SetTranslatable(false);
        ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
    }
};
CREATE_PMINTERFACE(PDFExportCmd, kPDFExportCmdImpl);

}  // namespace
