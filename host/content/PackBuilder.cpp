/*
 * Builds a content pack in a directory and remakes only the pictures and sounds that need it. Each
 * planned row is reduced to a digest, which is compared, together with the size of the file on
 * disk, with the stamp of the last build; rows that differ become jobs run on several threads.
 * Results are then gathered on the calling thread, which writes the new stamps, the text table and
 * the documents. Errors are collected along the way, so one failed file does not stop the others.
 */
#include "host/content/PackBuilder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/texture/Image.h"
#include "host/content/AudioFiles.h"
#include "host/content/ContentTables.h"
#include "host/content/Digest.h"
#include "host/content/Mp3Encoder.h"
#include "host/content/ParallelFor.h"
#include "host/content/PicturePainter.h"
#include "host/content/SoundSynth.h"

namespace host {

const char* const kStampFile = ".stamps";

namespace {

// Raise these when the painters or the synthesizers change what they make from the same
// row, so that the next build makes every such file again.
const char* const kPictureRevision = "pictures 4";
const char* const kSoundRevision = "sounds 6";

// Every field of the row goes in, and a field added to PictureSpec must be added here too, or
// changing it would not remake the picture. Enums go in as numbers, so inserting a Look in the
// middle shifts the later ones and remakes their pictures.
std::string describe(const PictureSpec& p) {
    std::ostringstream out;
    out << kPictureRevision << '|' << p.file << '|' << p.width << 'x' << p.height << '|' << int(p.look) << '|'
        << p.colour << '|' << p.accent << '|' << p.text << '|' << int(p.symbol) << '|' << p.frame << '|' << p.caption;
    return out.str();
}

// As with pictures, this must list every field of the row. The bit rate counts for a .wav too,
// though it does not affect its samples.
std::string describe(const SoundSpec& s) {
    std::ostringstream out;
    out << kSoundRevision << '|' << s.file << '|' << int(s.kind) << '|' << s.tune << '|' << s.speech << '|'
        << s.seconds << '|' << s.speakBy << '|' << s.seed << '|' << s.loops << '|' << s.kbps;
    return out.str();
}

// The stamp of a made file: the digest of its row and the file's size, so that a file
// cut short or overwritten since is made again too.
std::string stampOf(const std::string& rowDigest, const std::string& path) {
    // The error code form avoids an exception when the file is absent; the empty stamp then
    // differs from any "digest:size" on record, so the file is made.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? std::string() : rowDigest + ":" + std::to_string(size);
}

// The stamp file: one line a file, "stamp name".
std::map<std::string, std::string> readStamps(const std::string& path) {
    // A missing stamp file leaves the map empty, and so everything is made again.
    std::map<std::string, std::string> stamps;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The split is at the first space: a stamp has only hex digits, a colon and a decimal
        // size, so any further spaces belong to the file name.
        const size_t space = line.find(' ');
        if (space != std::string::npos) stamps[line.substr(space + 1)] = line.substr(0, space);
    }
    return stamps;
}

bool writeStamps(const std::string& path, const std::map<std::string, std::string>& stamps) {
    std::string text;
    for (const auto& [name, stamp] : stamps) text += stamp + " " + name + "\n";
    return engine::FileUtils::getInstance()->writeStringToFile(text, path);
}

// One file to make; returns "" on success or the reason it failed.
struct Job {
    std::string file;
    std::string stamp;
    std::function<std::string()> make;
};

std::string makePicture(const PictureSpec& picture, const std::string& path) {
    const Canvas canvas = paintPicture(picture);
    const std::vector<uint8_t> rgba = canvas.toRgba8();
    engine::Image image;
    std::vector<uint8_t> png;
    if (!image.initWithRawData(rgba.data(), rgba.size(), canvas.width(), canvas.height()) || !image.encodePng(png))
        return "cannot encode the picture";
    if (!engine::FileUtils::getInstance()->writeDataToFile(png, path)) return "cannot write the file";
    return "";
}

// The length is tested first because s.size() - n is unsigned and would wrap round for a string
// shorter than the suffix.
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

std::string makeSound(const SoundSpec& sound, const std::string& path) {
    std::string error;
    const std::vector<int16_t> pcm = synthesize(sound, &error);
    if (pcm.empty()) return error.empty() ? "no samples" : error;
    if (endsWith(sound.file, ".wav")) {
        // Written under a hidden name and then renamed, so the final name does not hold a
        // half-written sound. Clearing the path afterwards leaves the TempFile nothing to remove.
        TempFile part(hiddenSibling(path, ".part"));
        if (!writeWavFile(pcm, kSampleRate, part.path)) return "cannot write the file";
        if (std::rename(part.path.c_str(), path.c_str()) != 0) return std::string("cannot rename: ") + std::strerror(errno);
        part.path.clear();
        return "";
    }
    if (!encodeMp3(pcm, kSampleRate, path, &error, sound.kbps)) return error;
    return "";
}

std::string writePlist(const engine::ValueMap& root, const std::string& path) {
    if (!engine::FileUtils::getInstance()->writeValueMapToFile(root, path)) return "cannot write the file";
    return "";
}

std::string makeStrings(const std::vector<TextEntry>& texts, const std::string& path) {
    engine::ValueMap data;
    for (const TextEntry& e : texts) data[e.key] = e.isInteger ? engine::Value(e.number) : engine::Value(e.text);
    engine::ValueMap metadata;
    metadata["format"] = engine::Value(1);
    engine::ValueMap root;
    root["metadata"] = engine::Value(std::move(metadata));
    root["data"] = engine::Value(std::move(data));
    return writePlist(root, path);
}

// The documents besides the text table.
std::string makeDocument(const std::string& name, const std::string& path) {
    engine::ValueMap root;
    if (name == kSettingsFile) {
        // Deployment settings: no address is built in; a deployment fills these in (or
        // passes them on the command line). Empty means "not configured".
        root["feedbackServer"] = engine::Value(std::string());
        root["policyHost"] = engine::Value(std::string());
    } else if (name == "books.plist") {
        engine::ValueMap dict;
        dict["title"] = engine::Value(std::string("Tunelore"));
        dict["subtitle"] = engine::Value(std::string("Name the song"));
        root["dict"] = engine::Value(std::move(dict));
    } else {
        // A document added to the manifest needs a branch above; until it has one, the build
        // reports it as an error.
        return "no rule to make this document";
    }
    return writePlist(root, path);
}

// Runs the jobs on a few threads; the sounds (one or two programs each) come first so
// they overlap with the pictures.
void runJobs(const std::vector<Job>& jobs, std::vector<std::string>& failed) {
    // Sized before the threads start: each job then writes only the element with its own index, so
    // no lock is needed.
    failed.assign(jobs.size(), "");
    // hardware_concurrency may return 0 when the count is unknown. The limits give 2 threads for
    // 0, 8 for 8 and 16 for 64.
    const unsigned hw = std::max(2u, std::thread::hardware_concurrency());
    parallelFor(jobs.size(), int(std::min(hw, 16u)), [&](size_t i) { failed[i] = jobs[i].make(); });
}

}  // namespace

