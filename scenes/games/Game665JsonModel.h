#pragma once
// Game665JsonModel: the question of one level of game 665, read from the text table.
// A plain value: the scene fills one when it starts and owns it for its life. A key the
// table lacks reads as the empty text or 0 (so a missing "right" makes every answer wrong).
#include <string>

class Game665JsonModel {
public:
    // The record of `level`, its fields filled from the keys "game665_<field>_<level>" in
    // the order question, title, pausetime, answera..answerd, right.
    static Game665JsonModel forLevel(int level);

    int pausetime = 0;     // listening time in whole seconds
    std::string question;  // the question
    std::string answera;   // text on answer button A
    std::string answerb;   // B
    std::string answerc;   // C
    std::string answerd;   // D
    std::string title;     // the line above the question
    int right = 0;         // the right answer: 1 = A .. 4 = D

    // The text of answer button `index` (0 = A .. 3 = D); empty outside.
    const std::string& answer(int index) const;
};
