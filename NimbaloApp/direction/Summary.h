#pragma once
// The words every automatic edit reports itself with (a counted noun, phrases
// joined into one sentence) and the one order review issues are handed out in.
#include <cstdint>
#include <string>
#include <vector>

#include "OstrelKit/analysis/ReviewInput.h"

namespace nimbalo::Summary {

// "1 title", "0 titles", "2 camera moves": the plural only adds "s".
std::string count(int64_t n, const std::string& noun);
// "One, two and three": no comma before "and", the first character upper-cased,
// nothing else touched; no phrases give the empty text.
std::string sentence(const std::vector<std::string>& phrases);

// Earlier start first, then the kind's name in plain character order.
bool issueBefore(const ostrel::ReviewIssue& a, const ostrel::ReviewIssue& b);
// A stable sort by issueBefore: issues equal in both keep their order.
void sortIssues(std::vector<ostrel::ReviewIssue>& issues);

}  // namespace nimbalo::Summary
