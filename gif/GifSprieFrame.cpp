/*
 * Holds its sprite frame by reference counting; the constructor goes through setSpriteFrame, which
 * finds the pointer still null and so releases nothing.
 */
#include "gif/GifSprieFrame.h"

#include "engine/scene/SpriteFrame.h"

GifSprieFrame::GifSprieFrame(uint32_t duration_, uint32_t index_, engine::SpriteFrame* frame)
    : duration(duration_), index(index_) {
    setSpriteFrame(frame);
}

GifSprieFrame::~GifSprieFrame() {
    if (spriteFrame) spriteFrame->release();
}

void GifSprieFrame::setSpriteFrame(engine::SpriteFrame* frame) {
    if (frame) frame->retain();
    if (spriteFrame) spriteFrame->release();
    spriteFrame = frame;
}
