// The text operations shared by the host's text helpers.
#include "inVORNPageItemBaseTextHelper.h"

#include "BinaryStream.h"
#include "Boss.h"
#include "CmdUtils.h"
#include "HostSession.h"
#include "IExportProvider.h"
#include "IItemLockData.h"
#include "IStyleInfo.h"
#include "IStyleList.h"
#include "ITextModel.h"
#include "ITextModelCmds.h"
#include "ITextTarget.h"
#include "IXMLElement.h"
#include "IXMLElementCommands.h"
#include "IinVORNTextImportData.h"
#include "InterfacePtr.h"
#include "StoryText.h"
#include "TaggedStringMerge.h"
#include "TextIDs.h"
#include "XMLStructure.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpRef.h"
#include "dtpStatus.h"
#include "dtpStringToVORN.h"
#include "dtpTaggedTextUtils.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNStringUtils.h"
#include "inVORNBaseCommandSequence.h"
#include "inVORNCompatUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNSetTTExportPrefsCmd.h"

#include <cstring>

namespace {

// The marker paragraph a tagged import puts at its position: the export of its 'x' is the header.
const std::u16string kMarkerParagraph = u"\rx\r";

// Processes a text-model command; fails (asserted under the name) when it cannot be made.
dtpStatus process(ICommand* cmd, const char* name) {
    // The pointer takes over the command handed in, so callers pass a command straight from the
    // call that makes it, and its reference is given back on both ways out.
    InterfacePtr<ICommand> owned(cmd);
    if (!owned) return dtpAssertFailure(__FILE__, __LINE__, DTP_FUNCTION, name);
    return inVORNLogicUtils::runCommand(owned.get());
}

// Deletes the temporary story of an import when it goes; a failed deletion fails the import.
class deletePageItemOnDestruct {
public:
    // The flag is the caller's own variable, held by reference: it has to be declared before this
    // object and outlive it.
    deletePageItemOnDestruct(const UIDRef& item, bool& success) : fItem(item), fSuccess(success) {}
    ~deletePageItemOnDestruct() {
        // A null reference means there is no story to delete, and the flag keeps its value.
        if (fItem == UIDRef()) return;
        InterfacePtr<ICommand> deleteCommand(CmdUtils::CreateCommand(kDeleteStoryCmdBoss));
        if (!DTP_ASSERT(deleteCommand)) {
            fSuccess = false;
            return;
        }
        deleteCommand->SetItemList(UIDList(fItem));
        // The flag is only lowered here. A deletion that works leaves an earlier failure standing.
        if (!inVORNLogicUtils::processCommand(deleteCommand.get())) fSuccess = false;
    }
    // A copy would delete the same story a second time.
    deletePageItemOnDestruct(const deletePageItemOnDestruct&) = delete;
    deletePageItemOnDestruct& operator=(const deletePageItemOnDestruct&) = delete;

private:
    UIDRef fItem;
    bool& fSuccess;
};

// Tagged text: an unescaped '<' opens a tag or character code.
bool holdsTags(const std::u16string& text) { return findUnescaped(text, u'<', 0) != std::u16string::npos; }

// The host's paragraph ends are carriage returns: a CR LF pair counts as one.
std::u16string normaliseLineBreaks(const std::u16string& text) {
    // The test looks at the input and not at what was written, so a line feed is dropped just when
    // a carriage return stands directly before it. CR LF LF becomes CR LF, and a lone line feed
    // stays.
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == u'\n' && i > 0 && text[i - 1] == u'\r')) out += text[i];
    return out;
}

}  // namespace

