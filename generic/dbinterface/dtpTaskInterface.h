#pragma once
// Client of the server's workflow service: the tasks of a version, taking a task over (lock) and
// handing it back (release) with values for its variables. Keeps no state.

#include "dtpFetchResult.h"
#include "dtpTaskInfo.h"

#include <string>
#include <vector>

class dtpTaskInterface {
public:
    static dtpTaskInterface& getInstance();

    // The tasks of the version in the server's order, each with the status "OK". Failed when not
    // connected or when the call failed (reported), so that "no tasks" is told from "not known".
    dtpFetchResult<std::vector<dtpTaskInfo>> getTaskList(const std::u16string& versionID);
    // The task as the server answers the lock, with `locked` set and the server's status; a
    // default task (empty status) when not connected or when the call failed.
    dtpTaskInfo lockTask(const dtpTaskInfo::ID& taskID);
    // The task as the server answers the release, with the server's status. Each variable is
    // sent with its name, type and value only; the note is always sent.
    dtpTaskInfo releaseTask(const dtpTaskInfo::ID& taskID, bool cancel, const std::vector<dtpTaskInfo::Variable>& variables,
                            const std::u16string& note);

private:
    dtpTaskInterface() = default;
};
