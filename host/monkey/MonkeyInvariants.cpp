/*
 * Checks the state of the game between random events. startRun records the persisted keys as a
 * baseline, and check then looks at the running scene, judges how the keys changed since the last
 * event, and compares a slice of the text table with a copy taken at the first start. Methods
 * return an empty string when all is well, else a description of the first fault. startRun must
 * come before check, which reads the baseline by index.
 */
#include "host/monkey/MonkeyInvariants.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/PersistedKeys.h"
#include "engine/director/Director.h"
#include "engine/platform/Configuration.h"
#include "engine/scene/Scene.h"
#include "host/GameHost.h"

namespace host {

namespace {

// Entries compared per event; a full comparison each time would slow the soak.
constexpr size_t kTextSliceEntries = 16;

std::optional<int> storedValue(const keys::IntegerKey& key) {
    int value = 0;
    return readStoredInteger(key.name, value) ? std::optional<int>(value) : std::nullopt;
}

std::string describe(const std::optional<int>& v) { return v ? std::to_string(*v) : "absent"; }

}  // namespace

std::string MonkeyInvariants::startRun() {
    stored_.clear();
    // Values are recorded as found, even out of range ones; checkStore judges changes, not the
    // starting state.
    for (const keys::IntegerKey& key : keys::kAll) stored_.push_back(storedValue(key));
    const engine::ValueMap& table = engine::Configuration::getInstance()->getAll();
    // The copy outlives a run: the first start fills it, later starts compare the whole table with
    // it. Sorting gives the slices a fixed order.
    if (text_.empty()) {
        text_.assign(table.begin(), table.end());
        std::sort(text_.begin(), text_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return "";
    }
    if (table.size() != text_.size())
        return "the text table has " + std::to_string(table.size()) + " entries, not " + std::to_string(text_.size());
    return compareText(0, text_.size());
}

std::string MonkeyInvariants::check(const GameHost& game) {
    if (!game.hasEnded()) {
        const engine::Scene* scene = game.runningScene();
        if (!scene) return "no scene is running";
        if (!scene->isRunning()) return "the director's scene " + scene->getClassName() + " is not running";
        // A transition may have no children of its own, so it is exempt.
        if (!scene->isTransition() && scene->getChildren().empty()) return "the running scene is empty";
    }
    // The store and the text are checked even after the game has ended, as the last event may have
    // changed them.
    std::string fault = checkStore();
    if (fault.empty()) fault = checkTextSlice();
    return fault;
}

std::string MonkeyInvariants::checkStore() {
    for (size_t i = 0; i < std::size(keys::kAll); ++i) {
        const keys::IntegerKey& key = keys::kAll[i];
        const std::optional<int> now = storedValue(key);
        // stored_ runs parallel to keys::kAll, one entry per key in the same order.
        const std::optional<int> before = stored_[i];
        if (now == before) continue;
        const std::string change = std::string(key.name) + " went from " + describe(before) + " to " + describe(now);
        if (!now) return change + ": removed";
        // Coins and the menu counter may be stored above their read ceiling (the game adds
        // to a value read at the ceiling); progress and the chosen game have a hard bound.
        const keys::Range range = keys::rangeOf(key);
        const bool hardMax = keys::isProgressKey(key) || std::strcmp(key.name, keys::kSavedItemNo.name) == 0;
        if (*now < range.min || (hardMax && *now > range.max))
            return change + ": outside " + std::to_string(range.min) + ".." + (hardMax ? std::to_string(range.max) : "");
        // Progress has to rise whenever it changes. An absent key counts as its default: with a
        // default of 1, absent to 2 passes and absent to 1 is reported.
        if (keys::isProgressKey(key) && *now <= before.value_or(key.defaultValue)) return change + ": progress fell";
        // An accepted value becomes the baseline for the next event.
        stored_[i] = now;
    }
    return "";
}

std::string MonkeyInvariants::checkTextSlice() {
    const engine::ValueMap& table = engine::Configuration::getInstance()->getAll();
    if (table.size() != text_.size())
        return "the text table has " + std::to_string(table.size()) + " entries, not " + std::to_string(text_.size());
    // Also keeps the modulo below from dividing by zero.
    if (text_.empty()) return "";
    const size_t from = textCursor_;
    // With 40 entries the slices start at 0, 16, 32 and then 8; the one from 32 wraps to cover
    // 32..39 and 0..7.
    textCursor_ = (textCursor_ + kTextSliceEntries) % text_.size();
    // The smaller count keeps a short table from being compared twice in one call.
    return compareText(from, std::min(kTextSliceEntries, text_.size()));
}

std::string MonkeyInvariants::compareText(size_t from, size_t count) const {
    const engine::Configuration* table = engine::Configuration::getInstance();
    for (size_t n = 0; n < count; ++n) {
        const auto& entry = text_[(from + n) % text_.size()];
        // Asked first, so that a lost entry is told apart from a changed one.
        if (!table->hasKey(entry.first)) return "the text table lost \"" + entry.first + "\"";
        if (!(table->getValue(entry.first) == entry.second)) return "the text table changed \"" + entry.first + "\"";
    }
    return "";
}

}  // namespace host