// The range goes into a target object and the provider writes its export into memory. The result
// still carries the export's header: getText cuts it off, while the import hands it to the merge.
// An empty string stands for a failed export.
std::u16string inVORNPageItemBaseTextHelper::getFormattedText(const UIDRef& story, int32_t start, int32_t end) {
    InterfacePtr<ITextTarget> mtTarget(static_cast<ITextTarget*>(CreateObject(kTextTargetBoss, IID_ITEXTTARGET)));
    InterfacePtr<IExportProvider> provider(
        static_cast<IExportProvider*>(CreateObject(kTaggedTextExportProviderBoss, IID_IEXPORTPROVIDER)));
    if (!DTP_ASSERT(mtTarget) || !DTP_ASSERT(provider)) return {};
    mtTarget->SetRange(story, start, end);
    Bytes bytes;
    BinaryStream pmStream(bytes);
    if (provider->ExportToStream(mtTarget.get(), &pmStream, PMString(IExportProvider::kTaggedTextFormat), false) !=
        kSuccess)
        return {};
    // The bytes are taken as UTF-16 units in the machine's own byte order, two to a character; an
    // odd byte at the end would be left out.
    std::u16string result(bytes.size() / 2, u'\0');
    std::memcpy(result.data(), bytes.data(), result.size() * 2);
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "getFormattedText returning %ls\n", result.c_str());
    return result;
}

// Plain reading does not keep positions: markers are dropped and an anchor becomes several
// characters, so an index into the result is no story index. Use getCharacters where positions
// matter.
std::u16string inVORNPageItemBaseTextHelper::getText(int32_t start, int32_t end, bool tagged) {
    InterfacePtr<ITextModel> model(queryTextModel());
    if (!model || start >= end) return {};
    if (!tagged) {
        std::u16string plain;
        for (char16_t c : model->GetContent().Range(start, end)) {
            if (c == TextChars::kMarker) continue;
            if (c == TextChars::kAnchor)
                plain += u"&lt;FFCC&gt;";
            else
                plain += c;
        }
        return plain;
    }
    // The scope has to live through the export below, which runs under the settings in force. If
    // they cannot be set the result is empty.
    inVORNExportPrefsScope prefs;
    if (!prefs.isSet()) return {};
    std::u16string result = getFormattedText(GetUIDRef(model.get()), start, end);
    // What stands before the first paragraph style tag is dropped as header. An export without
    // such a tag is kept whole.
    size_t first = result.find(u"<pstyle:");
    if (first != std::u16string::npos) result.erase(0, first);
    // An export that ends in a line break ends with a closed paragraph, so the style of the
    // paragraph that follows is named too. A range in style A with a paragraph of style B behind
    // it ends in a tag for B, which is read from the character at end, the first one outside the
    // range.
    if (result.size() >= 2 && result.compare(result.size() - 2, 2, u"\r\n") == 0) {
        UID style = model->GetContent().ParaAt(end).style;
        InterfacePtr<IStyleInfo> styleInfo(GetUIDRef(model.get()).GetDataBase(), style, IID_ISTYLEINFO);
        if (styleInfo) result += u"<pstyle:" + styleInfo->GetName() + u">";
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "getText processed result %ls\n", result.c_str());
    return result;
}

// Markers and anchors stay in, so the character at index i of the result is the one at start + i
// in the story.
std::u16string inVORNPageItemBaseTextHelper::getCharacters(int32_t start, int32_t end) {
    InterfacePtr<ITextModel> model(queryTextModel());
    if (!model || start >= end) return {};
    return model->GetContent().Range(start, end);
}

void inVORNPageItemBaseTextHelper::stripLeadingTags(std::u16string& text, bool strip) {
    if (strip) dtpStringToVORN::stripLeadingTags(text);
}

// A story without lock data counts as not modifiable, and the assertion reports it.
bool inVORNPageItemBaseTextHelper::canModify() {
    InterfacePtr<ITextModel> model(queryTextModel());
    InterfacePtr<IItemLockData> itemLockData(model, IID_IITEMLOCKDATA);
    return DTP_ASSERT(itemLockData) && !itemLockData->GetInsertLock();
}

void inVORNPageItemBaseTextHelper::updateTagging(const dtpRef& reference, int32_t position) {
    InterfacePtr<ITextModel> model(queryTextModel());
    if (!DTP_ASSERT(model)) return;
    const UIDRef story = GetUIDRef(model.get());
    UID elem = XMLStructure::ElementAt(story.GetDataBase(), story.GetUID(), position);
    // Without an element at the position there is nothing to carry the reference, and the story
    // stays as it was.
    if (!DTP_ASSERT(elem != kInvalidUID)) return;
    inVORNLogicUtils::setElementAttributes(UIDRef(story.GetDataBase(), elem), reference);
}

