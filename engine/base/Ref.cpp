/*
 * Counts references by hand and destroys an object the moment its count reaches 0, while a pool
 * holds references that are to be released later, in batches.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/WeakRef.h"

namespace engine {

Ref::~Ref() {
    if (weakFlag_) {
        // Marked dead before the object gives up its own hold, because drop() may free the flag;
        // WeakRefs that still hold it then read null.
        weakFlag_->alive = false;
        weakFlag_->drop();
    }
}

void Ref::retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others: swap first.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
