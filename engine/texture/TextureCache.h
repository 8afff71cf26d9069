#pragma once
// TextureCache: decoded pictures by file name, shared by every scene of the run.
// Main thread only, except the decoding it does on its loader threads.
//
// addImage decodes at once. addImageAsync decodes on the loader threads (several at a
// time) and calls back on the main thread, once per request, from deliverCompleted(),
// which the director calls every frame; a picture already in the cache calls back at once,
// inside addImageAsync; a missing or broken file calls back with null. A decoded picture's
// pixels move into its texture; the main thread copies nothing.
// Delivery is either "as ready" or "fixed":
//  - as ready (the window): every finished load is handed over in the next frame, ahead of
//    slower ones requested before it (so completions come in no set order), for at most
//    kDeliveryBudget of the frame; the frame never waits for a decode.
//  - fixed (headless runs, tests): exactly N completions a frame in request order, waiting
//    for them if need be, so that a run is the same on a fast or a slow machine.
// Textures live until removed or the cache is destroyed.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    Texture2D* addImage(const std::string& fileName);
    // A picture made in memory, kept under `key` (any name, not a file): the texture already
    // cached under the key, else a new one from the image's pixels. Null for an empty image.
    Texture2D* addImage(const Image& image, const std::string& key);
    void addImageAsync(const std::string& fileName, std::function<void(Texture2D*)> callback);
    Texture2D* getTextureForKey(const std::string& fileName) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& fileName);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

    // Delivers finished asynchronous loads (main thread).
    void deliverCompleted();
    // The most of a frame that delivering as ready may take; the completion that crosses it
    // is the frame's last.
    static constexpr std::chrono::microseconds kDeliveryBudget{2000};
    size_t getPendingCount() const { return pending_.size(); }
    // 0: as ready; N > 0: exactly N completions a frame, in request order, waiting if need be.
    void setFixedDeliveryPerFrame(unsigned perFrame) { fixedPerFrame_ = perFrame; }
    unsigned getFixedDeliveryPerFrame() const { return fixedPerFrame_; }

private:
    struct Request {
        std::string fileName, fullPath;
        std::function<void(Texture2D*)> callback;  // main thread only; released once called
        std::unique_ptr<Image> image;  // set by the loader before `done`; null when it failed
        std::atomic<bool> done{false};  // the frame loop polls it without taking the lock
    };

    TextureCache();
    ~TextureCache();
    void startWorkers();
    void workerLoop();
    // A new cached texture from the image: copied from a const image, moved from a temporary.
    template <typename ImageRef>
    Texture2D* insert(const std::string& fullPath, const std::string& fileName, ImageRef&& image);
    void deliver(Request& request);

    std::unordered_map<std::string, Texture2D*> textures_;  // by full path
    std::deque<std::shared_ptr<Request>> pending_;           // in request order (main thread)
    unsigned fixedPerFrame_ = 0;

    // Loader threads and their queue.
    mutable std::mutex mutex_;
    std::condition_variable workAvailable_, workDone_;
    std::deque<std::shared_ptr<Request>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace engine
