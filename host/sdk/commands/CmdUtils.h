#pragma once
// Running commands and command sequences.

#include "ICommand.h"
#include "ICommandSequence.h"

class CmdUtils {
public:
    enum Priority : int32_t { kLowestPriority = 0, kLowPriority = 1, kMediumPriority = 2, kHighPriority = 3 };

    // A new command of the class, counted; null when the class has no ICommand.
    static ICommand* CreateCommand(ClassID cls);
    // Runs the command now. Sets and returns the global error code; a failed command's changes are
    // undone and it is not notified.
    static ErrorCode ProcessCommand(ICommand* cmd);
    // Queues the command until ProcessScheduledCmds; higher priority first, then in queue order.
    static ErrorCode ScheduleCommand(ICommand* cmd, Priority priority = kMediumPriority);
    // Runs the queue; the global error code is then that of the first command that failed.
    static ErrorCode ProcessScheduledCmds();

    // The sequence stays the host's until it is ended or aborted; null when the host refuses.
    static ICommandSequence* BeginCommandSequence();
    static IAbortableCmdSeq* BeginAbortableCmdSeq();
    // Ends (commits) a plain or abortable sequence.
    static ErrorCode EndCommandSequence(ICommandSequence* sequence);
    static void AbortCommandSequence(IAbortableCmdSeq* sequence);
    static SequenceMark SetSequenceMark(IAbortableCmdSeq* sequence);
    // Undoes what followed the mark. A mark of another or an ended sequence, or one that a roll-back
    // to an earlier mark passed over, is refused: the global error code becomes kFailure.
    static void RollBackCommandSequence(IAbortableCmdSeq* sequence, const SequenceMark& mark);
};
