#pragma once
// Replay of the two recordable actions of a message recording: making a document from a page
// plan (action 0) and placing a place request (action 1). The log plays back meanwhile, so the
// server replies the replayed calls ask for come from the recording. The loop over a recording
// folder (connect, then every "NNNNN_Action.dat" in turn) belongs to the caller.

#include <cstdint>
#include <memory>
#include <string>

class dtpDocument;

// The message number at the start of an action file name, read as "%5d" reads it; 0 when the
// name does not start with a number. Only numbers above 0 are replayed.
int32_t recordedActionNumber(const std::string& actionFileName);

// Replays one action file of the recording folder with message number n. currentDocument is
// the document that place actions run in: the first replayed place action opens the recorded
// document into it. An unreadable file or an unknown action code replays nothing.
bool replayRecordedAction(const std::string& actionFileName, int32_t n, std::unique_ptr<dtpDocument>& currentDocument);
// Action 0: four lines of context, workspace, plan object and its type.
void replayCreateDocFromPlan(const std::string& parameterFileName);
// Action 1: the "placedata" text of the request.
void replayPlace(const std::string& parameterFileName, std::unique_ptr<dtpDocument>& currentDocument);
