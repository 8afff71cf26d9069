/*
 * A lazily created singleton over a map, with reset() as the one place that fills in the engine
 * entries, both at construction and later.
 */
#include "engine/platform/Configuration.h"

namespace engine {

namespace {

Configuration* gInstance = nullptr;
// Lives as long as the process, so getValue can return a reference for an absent key without
// inserting an entry.
const Value kNone;

}  // namespace

Configuration* Configuration::getInstance() {
    if (!gInstance) gInstance = new Configuration();
    return gInstance;
}

void Configuration::destroyInstance() {
    delete gInstance;
    // Cleared so that the next getInstance() builds a new object holding the engine entries alone.
    gInstance = nullptr;
}

Configuration::Configuration() { reset(); }

bool Configuration::hasKey(const std::string& key) const { return values_.count(key) != 0; }

const Value& Configuration::getValue(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? kNone : it->second;
}

void Configuration::setValue(const std::string& key, Value v) { values_[key] = std::move(v); }

void Configuration::reset() {
    values_.clear();
    values_["engine.version"] = Value("1.0");
    values_["engine.max_texture_size"] = Value(4096);
    values_["engine.supports_npot"] = Value(true);
}

}  // namespace engine
