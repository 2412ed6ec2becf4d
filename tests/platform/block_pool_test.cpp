#include "platform/core/block_pool.h"

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "support/test_world.h"

namespace {

using platform::BlockPool;

TEST(BlockPool, BlocksGivenBackAreTakenAgainLastFirstAndNeverOverlap) {
    if (!BlockPool::Pooled()) GTEST_SKIP() << "the sanitizer build uses the global heap";
    constexpr std::size_t kSize = 72;  // a class of 80-byte blocks
    std::array<void*, 6> taken{};
    for (void*& block : taken) block = BlockPool::Allocate(kSize);
    for (std::size_t i = 0; i < taken.size(); ++i)
        for (std::size_t j = i + 1; j < taken.size(); ++j) {
            const auto a = reinterpret_cast<std::uintptr_t>(taken[i]);
            const auto b = reinterpret_cast<std::uintptr_t>(taken[j]);
            EXPECT_TRUE(a + kSize <= b || b + kSize <= a) << i << " and " << j << " overlap";
        }
    for (void* block : taken) BlockPool::Free(block, kSize);
    // A size of the same class gets the same blocks back, the last given first.
    for (std::size_t i = taken.size(); i-- > 0;)
        EXPECT_EQ(BlockPool::Allocate(kSize - 4), taken[i]);
    for (void* block : taken) BlockPool::Free(block, kSize);
}

TEST(BlockPool, ListsKeepTheirElementsWhenTheyOutgrowTheLargestBlock) {
    std::vector<int, platform::BlockAllocator<int>> list;
    for (int i = 0; i < 1000; ++i) list.push_back(i);  // 4,000 bytes: past the pool's blocks
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(list[static_cast<std::size_t>(i)], i);
    list.resize(3);
    list.shrink_to_fit();
    EXPECT_EQ(list.back(), 2);
}

// Objects made one after the other in a build sit next to one another (the point of the pool),
// and destroying them gives their memory to the next build of the same shape.
TEST(BlockPool, ABuildsObjectsLieTogetherAndARebuildTakesTheirMemory) {
    if (!BlockPool::Pooled()) GTEST_SKIP() << "the sanitizer build uses the global heap";
    testing_support::TestWorld test;
    auto build = [&] {
        platform::SceneObject& root = test.scene().CreateObject("root");
        std::vector<const void*> made{&root};
        for (int i = 0; i < 3; ++i)
            made.push_back(&test.scene().CreateObject("part", &root.GetTransform()));
        return made;
    };
    const std::vector<const void*> first = build();
    std::vector<std::uintptr_t> gaps;
    for (std::size_t i = 1; i < first.size(); ++i)
        gaps.push_back(reinterpret_cast<std::uintptr_t>(first[i]) -
                       reinterpret_cast<std::uintptr_t>(first[i - 1]));
    // Same-size neighbours, one block apart (allowing for one chunk boundary).
    int together = 0;
    for (std::uintptr_t gap : gaps) together += gap == gaps[0] ? 1 : 0;
    EXPECT_GE(together, 2);
    EXPECT_LE(gaps[0], 2 * sizeof(platform::SceneObject));

    test.scene().DestroyImmediate(
        *static_cast<platform::SceneObject*>(const_cast<void*>(first[0])));
    test.Step();  // the graveyard lets go of them at the end of the frame
    const std::vector<const void*> second = build();
    int reused = 0;
    for (const void* object : second)
        for (const void* old : first) reused += object == old ? 1 : 0;
    EXPECT_EQ(reused, static_cast<int>(second.size()));
}

}  // namespace
