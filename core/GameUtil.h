#pragma once
// GameUtil: the two process-wide sound switches every scene reads.
// Main thread only. Neither is persisted: each run starts with both on.

class GameUtil {
public:
    // Background music and the front scenes' button sound play only while this is on.
    static bool isSoundOpen;
    // Some quiz-scene button clicks play only while this is on.
    static bool isEffectOpen;
};
