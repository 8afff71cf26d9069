#include "engine/texture/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/texture/Image.h"
#include "engine/texture/Texture2D.h"

namespace engine {

namespace {
TextureCache* gCache = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!gCache) gCache = new TextureCache;
    return gCache;
}

void TextureCache::destroyInstance() {
    delete gCache;
    gCache = nullptr;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    workAvailable_.notify_all();
    for (std::thread& t : workers_) t.join();
    removeAllTextures();
}

void TextureCache::startWorkers() {
    if (!workers_.empty()) return;
    // A loader for every core but the main thread's (at least two, at most 16): the
    // pictures of a scene decode side by side while the frame loop keeps its core.
    const unsigned cores = std::max(3u, std::thread::hardware_concurrency());
    const unsigned count = std::min(cores - 1, 16u);
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    for (;;) {
        std::shared_ptr<Request> request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            workAvailable_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = queue_.front();
            queue_.pop_front();
        }
        auto image = std::make_unique<Image>();
        if (!request->fullPath.empty() && image->initWithImageFile(request->fullPath)) request->image = std::move(image);
        {
            std::lock_guard<std::mutex> lock(mutex_);  // pairs with the wait in deliverCompleted
            request->done.store(true, std::memory_order_release);
        }
        workDone_.notify_all();
    }
}

template <typename ImageRef>
Texture2D* TextureCache::insert(const std::string& fullPath, const std::string& fileName, ImageRef&& image) {
    auto* texture = new Texture2D;
    if (!texture->initWithImage(std::forward<ImageRef>(image))) {
        texture->release();
        return nullptr;
    }
    texture->setPath(fileName);
    textures_[fullPath] = texture;  // the cache keeps the creation reference
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (fullPath.empty()) return nullptr;
    auto it = textures_.find(fullPath);
    if (it != textures_.end()) return it->second;
    Image image;
    if (!image.initWithImageFile(fullPath)) return nullptr;
    return insert(fullPath, fileName, std::move(image));
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    return insert(key, key, image);
}

void TextureCache::addImageAsync(const std::string& fileName, std::function<void(Texture2D*)> callback) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    auto cached = fullPath.empty() ? textures_.end() : textures_.find(fullPath);
    if (cached != textures_.end()) {
        if (callback) callback(cached->second);
        return;
    }
    auto request = std::make_shared<Request>();
    request->fileName = fileName;
    request->fullPath = fullPath;
    request->callback = std::move(callback);
    pending_.push_back(request);
    if (fullPath.empty()) {
        request->done = true;  // nothing to decode: completes with null in its turn
        return;
    }
    startWorkers();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(request);
    }
    workAvailable_.notify_one();
}

void TextureCache::deliver(Request& request) {
    Texture2D* texture = nullptr;
    if (request.image) {
        // The same file may have been loaded meanwhile (a sync add or an earlier request).
        auto it = textures_.find(request.fullPath);
        texture = it != textures_.end() ? it->second
                                        : insert(request.fullPath, request.fileName, std::move(*request.image));
        request.image.reset();
    }
    // The callback (and whatever it holds: often a reference to a scene) ends here, on the
    // main thread: the loader that decoded the request may drop the request itself later.
    std::function<void(Texture2D*)> callback = std::move(request.callback);
    request.callback = nullptr;
    if (callback) callback(texture);
}

void TextureCache::deliverCompleted() {
    if (fixedPerFrame_ > 0) {
        // In request order, waiting for each: the same frames on any machine.
        for (unsigned delivered = 0; delivered < fixedPerFrame_ && !pending_.empty(); ++delivered) {
            std::shared_ptr<Request> head = pending_.front();
            if (!head->done.load(std::memory_order_acquire)) {
                std::unique_lock<std::mutex> lock(mutex_);
                workDone_.wait(lock, [&] { return head->done.load(std::memory_order_acquire); });
            }
            pending_.pop_front();
            deliver(*head);  // may start new requests or destroy scenes
        }
        return;
    }
    // As ready: every finished load, whatever is still decoding ahead of it, until the
    // frame's budget is spent; never waits.
    const auto start = std::chrono::steady_clock::now();
    size_t i = 0;
    while (i < pending_.size()) {
        if (!pending_[i]->done.load(std::memory_order_acquire)) {
            ++i;
            continue;
        }
        std::shared_ptr<Request> ready = pending_[i];
        pending_.erase(pending_.begin() + std::ptrdiff_t(i));
        deliver(*ready);  // may add requests at the end, which leaves index i in place
        if (std::chrono::steady_clock::now() - start >= kDeliveryBudget) return;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const {
    auto it = textures_.find(fileName);
    if (it != textures_.end()) return it->second;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    it = fullPath.empty() ? textures_.end() : textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& fileName) { removeTexture(getTextureForKey(fileName)); }

void TextureCache::removeAllTextures() {
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& entry : textures) entry.second->release();
}

}  // namespace engine
