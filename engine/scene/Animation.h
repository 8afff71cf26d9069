#pragma once
// Animation: an ordered list of sprite frames shown `delayPerUnit` seconds each; played by
// the Animate action. It retains its frames.
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the whole picture, loaded through the texture cache.
    void addSpriteFrameWithFile(const std::string& fileName);
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    // Show the sprite's original frame again when the animation ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    float getDuration() const { return delayPerUnit_ * float(frames_.size()); }
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }

private:
    std::vector<SpriteFrame*> frames_;
    float delayPerUnit_ = 0;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