// An empty range is a success without a command. replaceText relies on this when an element has no
// content yet. A reversed range is refused, since the command takes a length and would get a
// negative one.
bool inVORNPageItemBaseTextHelper::deleteText(int32_t start, int32_t end) {
    if (start == end) return true;
    if (end < start)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "no range from %d to %d", start, end);
    InterfacePtr<ITextModel> model(queryTextModel());
    InterfacePtr<ITextModelCmds> textModelCmds(model, IID_ITEXTMODELCMDS);
    if (!DTP_ASSERT(textModelCmds)) return false;
    return process(textModelCmds->DeleteCmd(start, end - start), "deleteCmd").succeeded();
}

// The destination must lie outside the range, and both borders count as inside: for 5 to 9, the
// destinations 5 through 9 are refused, while 4 and 10 are accepted.
bool inVORNPageItemBaseTextHelper::duplicateText(int32_t start, int32_t end, int32_t destination) {
    if (start >= end || (start <= destination && destination <= end))
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "cannot duplicate %d to %d at %d", start, end,
                        destination);
    InterfacePtr<ITextModel> model(queryTextModel());
    InterfacePtr<ITextModelCmds> textModelCmds(model, IID_ITEXTMODELCMDS);
    if (!DTP_ASSERT(textModelCmds)) return false;
    return process(textModelCmds->PasteCmd(destination, model->Copy(start, end)), "pasteCmd").succeeded();
}

// An invalid style is a success that changes nothing, so callers can pass on the answer of a
// lookup that found no style. The model is tested first: without one the call fails whatever the
// style.
bool inVORNPageItemBaseTextHelper::setParaStyle(ITextModel* model, int32_t position, UID style) {
    if (!model) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no text model");
    if (style == kInvalidUID) return true;
    InterfacePtr<ITextModelCmds> textModelCmds(model, IID_ITEXTMODELCMDS);
    if (!DTP_ASSERT(textModelCmds)) return false;
    // The length is 0 because a position is enough to name the paragraph.
    return process(textModelCmds->ApplyStyleCmd(position, 0, style, true, true), "applyStyleCmd").succeeded();
}

bool inVORNPageItemBaseTextHelper::markRange(ITextModel* model, const dtpXMLElement& element, int32_t start,
                                             int32_t end) {
    if (!model) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no text model");
    IDataBase* db = GetUIDRef(model).GetDataBase();
    // The element is created first with its tag alone; the attributes need its UID and follow one
    // by one.
    UID created = XMLStructure::MarkRange(db, GetUIDRef(model).GetUID(), start, end, element.name);
    // chkSuccess shows the failure.
    if (!inVORNLogicUtils::chkSuccess(created == kInvalidUID ? kFailure : kSuccess, "markRange CreateElement failed %d\n"))
        return false;
    InterfacePtr<IXMLElementCommands> xmlAttrUtils(GetUtilsBoss(), IID_IXMLELEMENTCOMMANDS);
    if (!DTP_ASSERT(xmlAttrUtils)) return false;
    bool all = true;
    // The call stands to the left of the "and" so that it runs even after an earlier attribute has
    // failed. With the operands swapped, the first failure would keep the remaining attributes
    // from being set.
    for (const auto& [name, value] : element.attributes)
        all = inVORNLogicUtils::chkSuccess(xmlAttrUtils->SetAttribute(UIDRef(db, created), name, value),
                                           "markRange CreateAttribute failed %d\n") &&
              all;
    return all;
}

bool inVORNPageItemBaseTextHelper::markRange(const dtpXMLElement& element, int32_t start, int32_t end) {
    InterfacePtr<ITextModel> model(queryTextModel());
    return markRange(model.get(), element, start, end);
}

// The number of inserted characters is of no use to these callers and is dropped;
// importTaggedTextAndMark needs it.
bool inVORNPageItemBaseTextHelper::importTaggedText(const std::u16string& text, int32_t position, bool plain) {
    int32_t length = 0;
    return textImportSequence(position, text, plain, length);
}

