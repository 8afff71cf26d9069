// Titles are an adjective and a noun of two lists whose lengths multiply to the level
// count; level n takes adjective a = (n - 1) mod A and noun ((n - 1) div A + a) mod N,
// which gives every pair exactly once and keeps neighbouring levels from sharing a noun.
#include "host/content/Catalogue.h"

#include <cstdint>
#include <vector>

namespace host {
namespace {

using Words = std::vector<const char*>;

const Words kAdj602 = {"Golden", "Silver", "Midnight", "Summer", "Electric", "Lonely", "Crystal",
                       "Velvet", "Wild",   "Blue",   "Neon",     "Secret", "Broken",   "Sunny"};
const Words kNoun602 = {"River", "Train", "Heart", "Moon", "Road", "Garden", "Dream", "Storm", "City", "Dance"};
const Words kFirst602 = {"Anna", "Leo", "Mia", "Sam", "Nora", "Felix", "Ivy", "Oscar", "Ruby", "Hugo"};
const Words kLast602 = {"Stone", "Rivers", "Bell", "Moss",  "Hart", "Lake",  "Fox",
                        "Reed",  "Gray",   "Wolfe", "Snow", "Vale", "Brook", "Frost"};

const Words kAdj667 = {"Happy", "Tiny",   "Magic", "Rainy", "Lucky", "Sleepy",
                       "Funny", "Purple", "Little", "Jolly", "Windy", "Sugar"};
const Words kNoun667 = {"Song", "Waltz", "Parade", "Lullaby", "Rocket", "Island", "Picnic"};

const Words kFirst666 = {"Alice", "Bruno", "Clara", "David", "Elena", "Frank", "Grace", "Henry",
                         "Iris",  "Jack",  "Kate",  "Lucas", "Maya",  "Noah",  "Olivia"};
const Words kLast666 = {"Adams", "Baker", "Carter", "Diaz", "Evans", "Flores", "Garcia",
                        "Hughes", "Ito",  "Jones",  "Kim",  "Lopez", "Moreno", "Nash"};

const Words kAdj665 = {"Paper",   "Northern", "Quiet",  "Bright", "Early", "Distant", "Hidden", "Gentle",
                       "Evening", "Morning",  "Frozen", "Hollow", "Open",  "Falling", "Rising"};
const Words kNoun665 = {"Boats", "Lights", "Skies", "Bells", "Roads", "Voices", "Waves"};

// The kinds of fact a game-665 clip tells: the sentence around the answer, the question,
// and the answers to choose from (eight, all different).
struct FactKind {
    const char* before;
    const char* after;
    const char* question;
    Words pool;
};
const FactKind kFacts[] = {
    {"This song was written in ", ".", "Where was this song written?",
     {"Paris", "Tokyo", "Cairo", "Lima", "Oslo", "Rome", "Dublin", "Sydney"}},
    {"The singer plays the ", ".", "Which instrument does the singer play?",
     {"guitar", "piano", "violin", "drums", "flute", "trumpet", "cello", "harp"}},
    {"This song is about a ", ".", "Which animal is this song about?",
     {"horse", "whale", "fox", "owl", "tiger", "rabbit", "eagle", "wolf"}},
    {"It was recorded in ", ".", "In which year was it recorded?",
     {"1965", "1972", "1979", "1984", "1991", "1998", "2006", "2013"}},
    {"It was first sung on a ", ".", "On which day was it first sung?",
     {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "holiday"}},
    {"The singer's guitar is ", ".", "What colour is the singer's guitar?",
     {"red", "green", "yellow", "black", "white", "orange", "pink", "brown"}},
};

uint32_t mixBits(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

std::string pair(const Words& adj, const Words& noun, int n, int count) {
    if (n < 1 || n > count) return "";
    const size_t i = size_t(n - 1);
    const size_t a = i % adj.size();
    return std::string(adj[a]) + " " + noun[(i / adj.size() + a) % noun.size()];
}

}  // namespace

std::string title602(int n) { return pair(kAdj602, kNoun602, n, kLevels602); }
std::string author602(int n) { return pair(kFirst602, kLast602, n, kLevels602); }
std::string title667(int n) { return pair(kAdj667, kNoun667, n, kLevels667); }
std::string name666(int n) { return pair(kFirst666, kLast666, n, kLevels666); }

Question665 question665(int n) {
    Question665 q;
    if (n < 1 || n > kLevels665) return q;
    q.title = pair(kAdj665, kNoun665, n, kLevels665);
    const FactKind& kind = kFacts[size_t(n - 1) % (sizeof(kFacts) / sizeof(kFacts[0]))];
    const uint32_t h = mixBits(uint32_t(n) * 2654435761u + 665u);
    const size_t poolSize = kind.pool.size();
    const size_t truth = h % poolSize;
    q.fact = std::string(kind.before) + kind.pool[truth] + kind.after;
    q.question = kind.question;
    q.right = int((h >> 8) % 4) + 1;
    // The three wrong answers: the next pool entries after the truth, stepping by a
    // number prime to the pool size, so they are distinct and differ from level to level.
    const size_t step = ((h >> 16) % 2) ? 3 : 5;
    size_t other = truth;
    for (int slot = 0; slot < 4; ++slot) {
        if (slot == q.right - 1) {
            q.answers[slot] = kind.pool[truth];
            continue;
        }
        other = (other + step) % poolSize;
        q.answers[slot] = kind.pool[other];
    }
    return q;
}

int listenSeconds602(int n) { return 8 + n % 3; }
int listenSeconds665(int n) { return 10 + n % 3; }
int listenSeconds666(int n) { return 7 + n % 3; }

std::string speech602(int n) { return "This is " + title602(n) + "!"; }
std::string speech602Answer(int n) { return "That was " + title602(n) + ", by " + author602(n) + "."; }
std::string speech667(int n) { return title667(n) + "!"; }
std::string speech667Answer(int n) { return "That was " + title667(n) + "."; }
std::string speech665(int n) {
    const Question665 q = question665(n);
    return q.title + ". " + q.fact;
}
std::string speech666(int n) { return "Now singing: " + name666(n) + "."; }

}  // namespace host
