#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class ObjectList;
class SharedBool;
class SharedFloat;
class SharedInt;

/// Keeps the best stars earned on each level of the set, across launches, in one integer
/// preference per level: "BestStars." + the level's name (by name, so a set that grows or is
/// reordered keeps each level's stars). Publishes what the result card shows: the stars of the
/// latest result, the level's best and the sum of the bests over the set.
///
/// A stored value outside 0..3 can only come from a damaged file; it counts as its nearest
/// valid number and is written back right only when a result beats it.
class StarRecord : public platform::Component {
public:
    static constexpr const char* kKeyPrefix = "BestStars.";
    static constexpr int kMostStars = 3;

    // All required.
    ObjectList* levelSet = nullptr;
    SharedInt* currentLevel = nullptr;
    SharedInt* coolness = nullptr;
    SharedInt* totalCoolness = nullptr;
    SharedFloat* filterWin = nullptr;
    SharedFloat* twoStarShare = nullptr;
    SharedFloat* threeStarShare = nullptr;
    // Published.
    SharedInt* starsEarned = nullptr;
    SharedInt* bestStars = nullptr;
    SharedInt* starTotal = nullptr;
    /// True from a win on the last level of the set until the next decision.
    SharedBool* setCleared = nullptr;

    platform::RequiredReferences Required() const override;

    /// Makes the levels' keys and publishes the sum of the bests as the game starts.
    void OnCreate() override;
    /// On the level's decision: the stars of the score so far, kept when they beat the best.
    void RecordResult();

    /// The stars the whole set can give.
    int MostTotal() const;
    /// The key of a level's best stars.
    static std::string KeyOf(const std::string& levelName);

private:
    /// The best stars saved for the level at `index` of the set; 0 for none.
    int SavedBest(int index) const;
    /// The key of the level at `index`; empty for a level without a name.
    const std::string& KeyAt(int index) const;
    int SumOfBests() const;

    // One key a level of the set, made once: a result reads the bests of the whole set, and
    // building 40 keys a result would allocate in play.
    std::vector<std::string> keys_;
};
