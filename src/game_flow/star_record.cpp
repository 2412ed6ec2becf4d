#include "game_flow/star_record.h"

#include <algorithm>

#include "gameplay/coolness_share.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "shared/asset_list.h"
#include "shared/shared_variable.h"
#include "shared/star_shares.h"

platform::RequiredReferences StarRecord::Required() const {
    using platform::Require;
    return {Require("levelSet", levelSet),
            Require("currentLevel", currentLevel),
            Require("coolness", coolness),
            Require("totalCoolness", totalCoolness),
            Require("filterWin", filterWin),
            Require("twoStarShare", twoStarShare),
            Require("threeStarShare", threeStarShare),
            Require("starsEarned", starsEarned),
            Require("bestStars", bestStars),
            Require("starTotal", starTotal),
            Require("setCleared", setCleared)};
}

std::string StarRecord::KeyOf(const std::string& levelName) {
    return kKeyPrefix + levelName;
}

void StarRecord::OnCreate() {
    starTotal->SetValue(SumOfBests());
}

void StarRecord::RecordResult() {
    const int index = currentLevel->Value();
    const int earned =
        StarsEarned(CoolnessShare(coolness->Value(), totalCoolness->Value()), filterWin->Value(),
                    {twoStarShare->Value(), threeStarShare->Value()});
    starsEarned->SetValue(earned);
    const std::string name = LevelName(index);
    int best = SavedBest(index);
    if (!name.empty() && earned > best) {
        best = earned;
        GetWorld().Prefs().SetInt(KeyOf(name), best);
    }
    bestStars->SetValue(std::max(best, earned));
    starTotal->SetValue(SumOfBests());
    setCleared->SetValue(earned > 0 && index == levelSet->Count() - 1);
}

int StarRecord::MostTotal() const {
    return levelSet ? kMostStars * levelSet->Count() : 0;
}

std::string StarRecord::LevelName(int index) const {
    if (!levelSet || index < 0 || index >= levelSet->Count()) return {};
    const platform::ObjectTemplate* level = levelSet->Get(index).Template();
    return level ? level->Name() : std::string{};
}

int StarRecord::SavedBest(int index) const {
    const std::string name = LevelName(index);
    if (name.empty()) return 0;
    return std::clamp(GetWorld().Prefs().GetInt(KeyOf(name), 0), 0, kMostStars);
}

int StarRecord::SumOfBests() const {
    int sum = 0;
    for (int i = 0; levelSet && i < levelSet->Count(); ++i) sum += SavedBest(i);
    return sum;
}
