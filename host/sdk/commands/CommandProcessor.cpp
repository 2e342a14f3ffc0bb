// The command processor: global error code, scheduled commands and failure hooks for tests.
#include "CommandProcessor.h"

#include "Boss.h"
#include "Journal.h"

#include <algorithm>

void CommandProcessor::SetError(ErrorCode code, const PMString* text) {
    errorCode_ = code;
    // The text is replaced with the code, so an older command's text cannot stick to a newer
    // error.
    errorText_ = text ? *text : PMString();
}

ErrorCode CommandProcessor::Process(ICommand* cmd) {
    if (!cmd) {
        SetError(kFailure, nullptr);
        return kFailure;
    }
    // Commands run from inside another command pass through here too, so a later one clears an
    // earlier one's error. A command that runs several must therefore stop at the first failure,
    // as CCommandCollectionCmd does.
    SetError(kSuccess, nullptr);
    Boss* boss = GetBoss(cmd);
    if (boss) ++counts_[boss->GetClass()];
    // A command taken over opens no frame, enters no history and sends no notification, but it has
    // been counted.
    if (intercepted(cmd, false)) return kSuccess;
    // The test hook fails the command before a frame is opened, so there is nothing to undo.
    if (boss && failing_.count(boss->GetClass())) {
        SetError(kFailure, nullptr);
        return kFailure;
    }
    Journal& journal = journal_;
    // Named and translated only where the name is read: most commands run inside a named frame.
    std::u16string name;
    if (keepHistory_ || journal.ReadsCommandName()) {
        PMString named = cmd->GetName();
        named.Translate();
        name = named.GetText();
    }
    // The name is copied only when the history needs it again below; otherwise it is moved.
    Journal::FrameID frame = journal.BeginFrame(keepHistory_ ? name : std::move(name), true,
                                                cmd->GetUndoability() == ICommand::kAutoUndo);
    cmd->Execute();
    // Execute returns nothing, so the global code is how a command reports failure. Aborting the
    // frame also undoes commands that succeeded inside it.
    if (errorCode_ != kSuccess) {
        journal.AbortFrame(frame);
        return errorCode_;
    }
    journal.EndFrame(frame);
    if (keepHistory_) history_.push_back(std::move(name));
    // Notification comes after the frame has ended: an error set there is returned, but the
    // command's changes stay.
    cmd->ExecuteNotify();
    return errorCode_;
}

void CommandProcessor::Schedule(ICommand* cmd, int32_t priority) {
    if (!cmd || intercepted(cmd, true)) return;
    cmd->AddRef();
    queue_.push_back({priority, nextOrder_++, InterfacePtr<ICommand>(cmd)});
}

ErrorCode CommandProcessor::ProcessScheduled() {
    ErrorCode first = kSuccess;
    // Commands may schedule further commands while the queue runs; those run in this pass too.
    while (!queue_.empty()) {
        // The "smallest" element is the one with the highest priority, then the lowest order.
        // Queued as priorities 2, 3, 3, the second runs first, then the third, then the first.
        auto next = std::min_element(queue_.begin(), queue_.end(), [](const Scheduled& a, const Scheduled& b) {
            return a.priority != b.priority ? a.priority > b.priority : a.order < b.order;
        });
        // The command leaves the queue before it runs, because running it may schedule more, and a
        // push into the vector would invalidate the iterator.
        InterfacePtr<ICommand> cmd = std::move(next->cmd);
        queue_.erase(next);
        ErrorCode code = Process(cmd.get());
        if (first == kSuccess) first = code;
    }
    // A failure does not stop the queue, and later commands reset the code, so the first failure
    // is put back at the end, without its text.
    if (first != kSuccess) SetError(first, nullptr);
    return first;
}

void CommandProcessor::InstallInterceptor(ICommandInterceptor* interceptor) {
    if (!interceptor) return;
    for (const auto& installed : interceptors_)
        if (installed.get() == interceptor) return;
    interceptor->AddRef();
    interceptors_.emplace_back(interceptor);
}

void CommandProcessor::DeinstallInterceptor(ICommandInterceptor* interceptor) {
    std::erase_if(interceptors_, [interceptor](const auto& installed) { return installed.get() == interceptor; });
}

bool CommandProcessor::intercepted(ICommand* cmd, bool scheduling) {
    // An interceptor may install or remove interceptors while it is asked: ask a copy.
    auto interceptors = interceptors_;
    for (const auto& interceptor : interceptors) {
        auto result = scheduling ? interceptor->InterceptScheduleCommand(cmd) : interceptor->InterceptProcessCommand(cmd);
        // The first interceptor to handle the command ends the round; those installed after it are
        // not asked.
        if (result == ICommandInterceptor::kCmdHandled) return true;
    }
    return false;
}

void CommandProcessor::SetFailing(ClassID cls, bool fail) {
    if (fail)
        failing_.insert(cls);
    else
        failing_.erase(cls);
}
