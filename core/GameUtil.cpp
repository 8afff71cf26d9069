#include "core/GameUtil.h"

bool GameUtil::isSoundOpen = true;
bool GameUtil::isEffectOpen = true;
