// Every number a project file stores, set to a value no edit makes: the
// file is either refused naming the field, or loads with the value brought
// into range and named, so none is shown, exported or saved back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OstrelKit/project/ProjectFileRanges.h"
#include "ProjectSamples.h"

namespace ostrel {
namespace {

// No number of a loaded project is this large: the longest time is a day.
constexpr double kLargest = 1e5;
constexpr double kRecording = 6.5;  // the sample's two clips

// The JSON pointers of every number in `v`.
void numbersIn(const json::Value& v, const json::Value::json_pointer& at,
               std::vector<json::Value::json_pointer>& out) {
    if (v.is_number()) {
        out.push_back(at);
    } else if (v.is_object()) {
        for (const auto& [key, item] : v.items()) numbersIn(item, at / key, out);
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) numbersIn(v[i], at / i, out);
    }
}

// The first number of `v` beyond kLargest, as its pointer; empty when none.
std::string firstTooLarge(const json::Value& v) {
    std::vector<json::Value::json_pointer> all;
    numbersIn(v, json::Value::json_pointer(), all);
    for (const auto& p : all)
        if (!(std::fabs(v.at(p).get<double>()) <= kLargest)) return p.to_string();
    return {};
}

TEST(ProjectFileRanges, EveryStoredNumberIsRefusedOrBroughtIntoRange) {
    const json::Value sample = toJson(samples::project());
    {
        ProjectFile p = samples::project();
        ASSERT_TRUE(ProjectFileRanges::bringIntoRange(p, kRecording).empty());
        ASSERT_EQ(firstTooLarge(sample), "");
    }
    std::vector<json::Value::json_pointer> fields;
    numbersIn(sample, json::Value::json_pointer(), fields);
    ASSERT_GT(fields.size(), 100u);

    const json::Value hostile[] = {-1e300, 1e300, "NaN", -0.0};
    for (const auto& field : fields) {
        for (const auto& value : hostile) {
            const std::string where = field.to_string() + " = " + value.dump();
            json::Value spoiled = sample;
            spoiled[field] = value;
            auto read = ProjectFile::decode(json::dump(spoiled).value());
            if (!read) {
                // Refused: the reason names the record.
                const auto* e = std::get_if<json::DecodeError>(&read.error());
                ASSERT_TRUE(e) << where;
                const std::string record = field.to_string().substr(1, field.to_string().find('/', 1) - 1);
                EXPECT_TRUE(e->path().starts_with(record)) << where << ": " << e->what();
                continue;
            }
            // A value the reader kept as it was must be brought into range and named.
            const json::Value asRead = toJson(*read);
            const bool kept = asRead.contains(field) && asRead.at(field) == value && value.is_number();
            const auto changed = ProjectFileRanges::bringIntoRange(*read, kRecording);
            const json::Value loaded = toJson(*read);
            if (kept && std::fabs(value.get<double>()) > kLargest) {
                EXPECT_FALSE(changed.empty()) << where << ": loaded without a notice";
            }
            EXPECT_EQ(firstTooLarge(loaded), "") << where;
            EXPECT_TRUE(read->encoded()) << where;
            // Brought into range once and for all: a second pass changes nothing.
            ProjectFile again = *read;
            EXPECT_EQ(ProjectFileRanges::bringIntoRange(again, kRecording), std::vector<std::string>{}) << where;
            EXPECT_EQ(again, *read) << where;
        }
    }
}

}  // namespace
}  // namespace ostrel
