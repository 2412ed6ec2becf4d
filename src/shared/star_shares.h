#pragma once

/// The shares of a level's total coolness that earn the result's second and third star (a win
/// earns the first). The defaults here are the only ones in the code: tuning.json may set
/// others for every level, and the level set per level.
struct StarShares {
    float two = 0.85f;
    float three = 1.0f;
};

/// The stars a result earns: none for a loss (a share under `winShare`), then one per share
/// met of `winShare`, `shares.two` and `shares.three`.
inline int StarsEarned(float share, float winShare, const StarShares& shares) {
    if (share < winShare) return 0;
    return 1 + (share >= shares.two ? 1 : 0) + (share >= shares.three ? 1 : 0);
}
