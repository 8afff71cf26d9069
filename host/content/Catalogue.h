#pragma once
// Catalogue: the made-up songs of the generated pack, one per level of each quiz game:
// titles and authors (game 602), titles (game 667), singers' names (game 666), and for
// game 665 a title, a fact that the clip says and a question with four answers that asks
// about it; also the listening time of each level and the words each clip speaks. Every
// value comes from fixed word lists by the level number, so the same level always gets
// the same song, and no two levels of a game share a title or a name.
// Pure functions, any thread.
#include <string>

#include "host/content/GameManifest.h"

namespace host {

// Level n from 1 to the game's level count; other numbers give "".
std::string title602(int n);
std::string author602(int n);
std::string title667(int n);
std::string name666(int n);

struct Question665 {
    std::string title;       // the song's title, shown above the question
    std::string fact;        // the sentence the clip says, holding the answer
    std::string question;    // asks about the fact
    std::string answers[4];  // A to D, all different, exactly one of them in `fact`
    int right = 0;           // 1 = A .. 4 = D
};
Question665 question665(int n);

// Listening times in whole seconds.
int listenSeconds602(int n);
int listenSeconds665(int n);
int listenSeconds666(int n);

// The words spoken over each clip.
std::string speech602(int n);        // the level song: its title
std::string speech602Answer(int n);  // the answer clip: title and author
std::string speech667(int n);
std::string speech667Answer(int n);
std::string speech665(int n);  // title and fact
std::string speech666(int n);  // the singer's name

}  // namespace host
