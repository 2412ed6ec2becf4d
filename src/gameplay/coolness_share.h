#pragma once

/// The share of the level's total coolness that `score` reaches, score / total; 0 when the
/// total is 0 or less, since a level with nothing to score has no share to show or to win on.
/// The bar, the crowd and the run summary all read the share through this one function, so
/// they agree to the last bit.
inline float CoolnessShare(int score, int total) {
    return total > 0 ? static_cast<float>(score) / static_cast<float>(total) : 0.0f;
}