bool inVORNPageItemBaseTextHelper::importTaggedTextAndMark(const std::u16string& text, const dtpRef& reference,
                                                           int32_t position) {
    int32_t length = 0;
    // The element is laid over exactly what the import reports as inserted: 5 characters imported
    // at 10 are marked from 10 to 15. After a failed import nothing is marked.
    return textImportSequence(position, text, false, length) && markRange(reference, position, position + length);
}

// The new text goes in before the old one is deleted, so a failed import returns with the old text
// still in place. An empty text skips the import and leaves a plain deletion.
bool inVORNPageItemBaseTextHelper::replaceText(const std::u16string& text, int32_t start, int32_t end) {
    int32_t first = 0, stop = 0, lastBefore = 0, lastAfter = 0;
    getTextRange(first, stop, lastBefore, nullptr, nullptr);
    if (lastBefore < start)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "the text ends at %d, before %d", lastBefore, start);
    if (!text.empty() && !importTaggedText(text, start, false)) return false;
    getTextRange(first, stop, lastAfter, nullptr, nullptr);
    // The import pushed the old range back by as much as the text grew. With the range 10 to 15
    // and an end that moved from 40 to 43, the old text now lies at 13 to 18.
    return deleteText(start + lastAfter - lastBefore, end + lastAfter - lastBefore);
}

// Here the old range goes first, the reverse of replaceText, so start is still the right position
// for the import and no shift has to be worked out.
bool inVORNPageItemBaseTextHelper::replaceResolvedAttrib(const std::u16string& text, int32_t start, int32_t end) {
    return deleteText(start, end) && importTaggedText(text, start, false);
}

