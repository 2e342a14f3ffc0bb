#pragma once
// The journal behind commands, sequences and undo. While a frame (a command or a sequence) is open,
// every change of a persistent object records the object's state before the change, its creation
// or its deletion. Aborting a frame or rolling back to a mark undoes the entries after it; ending
// the outermost frame turns its entries into one named undo step.

#include "Boss.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class Journal {
public:
    using FrameID = int32_t;

    FrameID BeginFrame(const std::u16string& name, bool isCommand, bool autoUndo = false);
    void SetFrameName(FrameID frame, const std::u16string& name);
    bool IsOpen(FrameID frame) const { return indexOf(frame) >= 0; }
    // Commits the frame (and any frame still open inside it): nested frames fold into their parent.
    void EndFrame(FrameID frame);
    // Undoes everything the frame (and any frame inside it) changed.
    void AbortFrame(FrameID frame);
    // A position in the journal inside the frame; -1 when the frame is not open.
    int64_t SetMark(FrameID frame);
    // Undoes what followed the mark; false when the frame is not open or the mark is not its own.
    bool RollBack(FrameID frame, int64_t mark);

    bool IsRecording() const { return !frames_.empty() && !applying_; }
    void RecordChange(IDataBase* db, UID uid);
    void RecordCreate(IDataBase* db, UID uid, UID previousNextUID);
    void RecordDelete(IDataBase* db, UID uid, ClassID cls, ObjectState state);

    // Undoes the last step; false when there is none or a frame is open.
    bool Undo();
    std::vector<std::u16string> UndoStepNames() const;
    void ClearUndo() { steps_.clear(); }
    void ForgetDataBase(IDataBase* db);

private:
    enum class Kind { Changed, Created, Deleted };
    struct Entry {
        Kind kind;
        IDataBase* db;
        UID uid;
        ClassID cls;
        UID previousNextUID;
        ObjectState state;
    };
    struct Frame {
        FrameID id;
        size_t start;
        std::u16string name;
        bool isCommand;
        bool autoUndo;
    };
    struct Step {
        std::u16string name;
        std::vector<Entry> entries;
    };
    int indexOf(FrameID frame) const;
    void undoTo(size_t position);
    void apply(const Entry& entry);
    void newBoundary();

    std::vector<Frame> frames_;
    std::vector<Entry> entries_;
    std::vector<Step> steps_;
    std::set<std::pair<IDataBase*, UID>> recorded_;  // objects with an entry since the last boundary
    FrameID nextFrame_ = 1;
    bool applying_ = false;
};
