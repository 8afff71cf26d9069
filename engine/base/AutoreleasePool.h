#pragma once
// AutoreleasePool: the one pool of the process. Objects handed to it by Ref::autorelease()
// are released once when drain() runs; the director drains it at the end of every frame.
// Main thread only.
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