bool inVORNPageItemBaseTextHelper::textImportSequence(int32_t p, const std::u16string& pText, bool plain,
                                                      int32_t& length) {
    // The length is reset before the first way out, so an empty text reports 0. Callers may rely
    // on the value only when the call returns true.
    length = 0;
    InterfacePtr<ITextModel> model(queryTextModel());
    if (!model) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no text model");
    if (pText.empty()) return true;
    // Line breaks are normalised before the length is taken, so that the count agrees with the
    // characters that reach the story.
    const std::u16string text = normaliseLineBreaks(pText);
    InterfacePtr<ITextModelCmds> textModelCmds(model, IID_ITEXTMODELCMDS);
    if (!DTP_ASSERT(textModelCmds)) return false;
    // Text without tags, or text wanted plainly, needs neither markers nor a temporary story: one
    // insert command does it. With plain set, tags are inserted literally, character by character.
    if (plain || !holdsTags(text)) {
        length = static_cast<int32_t>(text.size());
        return process(textModelCmds->InsertCmd(p, text), "insertCmd").succeeded();
    }
    // Nothing is kept until the commit at the end. Each return before it leaves the sequence
    // uncommitted, and the marker paragraph goes with it.
    inVORNBaseCommandSequence sequence(PMString("0xa7a00kinVORNLogicStringKeyTextImportCmd"), true);
    bool success = false;
    {
        // The settings are needed for the export of the marker. The block ends their scope before
        // the sequence is committed.
        inVORNExportPrefsScope prefs;
        if (!prefs.isSet())
            return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "the export preferences could not be set");
        TaggedStringMerge merge(text, model.get());
        const UIDRef story = GetUIDRef(model.get());
        // The story now has a return at p, the x at p + 1 and another return at p + 2; the old
        // text goes on at p + 3. The first return cuts off the paragraph before p, so the value's
        // first style reaches the marker paragraph alone.
        if (process(textModelCmds->InsertCmd(p, kMarkerParagraph), "insertCmd").failed() ||
            !setParaStyle(model.get(), p + 1, merge.getFirstParaStyle()))
            return false;
        // Just the x is exported, from p + 1 to p + 2, without the returns around it.
        const std::u16string merged = merge.getMergeInto(getFormattedText(story, p + 1, p + 2));
        // A merge without its marker would import the header alone: the value would be lost.
        if (!merge.foundMarker())
            return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kFailed, "the merge found no marker");
        InterfacePtr<ICommand> importCmd(CmdUtils::CreateCommand(kinVORNTextImportCmdBoss));
        InterfacePtr<IinVORNTextImportData> importCmdData(importCmd, IID_IINVORNTEXTIMPORTDATA);
        if (!DTP_ASSERT(importCmd)) return false;
        if (!DTP_ASSERT(importCmdData)) return false;
        importCmdData->set(merged, story);
        if (!inVORNLogicUtils::processCommand(importCmd.get())) return false;
        // From here on success starts out true, and each later step, the deletion of the temporary
        // story included, can turn it false.
        success = true;
        {
            // The inner block makes the temporary story go before the flag is tested for the
            // commit; the early return below deletes it as well.
            deletePageItemOnDestruct temporary(importCmdData->getTarget(), success);
            InterfacePtr<ITextModel> sourceTextModel(importCmdData->getTarget(), IID_ITEXTMODEL);
            if (!DTP_ASSERT(sourceTextModel)) return false;
            const int32_t imported = sourceTextModel->TotalLength();
            // The last two characters of the temporary story are not copied: of 7 characters 5 are
            // pasted. With fewer than 3 nothing is left to paste, length stays 0 and the markers
            // are still taken out.
            if (imported >= 3) {
                length = imported - 2;
                // Pasting at p + 3 puts the value behind the whole marker paragraph, so p to p + 2
                // still hold the markers and can be deleted by position.
                success =
                    process(textModelCmds->PasteCmd(p + 3, sourceTextModel->Copy(0, length)), "pasteCmd").succeeded();
            }
            // The x and the second return go first. The value then begins at p + 1, directly after
            // the first return.
            success = success && process(textModelCmds->DeleteCmd(p + 1, 2), "deleteCmd").succeeded();
            // Deleting the return at p joins the paragraph before it with the value's first one.
            // The adjustment must come before that deletion, while the value's style can still be
            // read at p + 1.
            int32_t joinStart = p, joinEnd = p + 1;
            if (success) adjustRangeForDelete(joinStart, joinEnd);
            success = success && process(textModelCmds->DeleteCmd(p, 1), "deleteCmd").succeeded();
            // With both markers gone the value lies from p to p + length, so this position is in
            // the paragraph where the value ends and the old text goes on.
            if (success && !dtpLog::getInstance().getDynamicConfig("replaceStyleOverrides").empty())
                success = setParaStyle(model.get(), p + length, merge.getLastParaStyle());
        }
    }
    // By now the settings are restored and the temporary story is deleted, so a failure there has
    // already reached the flag.
    if (success) sequence.commit();
    return success;
}

// The name is looked up three times: at the start, after the event that announces the creation,
// and after the command. The last lookup decides the answer, not the result of the command.
UID inVORNPageItemBaseTextHelper::getStyleUID(const std::u16string& name, const UIDRef& workspace) {
    InterfacePtr<IStyleList> styles(workspace, IID_ISTYLELIST);
    UID style = inVORNCompatUtils::getParaStyleUID(styles.get(), name);
    if (style != kInvalidUID) return style;
    IDataBase* db = workspace.GetDataBase();
    // The document is reached through the root of the workspace's database; without a database the
    // helper gets an invalid UID.
    inVORNDocumentHelper document(UIDRef(db, db ? db->GetRootUID() : kInvalidUID));
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    // A handler of the event may make the style itself: then nothing is missing and nothing made.
    events.beforeParagraphStyleCreation(&document, name);
    style = inVORNCompatUtils::getParaStyleUID(styles.get(), name);
    if (style != kInvalidUID) return style;
    // The user is told only once the handlers have had their turn and the style is still missing.
    DTP_USER_ALERT_WITH_DETAIL("0xa7a00kVORNStyleNotFoundKey", name, dtpLog::kWarning);
    InterfacePtr<ICommand> createStyleCmd(CmdUtils::CreateCommand(kCreateParaStyleCmdBoss));
    InterfacePtr<IStyleInfo> createStyleData(createStyleCmd, IID_ISTYLEINFO);
    if (!DTP_ASSERT(createStyleCmd && createStyleData)) return kInvalidUID;
    createStyleData->SetName(name);
    createStyleData->SetKind(IStyleInfo::kParagraph);
    createStyleCmd->SetItemList(UIDList(workspace));
    // A failed command is logged; the style is looked up again whatever it answered.
    (void)inVORNLogicUtils::processCommand(createStyleCmd.get());
    events.afterParagraphStyleCreation(&document, name);
    return inVORNCompatUtils::getParaStyleUID(styles.get(), name);
}

