#pragma once
// Ref: intrusive reference counting for engine objects (nodes, textures, actions, frames).
// Main thread only. A new object starts with a count of 1, owned by its creator;
// autorelease() hands that reference to the AutoreleasePool, which releases it when the
// frame loop drains the pool at the end of the frame. Whoever keeps an object beyond the
// current frame calls retain() and later release().
#include <cstdint>

namespace engine {

struct WeakFlag;

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();        // deletes the object when the count reaches 0
    Ref* autorelease();    // returns this; the pool releases it once at the next drain
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    template <typename T>
    friend class WeakRef;
    unsigned referenceCount_ = 1;
    WeakFlag* weakFlag_ = nullptr;  // made on the first WeakRef; outlives the object while held
};

// Retains in construction/assignment, releases in destruction: an owning pointer to a Ref.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { T* t = p_; p_ = o.p_; o.p_ = t; return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* o) const { return p_ == o; }
    bool operator!=(const T* o) const { return p_ != o; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
