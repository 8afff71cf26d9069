/*
 * Fills a level's record by looking up one text table key per field, and maps a button index to
 * its answer text.
 */
#include "scenes/games/Game665JsonModel.h"

#include "core/TextTable.h"

namespace {
// key("right", 7) gives "game665_right_7". The field is wrapped in std::string because two
// character pointers cannot be joined with +.
std::string key(const char* field, int level) { return "game665_" + std::string(field) + "_" + std::to_string(level); }
}  // namespace

Game665JsonModel Game665JsonModel::forLevel(int level) {
    Game665JsonModel m;
    m.question = TextTable::text(key("question", level));
    m.title = TextTable::text(key("title", level));
    m.pausetime = TextTable::integer(key("pausetime", level));
    m.answera = TextTable::text(key("answera", level));
    m.answerb = TextTable::text(key("answerb", level));
    m.answerc = TextTable::text(key("answerc", level));
    m.answerd = TextTable::text(key("answerd", level));
    m.right = TextTable::integer(key("right", level));
    return m;
}

const std::string& Game665JsonModel::answer(int index) const {
    // Static, so that the reference returned for an index outside 0..3 stays valid after the call.
    static const std::string kNone;
    switch (index) {
        case 0: return answera;
        case 1: return answerb;
        case 2: return answerc;
        case 3: return answerd;
        default: return kNone;
    }
}
