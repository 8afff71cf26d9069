#pragma once
// Configuration: the process-wide dictionary of named Values. The engine puts its own
// entries in at creation; the game adds its text table on top at launch and reads it by
// key afterwards. Main thread only.
//
// Engine entries present from the start (and again after reset()):
//   "engine.version"          STRING  "1.0"
//   "engine.max_texture_size" INTEGER 4096   largest texture side the renderers accept
//   "engine.supports_npot"    BOOLEAN true   textures need not have power-of-two sides
#include <string>

#include "engine/base/Value.h"

namespace engine {

class Configuration {
public:
    static Configuration* getInstance();
    static void destroyInstance();

    bool hasKey(const std::string& key) const;
    // The stored value, or a NONE Value when the key is absent. The reference stays valid
    // until the entry is replaced, reset() or destroyInstance().
    const Value& getValue(const std::string& key) const;
    void setValue(const std::string& key, Value v);  // adds or replaces
    const ValueMap& getAll() const { return values_; }
    void reset();  // back to the engine entries alone

private:
    Configuration();

    ValueMap values_;
};

}  // namespace engine
