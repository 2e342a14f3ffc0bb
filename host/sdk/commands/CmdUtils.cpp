// Running commands and command sequences.
#include "CmdUtils.h"

#include "Boss.h"
#include "CommandProcessor.h"
#include "HostApp.h"
#include "Journal.h"

namespace {

// A sequence is a frame of the journal; the object lives until it is ended or aborted.
class CommandSequence final : public IAbortableCmdSeq {
public:
    // Every sequence opens an unnamed frame that is not a command. While it is the outermost frame
    // and still has no name, a command begun inside lends it one.
    CommandSequence(bool abortable) : abortable_(abortable) {
        frame_ = HostApp::Current()->GetJournal().BeginFrame(std::u16string(), false);
    }
    IPMUnknown* QueryInterface(PMIID iid) const override {
        // One class serves both kinds, so the abortable interface is answered only when the
        // sequence was begun as abortable.
        if (iid == IID_ICOMMANDSEQUENCE || (abortable_ && iid == IID_IABORTABLECMDSEQ)) {
            // The pointer handed out is counted; the caller must release it.
            AddRef();
            return const_cast<CommandSequence*>(this);
        }
        return nullptr;
    }
    void AddRef() const override { ++refs_; }
    void Release() const override {
        // refs_ starts at 1, and that first reference is the one EndCommandSequence or
        // AbortCommandSequence gives up.
        if (--refs_ == 0) delete this;
    }
    void SetName(const PMString& name) override {
        name_ = name.Translated();
        HostApp::Current()->GetJournal().SetFrameName(frame_, name_.GetText());
    }
    PMString GetName() const override { return name_; }
    Journal::FrameID Frame() const { return frame_; }
    bool IsAbortable() const { return abortable_; }

private:
    bool abortable_;
    Journal::FrameID frame_;
    PMString name_;
    mutable int32_t refs_ = 1;
};

CommandSequence* open(ICommandSequence* sequence) {
    // The cast is unchecked: it relies on sequences being made only by the two Begin functions
    // here. Null stays null.
    auto* seq = static_cast<CommandSequence*>(sequence);
    // A sequence also counts as closed when an enclosing frame ended or was aborted over it.
    return seq && HostApp::Current()->GetJournal().IsOpen(seq->Frame()) ? seq : nullptr;
}

}  // namespace

ICommand* CmdUtils::CreateCommand(ClassID cls) { return static_cast<ICommand*>(CreateObject(cls, IID_ICOMMAND)); }

ErrorCode CmdUtils::ProcessCommand(ICommand* cmd) { return HostApp::Current()->Commands().Process(cmd); }

ErrorCode CmdUtils::ScheduleCommand(ICommand* cmd, Priority priority) {
    HostApp::Current()->Commands().Schedule(cmd, priority);
    // Success means only that a command was given. It has not run yet, and its own failure shows
    // up in ProcessScheduledCmds.
    return cmd ? kSuccess : kFailure;
}

ErrorCode CmdUtils::ProcessScheduledCmds() { return HostApp::Current()->Commands().ProcessScheduled(); }

ICommandSequence* CmdUtils::BeginCommandSequence() {
    if (HostApp::Current()->Commands().RefusesSequences()) return nullptr;
    return new CommandSequence(false);
}

IAbortableCmdSeq* CmdUtils::BeginAbortableCmdSeq() {
    if (HostApp::Current()->Commands().RefusesSequences()) return nullptr;
    return new CommandSequence(true);
}

ErrorCode CmdUtils::EndCommandSequence(ICommandSequence* sequence) {
    CommandSequence* seq = open(sequence);
    if (!seq) return kFailure;
    // The frame is read before Release, which may delete the object.
    HostApp::Current()->GetJournal().EndFrame(seq->Frame());
    seq->Release();
    return kSuccess;
}

void CmdUtils::AbortCommandSequence(IAbortableCmdSeq* sequence) {
    CommandSequence* seq = open(sequence);
    // A plain sequence is left open and untouched; it can only be ended.
    if (!seq || !seq->IsAbortable()) return;
    HostApp::Current()->GetJournal().AbortFrame(seq->Frame());
    seq->Release();
}

SequenceMark CmdUtils::SetSequenceMark(IAbortableCmdSeq* sequence) {
    CommandSequence* seq = open(sequence);
    if (!seq || !seq->IsAbortable()) return {};
    // The mark carries the frame, but a roll-back passes only the mark's id and the journal checks
    // which frame it belongs to.
    return {seq->Frame(), HostApp::Current()->GetJournal().SetMark(seq->Frame())};
}

void CmdUtils::RollBackCommandSequence(IAbortableCmdSeq* sequence, const SequenceMark& mark) {
    CommandSequence* seq = open(sequence);
    // The journal is asked only for an open, abortable sequence; any refusal ends in the same
    // kFailure.
    bool rolledBack = seq && seq->IsAbortable() && HostApp::Current()->GetJournal().RollBack(seq->Frame(), mark.mark);
    if (!rolledBack) HostApp::Current()->Commands().SetError(kFailure, nullptr);
}
