/*
 * Builds the frame list; each entry holds one reference, taken in addSpriteFrame and given back in
 * the destructor.
 */
#include "engine/scene/Animation.h"

#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation;
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delayPerUnit_ = delayPerUnit;
    return a;
}

Animation::~Animation() {
    for (SpriteFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // A null frame is skipped, so it adds nothing to the duration.
    if (!frame) return;
    // A frame listed twice is retained twice, matching the destructor's release per entry.
    frame->retain();
    frames_.push_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& fileName) { addSpriteFrame(SpriteFrame::create(fileName)); }

}  // namespace engine
