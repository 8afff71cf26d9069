/*
 * Checks with an instance counter that draining the shared autorelease pool destroys an object
 * nobody retained and spares a retained one.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {
struct Counted : engine::Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;
}  // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    auto* kept = new Counted;
    auto* dropped = new Counted;
    kept->autorelease();
    dropped->autorelease();
    // This reference outlasts the drain's release, which leaves the count at 1.
    kept->retain();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}
