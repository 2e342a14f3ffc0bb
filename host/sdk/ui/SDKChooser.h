#pragma once
// What the host's choosers share: a title, and an answer (a path, or a cancel) that the headless
// host takes from the UI's chooser queue, recording the chooser by its kind.

#include "PMString.h"

#include <string>

class SDKChooser {
public:
    void SetTitle(const PMString& title) { title_ = title; }
    bool IsChosen() const { return chosen_; }
    // The chosen path (UTF-8 as PMString); empty when none was chosen.
    PMString GetPath() const { return path_; }

protected:
    explicit SDKChooser(const char* kind) : kind_(kind) {}
    // Takes the next answer of the queue; the proposed name is recorded with the chooser.
    void Answer(const std::u16string& proposedName = {});
    // Chooses nothing after all (the user took the answer back).
    void Withdraw() {
        chosen_ = false;
        path_ = PMString();
    }

private:
    const char* kind_;
    PMString title_;
    bool chosen_ = false;
    PMString path_;
};
