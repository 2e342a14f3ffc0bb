#pragma once
// The host's command processor: the global error code, the queue of scheduled commands, the
// installed interceptors, and the test hooks that make commands of a class fail or sequences be
// refused.

#include "ICommand.h"
#include "ICommandInterceptor.h"
#include "InterfacePtr.h"

#include <map>
#include <set>

class Journal;
#include <vector>

class CommandProcessor {
public:
    explicit CommandProcessor(Journal& journal) : journal_(journal) {}
    ErrorCode GetErrorCode() const { return errorCode_; }
    void SetError(ErrorCode code, const PMString* text);
    // The text given with the code; empty when none was given.
    const PMString& GetErrorText() const { return errorText_; }

    ErrorCode Process(ICommand* cmd);
    void Schedule(ICommand* cmd, int32_t priority);
    ErrorCode ProcessScheduled();
    size_t ScheduledCount() const { return queue_.size(); }
    // Drops the queued commands and the interceptors (before their libraries go).
    void ClearScheduled() {
        queue_.clear();
        interceptors_.clear();
    }

    // Interceptors see each command first, in the order they were installed; one that handles a
    // command takes it over: the command does not run and counts as a success.
    void InstallInterceptor(ICommandInterceptor* interceptor);
    void DeinstallInterceptor(ICommandInterceptor* interceptor);

    // Test hooks.
    void SetFailing(ClassID cls, bool fail);
    void SetRefuseSequences(bool refuse) { refuseSequences_ = refuse; }
    bool RefusesSequences() const { return refuseSequences_; }
    // How many commands of the class were given to Process since the last reset, failed ones too.
    int32_t CountOf(ClassID cls) const {
        auto found = counts_.find(cls);
        return found == counts_.end() ? 0 : found->second;
    }
    int32_t TotalCount() const {
        int32_t total = 0;
        for (const auto& [cls, count] : counts_) total += count;
        return total;
    }
    void ResetCounts() { counts_.clear(); }
    // Names of the commands processed successfully, in order, while a test keeps them: the list
    // would grow for the life of the process.
    void KeepHistory(bool keep) {
        keepHistory_ = keep;
        if (!keep) history_.clear();
    }
    const std::vector<std::u16string>& History() const { return history_; }

private:
    struct Scheduled {
        int32_t priority;
        uint64_t order;
        InterfacePtr<ICommand> cmd;
    };
    Journal& journal_;
    ErrorCode errorCode_ = kSuccess;
    PMString errorText_;
    // True when an interceptor took the command over.
    bool intercepted(ICommand* cmd, bool scheduling);
    std::vector<Scheduled> queue_;
    std::vector<InterfacePtr<ICommandInterceptor>> interceptors_;
    uint64_t nextOrder_ = 0;
    std::set<ClassID> failing_;
    std::map<ClassID, int32_t> counts_;
    bool refuseSequences_ = false;
    bool keepHistory_ = false;
    std::vector<std::u16string> history_;
};
