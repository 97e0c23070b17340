/*
 * Checks CHuMemSpool<T>, which hands out items from blocks. With the default block of 1,000 items,
 * the next block is allocated as soon as the last item of the current one is taken. reset drops
 * back to one block and can change the block size.
 */
#include <gtest/gtest.h>

#include "HuMemSpool.h"

TEST(MemSpool, AllocatesTheNextBlockWhenTheLastItemOfABlockIsTaken) {
    CHuMemSpool<int> pool;
    EXPECT_EQ(pool.blockCount(), 1u);
    int *first = pool.get();
    for (int i = 1; i < 999; ++i) pool.get();
    EXPECT_EQ(pool.blockCount(), 1u);
    int *last = pool.get();  // the 1,000th item
    EXPECT_EQ(last - first, 999);
    EXPECT_EQ(pool.blockCount(), 2u);
    int *next = pool.get();
    EXPECT_NE(next, last + 1);  // from the second block
    EXPECT_EQ(pool.blockCount(), 2u);
}

TEST(MemSpool, ResetFreesEverythingAndHonoursANewBlockSize) {
    CHuMemSpool<CStringArrayW> pool;
    for (int i = 0; i < 2500; ++i) pool.get()->push_back(u"x");
    // 2,500 items: taking the 1,000th and the 2,000th item each adds a block, so there are three.
    EXPECT_EQ(pool.blockCount(), 3u);
    pool.reset(10);
    EXPECT_EQ(pool.blockCount(), 1u);
    EXPECT_EQ(pool.blockSize(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(pool.get()->empty());  // freshly constructed arrays
    // Taking the tenth item of a 10-item block allocates the second block at once.
    EXPECT_EQ(pool.blockCount(), 2u);
}
