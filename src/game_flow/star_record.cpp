/*
 * Turns a level's score into stars and keeps the best per level in the preferences. OnCreate
 * builds keys_ in level-set order, and RecordResult, SavedBest and SumOfBests look levels up in it
 * by index, so OnCreate has to run first. RecordResult saves a better result before it publishes
 * the sum.
 */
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
    keys_.clear();
    for (int i = 0; levelSet && i < levelSet->Count(); ++i) {
        const platform::ObjectTemplate* level = levelSet->Get(i).Template();
        // A level without a name still gets an empty entry, so positions in keys_ stay equal to
        // level indices.
        keys_.push_back(level && !level->Name().empty() ? KeyOf(level->Name()) : std::string{});
        // The entry of a first result is made now, so that saving it allocates nothing.
        if (!keys_.back().empty()) GetWorld().Prefs().ReserveKey(keys_.back());
    }
    starTotal->SetValue(SumOfBests());
}

void StarRecord::RecordResult() {
    const int index = currentLevel->Value();
    const int earned =
        StarsEarned(CoolnessShare(coolness->Value(), totalCoolness->Value()), filterWin->Value(),
                    {twoStarShare->Value(), threeStarShare->Value()});
    starsEarned->SetValue(earned);
    const std::string& key = KeyAt(index);
    int best = SavedBest(index);
    // An equal result writes nothing: with 2 saved, earning 2 leaves the preference alone and
    // earning 3 replaces it.
    if (!key.empty() && earned > best) {
        best = earned;
        GetWorld().Prefs().SetInt(key, best);
    }
    // The maximum matters for a level without a key: best stays 0 there, so earning 2 still shows
    // 2, though nothing is saved.
    bestStars->SetValue(std::max(best, earned));
    starTotal->SetValue(SumOfBests());
    setCleared->SetValue(earned > 0 && index == levelSet->Count() - 1);
}

int StarRecord::MostTotal() const {
    return levelSet ? kMostStars * levelSet->Count() : 0;
}

const std::string& StarRecord::KeyAt(int index) const {
    // Static, so the reference returned for an index out of range stays valid after the call.
    static const std::string kNone;
    if (index < 0 || index >= static_cast<int>(keys_.size())) return kNone;
    return keys_[static_cast<std::size_t>(index)];
}

int StarRecord::SavedBest(int index) const {
    const std::string& key = KeyAt(index);
    if (key.empty()) return 0;
    return std::clamp(GetWorld().Prefs().GetInt(key, 0), 0, kMostStars);
}

int StarRecord::SumOfBests() const {
    int sum = 0;
    for (int i = 0; i < static_cast<int>(keys_.size()); ++i) sum += SavedBest(i);
    return sum;
}
