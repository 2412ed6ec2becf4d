/*
 * Writes small tuning files and checks whether they load and, if not, which field the report
 * blames. Equal shares are allowed, so 0.7 three times passes, while a win share of 0.9 above a
 * two-star share of 0.8 is blamed on /twoStarShare.
 */
#include "app/tuning.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

struct StarCase {
    const char* json;
    bool ok;
    const char* faultPath;
};

TEST(TuningTest, StarSharesMustRiseFromTheWinShare) {
    const StarCase cases[] = {
        {R"({})", true, ""},
        {R"({"twoStarShare": 0.8, "threeStarShare": 0.9})", true, ""},
        {R"({"filterWin": 0.7, "twoStarShare": 0.7, "threeStarShare": 0.7})", true, ""},
        {R"({"filterWin": 0.9, "twoStarShare": 0.8})", false, "/twoStarShare"},
        {R"({"twoStarShare": 0.95, "threeStarShare": 0.9})", false, "/threeStarShare"},
        {R"({"threeStarShare": 1.5})", false, "/threeStarShare"},
    };
    const testing_support::TempDir dir;
    for (const StarCase& c : cases) {
        const auto file = dir.Path() / "tuning.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // ReadTuning opens the file.
        std::ofstream(file) << c.json;
        ContentReport report;
        const auto tuning = app::ReadTuning(file, report);
        EXPECT_EQ(tuning.has_value(), c.ok) << c.json << "\n" << report.Text();
        if (!c.ok) {
            EXPECT_NE(report.Text().find(c.faultPath), std::string::npos) << report.Text();
        }
    }
}

}  // namespace
