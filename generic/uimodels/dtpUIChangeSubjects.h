#pragma once
// The user interface's process-wide change subjects: DbConnectionChange (after a log-in or a
// reload), DbContextWorkspaceChange (after the session's context or version changed) and
// DbTemplateTypeChange (after the front document's template kind changed). Panels and trees
// observe them and empty or refill what they show.

#include "Subject.h"

template <class Tag>
class dtpUIChangeSubject : public Subject {
public:
    // Created on first use, so that observers made during static initialisation find it.
    static dtpUIChangeSubject& instance() {
        static dtpUIChangeSubject theInstance;
        return theInstance;
    }

private:
    dtpUIChangeSubject() = default;
};

using DbConnectionChange = dtpUIChangeSubject<struct DbConnectionChangeTag>;
using DbContextWorkspaceChange = dtpUIChangeSubject<struct DbContextWorkspaceChangeTag>;
using DbTemplateTypeChange = dtpUIChangeSubject<struct DbTemplateTypeChangeTag>;
