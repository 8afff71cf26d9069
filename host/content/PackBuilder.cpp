#include "host/content/PackBuilder.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <filesystem>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/texture/Image.h"
#include "host/content/ContentTables.h"
#include "host/content/Mp3Encoder.h"
#include "host/content/PicturePainter.h"
#include "host/content/SoundSynth.h"

namespace host {
namespace {

// One file to make; returns "" on success or the reason it failed.
using Job = std::function<std::string()>;

std::string makePicture(const PictureSpec& spec, const std::string& path) {
    const Canvas canvas = paintPicture(spec);
    const std::vector<uint8_t> rgba = canvas.toRgba8();
    engine::Image image;
    std::vector<uint8_t> png;
    if (!image.initWithRawData(rgba.data(), rgba.size(), canvas.width(), canvas.height()) || !image.encodePng(png))
        return "cannot encode the picture";
    if (!engine::FileUtils::getInstance()->writeDataToFile(png, path)) return "cannot write the file";
    return "";
}

std::string makeSound(const SoundSpec& spec, const std::string& path) {
    std::string error;
    if (!encodeMp3(synthesize(spec), kSampleRate, path, &error)) return error;
    return "";
}

std::string makeStrings(const std::string& path) {
    engine::ValueMap data;
    for (const TextEntry& e : textTable()) data[e.key] = engine::Value(e.value);
    engine::ValueMap metadata;
    metadata["format"] = engine::Value(1);
    engine::ValueMap root;
    root["metadata"] = engine::Value(std::move(metadata));
    root["data"] = engine::Value(std::move(data));
    if (!engine::FileUtils::getInstance()->writeValueMapToFile(root, path)) return "cannot write the file";
    return "";
}

// Runs the jobs on a few threads; the sounds (one lame process each) come first so they
// overlap with the pictures.
void runJobs(const std::vector<std::pair<std::string, Job>>& jobs, std::vector<std::string>& errors) {
    std::atomic<size_t> nextJob{0};
    std::vector<std::string> failed(jobs.size());
    auto worker = [&] {
        for (size_t i = nextJob++; i < jobs.size(); i = nextJob++) failed[i] = jobs[i].second();
    };
    const unsigned hw = std::max(2u, std::thread::hardware_concurrency());
    const size_t count = std::min<size_t>({size_t(hw), size_t(8), jobs.size()});
    std::vector<std::thread> threads;
    for (size_t t = 1; t < count; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < jobs.size(); ++i)
        if (!failed[i].empty()) errors.push_back(jobs[i].first + ": " + failed[i]);
}

}  // namespace

bool buildContentPack(const std::string& dirIn, PackReport* report) {
    PackReport local;
    PackReport& r = report ? *report : local;
    r = PackReport();
    if (dirIn.empty()) {
        r.errors.push_back("no directory given");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dirIn, ec);
    if (!std::filesystem::is_directory(dirIn, ec)) {
        r.errors.push_back(dirIn + ": cannot create the directory");
        return false;
    }
    const std::string dir = dirIn.back() == '/' ? dirIn : dirIn + "/";

    std::vector<std::pair<std::string, Job>> jobs;
    for (const SoundSpec& s : soundTable())
        jobs.emplace_back(s.file, [&s, dir] { return makeSound(s, dir + s.file); });
    for (const PictureSpec& p : pictureTable())
        jobs.emplace_back(p.file, [&p, dir] { return makePicture(p, dir + p.file); });
    runJobs(jobs, r.errors);

    const std::string strings = makeStrings(dir + "strings.plist");
    if (!strings.empty()) r.errors.push_back("strings.plist: " + strings);

    // Count what was written.
    auto failed = [&r](const char* file) {
        const std::string prefix = std::string(file) + ":";
        return std::any_of(r.errors.begin(), r.errors.end(),
                           [&prefix](const std::string& e) { return e.compare(0, prefix.size(), prefix) == 0; });
    };
    for (const PictureSpec& p : pictureTable()) r.pictures += failed(p.file) ? 0 : 1;
    for (const SoundSpec& s : soundTable()) r.sounds += failed(s.file) ? 0 : 1;
    r.texts = strings.empty() ? int(textTable().size()) : 0;
    return r.errors.empty();
}

}  // namespace host
