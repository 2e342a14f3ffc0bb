#pragma once
// The UI flow's steps on tree views: print or check the rows, and click a shown row or its expander.
// Each takes the line's words (the verb first) and answers false with the reason.

#include <string>
#include <vector>

namespace TreeFlowSteps {
// rows TREE [FILE]
bool CheckRows(const std::vector<std::string>& words, std::string& error);
bool Rows(const std::vector<std::string>& words, std::string& failure);
// select|expand|collapse TREE ROW
bool CheckRow(const std::vector<std::string>& words, std::string& error);
bool Select(const std::vector<std::string>& words, std::string& failure);
bool Expand(const std::vector<std::string>& words, std::string& failure);
bool Collapse(const std::vector<std::string>& words, std::string& failure);
}  // namespace TreeFlowSteps