bool buildContentPack(const std::string& dirIn, PackReport* report, const Manifest& manifest) {
    PackReport local;
    PackReport& r = report ? *report : local;
    r = PackReport();
    if (dirIn.empty()) {
        r.errors.push_back("no directory given");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dirIn, ec);
    // The directory itself is checked, not the result of creating it, since create_directories
    // also returns false when it already exists.
    if (!std::filesystem::is_directory(dirIn, ec)) {
        r.errors.push_back(dirIn + ": cannot create the directory");
        return false;
    }
    const std::string dir = dirIn.back() == '/' ? dirIn : dirIn + "/";

    const ContentPlan plan = planContent(manifest);
    for (const std::string& name : plan.missing) r.errors.push_back(name + ": the generator has no rule for it");

    const std::map<std::string, std::string> oldStamps = readStamps(dir + kStampFile);
    // Starts empty instead of as a copy of the old stamps, so files that left the manifest drop
    // out, and a file that fails has no stamp and is tried again next time.
    std::map<std::string, std::string> stamps;
    std::vector<Job> jobs;
    auto upToDate = [&](const std::string& file, const std::string& rowDigest) {
        const auto it = oldStamps.find(file);
        return it != oldStamps.end() && it->second == stampOf(rowDigest, dir + file);
    };
    // A row whose file is up to date is counted as made; any other becomes a job.
    auto planRow = [&](const auto& row, int& made, std::function<std::string()> make) {
        // This is the digest of the row alone. The size can be added only once the file exists,
        // which happens after the jobs have run.
        const std::string stamp = digest(describe(row));
        if (upToDate(row.file, stamp)) {
            stamps[row.file] = oldStamps.at(row.file);
            ++r.reused;
            ++made;
        } else {
            jobs.push_back({row.file, stamp, std::move(make)});
        }
    };
    // The jobs keep references to rows inside `plan`, so it must stay alive and unchanged until
    // runJobs returns; `dir` is copied. Sounds are queued before pictures, the order runJobs
    // relies on.
    for (const SoundSpec& s : plan.sounds) planRow(s, r.sounds, [&s, dir] { return makeSound(s, dir + s.file); });
    for (const PictureSpec& p : plan.pictures)
        planRow(p, r.pictures, [&p, dir] { return makePicture(p, dir + p.file); });
    std::vector<std::string> failed;
    runJobs(jobs, failed);
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!failed[i].empty()) {
            r.errors.push_back(jobs[i].file + ": " + failed[i]);
            continue;
        }
        stamps[jobs[i].file] = stampOf(jobs[i].stamp, dir + jobs[i].file);
        // A job does not record which table it came from, so the extension decides which count
        // goes up.
        if (endsWith(jobs[i].file, ".png")) ++r.pictures;
        else ++r.sounds;
    }
    // Written even when some jobs failed, so the files that did succeed are reused by the next
    // build.
    if (!writeStamps(dir + kStampFile, stamps)) r.errors.push_back(std::string(kStampFile) + ": cannot write the file");

    // The text table and the documents have no stamps: they are written on every build and do not
    // count as reused.
    const std::string strings = makeStrings(plan.texts, dir + kStringsFile);
    if (strings.empty()) r.texts = int(plan.texts.size());
    else r.errors.push_back(std::string(kStringsFile) + ": " + strings);
    for (const std::string& name : manifest.documents) {
        const std::string failure = makeDocument(name, dir + name);
        if (!failure.empty()) r.errors.push_back(name + ": " + failure);
    }
    return r.errors.empty();
}

}  // namespace host
