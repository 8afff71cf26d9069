#pragma once
// WeakRef: a pointer to a Ref that does not keep it alive and reads null once the object
// has been destroyed. For callbacks that may outlive their owner (an HTTP response whose
// scene has been left and destroyed): the holder checks get() before calling. Main thread
// only, like Ref itself.
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Shared by an object and its weak references; freed by whichever lets go last.
struct WeakFlag {
    bool alive = true;
    unsigned holders = 1;  // the object itself, plus one per WeakRef
    void drop() {
        if (--holders == 0) delete this;
    }
};

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object) {
        if (!object_) return;
        Ref* ref = object_;
        if (!ref->weakFlag_) ref->weakFlag_ = new WeakFlag;
        flag_ = ref->weakFlag_;
        ++flag_->holders;
    }
    WeakRef(const WeakRef& o) : object_(o.object_), flag_(o.flag_) {
        if (flag_) ++flag_->holders;
    }
    WeakRef& operator=(WeakRef o) noexcept {
        std::swap(object_, o.object_);
        std::swap(flag_, o.flag_);
        return *this;
    }
    ~WeakRef() {
        if (flag_) flag_->drop();
    }

    // The object while it lives, else null.
    T* get() const { return flag_ && flag_->alive ? object_ : nullptr; }
    // Whether this reference was ever bound to an object (alive or not).
    bool isBound() const { return flag_ != nullptr; }

private:
    T* object_ = nullptr;
    WeakFlag* flag_ = nullptr;
};

}  // namespace engine