bool inVORNPageItemBaseTextHelper::modifyResolvedAttrib(const std::u16string& text, const dtpRef& reference,
                                                        int32_t start, int32_t end) {
    // A paragraph style at the front cannot go inside the old element, so the range is deleted
    // with it and a new element is laid over the import.
    if (beginsWithParagraphStyleTag(text)) return deleteText(start, end) && importTaggedTextAndMark(text, reference, start);
    InterfacePtr<ITextModel> model(queryTextModel());
    if (!model) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no text model");
    const UIDRef story = GetUIDRef(model.get());
    const UID elem = XMLStructure::ElementAt(story.GetDataBase(), story.GetUID(), start);
    if (!DTP_ASSERT(elem != kInvalidUID)) return false;
    inVORNLogicUtils::setElementAttributes(UIDRef(story.GetDataBase(), elem), reference);
    // The element's own markers take one character at each end. For an element from 20 to 30 the
    // content is 21 to 29, and the new text goes in at 21, inside the element, which survives.
    return replaceText(text, start + 1, end - 1);
}

void inVORNPageItemBaseTextHelper::copyRangeInto(dtpPageItemTextHelper* target, int32_t start, int32_t end,
                                                 int32_t destination) {
    // A null target, or one that is not a helper of this host, has no text model to paste into,
    // and the call does nothing.
    auto* host = dynamic_cast<inVORNPageItemBaseTextHelper*>(target);
    if (start >= end || !host) return;
    InterfacePtr<ITextModel> model(queryTextModel());
    InterfacePtr<ITextModel> targetModel(host->queryTextModel());
    InterfacePtr<ITextModelCmds> textModelCmds(targetModel, IID_ITEXTMODELCMDS);
    if (!model || !DTP_ASSERT(textModelCmds)) return;
    inVORNBaseCommandSequence sequence(PMString("0xa7a00kinVORNLogicStringKeyTextImportCmd"), true);
    // The copy is taken from this helper's story and the command belongs to the target's. A failed
    // paste leaves the sequence uncommitted.
    if (process(textModelCmds->PasteCmd(destination, model->Copy(start, end)), "pasteCmd").succeeded())
        sequence.commit();
}

void inVORNPageItemBaseTextHelper::adjustRangeForDelete(int32_t& start, int32_t& end) {
    if (start <= 0) return;
    InterfacePtr<ITextModel> model(queryTextModel());
    if (!DTP_ASSERT(model)) return;
    const StoryText& text = model->GetContent();
    // There must be a character at end whose style can be taken over.
    if (end >= text.Length()) return;
    const auto [paraStart, paraEnd] = text.ParagraphAt(start);
    // A deletion that ends inside the paragraph joins nothing, so the style stays.
    if (end < paraEnd) return;
    // Ordinary text before start survives the deletion, and its paragraph keeps its own style.
    for (int32_t i = paraStart; i < start; ++i)
        if (text.Text()[i] != TextChars::kMarker) return;
    // The attributes are held by value because the style command below changes the story they are
    // read from.
    const ParaAttributes after = text.ParaAt(end);
    // The style run that holds end must begin after start: else the paragraph has that style already.
    int32_t runStart = end;
    while (runStart > 0 && text.ParaAt(runStart - 1).style == after.style) --runStart;
    // With a paragraph from 10 to 15 and another style beginning at 15, the run starts at 15,
    // after a start of 10, and the style is taken over. If the run reaches back to start, both
    // sides share the style and nothing is done, even where their overrides differ.
    if (after.style == kInvalidUID || runStart <= start) return;
    InterfacePtr<ITextModelCmds> textModelCmds(model, IID_ITEXTMODELCMDS);
    if (!DTP_ASSERT(textModelCmds) ||
        process(textModelCmds->ApplyStyleCmd(paraStart, paraEnd - paraStart, after.style, true, true), "applyStyleCmd")
            .failed())
        return;
    // The overrides follow the style, and only after its command has succeeded.
    if (!after.overrides.empty()) model->SetParagraphOverrides(paraStart, paraEnd, after.overrides);
}

