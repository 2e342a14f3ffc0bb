#pragma once
// Plays a flow's text in the host of the test as `vornhost --ui-flow` plays a file (the steps before
// the job, then the rest), and the scripted user's failures as lines for a test's message. For
// test programs that link the host program's flow library.

#include "HostApp.h"
#include "UIFlow.h"

#include <gtest/gtest.h>

#include <string>

inline bool PlayInProcess(const std::string& text) {
    UIFlow flow;
    std::string error;
    EXPECT_TRUE(flow.Parse(text, error)) << error;
    const bool played = flow.RunUntilJob() && flow.RunRest();
    return flow.Finish() && played;
}

inline std::string FlowFailures(HostApp& app) {
    std::string all;
    for (const std::string& line : app.UI().User().Failures()) all += line + "\n";
    return all;
}