void inVORNPageItemBaseTextHelper::addBreakChar(int32_t position, int32_t) {
    InterfacePtr<ITextModel> model(queryTextModel());
    InterfacePtr<ITextModelCmds> textModelCmds(model, IID_ITEXTMODELCMDS);
    // The break is a column break in each case; the second argument has no influence.
    if (!DTP_ASSERT(textModelCmds)) return;
    (void)process(textModelCmds->InsertBreakCmd(position, TextBreak::kColumn), "insertBreakCmd");
}

bool inVORNPageItemBaseTextHelper::getTagFormatting(int32_t position, std::u16string& prefix, std::u16string& suffix,
                                                    bool strip) {
    // Both are emptied first, so a caller that ignores the result, as appendTagFormatting does,
    // adds no stale tags.
    prefix.clear();
    suffix.clear();
    InterfacePtr<ITextModel> model(queryTextModel());
    InterfacePtr<ITextModelCmds> textModelCmds(model, IID_ITEXTMODELCMDS);
    if (!DTP_ASSERT(textModelCmds)) return false;
    const std::u16string placeholder = kTagFormattingPlaceholder;
    const int32_t length = static_cast<int32_t>(placeholder.size());
    std::u16string tagged;
    {
        // The placeholder takes the formatting around it and goes with the sequence: no trace.
        inVORNBaseCommandSequence probe(PMString("Tag formatting"), true);
        if (process(textModelCmds->InsertCmd(position + 1, placeholder), "insertCmd").failed()) return false;
        // The reading has to happen inside this block, while the placeholder is in the story. The
        // sequence is not committed, so the end of the block takes the placeholder out again.
        tagged = getText(position + 1, position + 1 + length, true);
    }
    // Stripping comes before the search, because it shortens the text and would make a position
    // found earlier wrong.
    if (strip) dtpStringToVORN::stripLeadingTags(tagged);
    const size_t at = tagged.find(placeholder);
    if (at == std::u16string::npos)
        return DTP_FAIL_ALERT_FALSE(dtpStatus::kFailed, "Couldn't find VORNTEMP text");
    // What stands before the placeholder opens the formatting and what follows closes it: for a
    // bold tag, VORNTEMP and a closing tag, the two tags become prefix and suffix.
    prefix = tagged.substr(0, at);
    suffix = tagged.substr(at + placeholder.size());
    return true;
}

void inVORNPageItemBaseTextHelper::appendTagFormatting(std::u16string& text, const std::u16string& content,
                                                       int32_t start, int32_t) {
    std::u16string prefix, suffix;
    // Leading tags are kept for the first piece and stripped once text holds something. If no
    // formatting can be read, the content is appended bare.
    getTagFormatting(start, prefix, suffix, !text.empty());
    text += prefix + content + suffix;
}

std::u16string inVORNPageItemBaseTextHelper::getConvertedText(int32_t start, int32_t end,
                                                              const std::u16string& comparisonText) {
    std::u16string text = getText(start, end, true);
    if (!text.empty()) dtpStringToVORN::getInstance().convert(text, comparisonText);
    return text;
}

std::u16string inVORNPageItemBaseTextHelper::convertToVORNMarkup(const std::u16string& text,
                                                                 const std::u16string& comparisonText) {
    // The conversion works in place, so it is given a copy and the caller's text stays untouched.
    std::u16string converted = text;
    dtpStringToVORN::getInstance().convert(converted, comparisonText);
    return converted;
}

void inVORNPageItemBaseTextHelper::normaliseMarkup(std::u16string& text) {
    dtpStringToVORN::getInstance().replaceControlCharacters(text);
}

std::unique_ptr<dtpPageItem> inVORNPageItemBaseTextHelper::createUpdateFollowUp() { return nullptr; }
