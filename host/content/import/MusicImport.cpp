/*
 * Builds a content pack from a folder of music in a temporary folder beside the target, and puts
 * it in place only once it is complete and checked. Files are probed and clips made on several
 * threads; planning and assembling run on the calling thread. What the previous import recorded
 * decides which probes and clips can be taken over. The order of the steps in `run` matters: texts
 * are fitted to pictures already placed, and generated sounds are filled in only after the levels
 * of failed songs have been given up.
 */
#include "host/content/import/MusicImport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "host/content/AudioFiles.h"
#include "host/content/GameManifest.h"
#include "host/content/PackBuilder.h"
#include "host/content/PackChecker.h"
#include "host/content/TextBoxes.h"
#include "host/content/import/AudioDecoder.h"
#include "host/content/import/ClipMaker.h"
#include "host/content/import/ClipWindow.h"
#include "host/content/import/ImportIndex.h"
#include "host/content/import/ImportProgress.h"
#include "host/content/import/MusicText.h"
#include "host/content/import/SongTags.h"

namespace fs = std::filesystem;

namespace host {
namespace {

// Raise when the clips made from the same song and lengths change (window choice, fades,
// loudness, encoding), so that the next import makes them again.
const char* const kClipRevision = "clips 3";

// Compared with the lower-cased extension, dot included.
const char* const kAudioExtensions[] = {".mp3", ".ogg", ".oga", ".opus", ".flac", ".m4a", ".mp4",
                                        ".aac", ".wav", ".aif", ".aiff", ".wma"};
constexpr double kShortestSong = 1.0;  // seconds; shorter files are skipped
// A decoded song is held whole while its clips are made (8 bytes a stereo frame): longer
// files are cut to this length, and the songs held at once stay within a budget, so a
// folder of hour-long mixes does not run the machine out of memory.
constexpr double kLongestSong = 20 * 60;
// At 44.1 kHz a song of the full 20 minutes takes about 423 MB, so five of them fit at once.
constexpr size_t kDecodedBudgetBytes = size_t(2) << 30;

// Bytes of decoded sound in use across the workers; a worker waits while its song would
// pass the budget, unless nothing else is held.
class MemoryBudget {
public:
    explicit MemoryBudget(size_t limit) : limit_(limit) {}
    void acquire(size_t bytes) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The `used_ == 0` case lets a song larger than the whole budget through alone; without it
        // that worker would wait for ever.
        freed_.wait(lock, [&] { return used_ == 0 || used_ + bytes <= limit_; });
        used_ += bytes;
    }
    void release(size_t bytes) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            used_ -= bytes;
        }
        // Wakes every waiter, since they want different amounts: the one picked by a single
        // wake-up might still not fit while another would.
        freed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    size_t used_ = 0, limit_;
};

// CPU seconds of the calling thread, so time spent waiting for the budget or a lock is not
// counted. Two readings can be subtracted only when both come from the same thread.
double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::string lower(std::string s) {
    // Changes ASCII letters only, whatever the locale; the bytes of UTF-8 names pass unchanged.
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return s;
}

bool isAudioName(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    const std::string ext = lower(name.substr(dot));
    for (const char* e : kAudioExtensions)
        if (ext == e) return true;
    return false;
}

bool statFile(const std::string& path, FileStamp* stamp) {
    struct stat st {};
    // On failure the stamp is left alone and errno still tells the reason, which readFiles puts
    // into its message.
    if (::stat(path.c_str(), &st) != 0) return false;
    stamp->size = uint64_t(st.st_size);
    // Full nanoseconds, so that two edits within one second still give different stamps where the
    // file system records them.
    stamp->mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// A 64-bit hash written as 16 hex digits. The results are stored in the index as clip keys, so
// another way of computing them makes every stored clip count as new.
std::string digest(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (const char ch : text) h = (h ^ uint8_t(ch)) * 1099511628211ull;
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Runs `work(i)` for i in [0, count) on `threads` threads.
template <class Work>
void parallel(size_t count, int threads, Work work) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The shared counter hands each index to exactly one thread, so `work` may write to its
        // own element without a lock.
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    const size_t n = std::min<size_t>(size_t(std::max(1, threads)), count);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too: 3 items on 8 threads start two more
    // threads, and no items start none.
    for (size_t t = 1; t < n; ++t) pool.emplace_back(worker);
    if (count > 0) worker();
    // All threads end before the return, so `work` may hold references to the caller's locals.
    for (std::thread& t : pool) t.join();
}

// Puts `from` at `to`: a hard link where the file system allows it (a file of the old
// pack moves to the new one without being written), else a copy.
bool placeFile(const std::string& from, const std::string& to, bool mayLink) {
    // Fails across file systems and also when `to` exists; both cases go on to the copy. Linked
    // names share one content, so a placed file must be replaced by a rename and never written in
    // place, or the old pack would change with it.
    if (mayLink && ::link(from.c_str(), to.c_str()) == 0) return true;
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

bool sameBytes(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    // Two names of one file, as placeFile leaves them when it links: equal without reading a byte.
    if (sa.st_ino == sb.st_ino && sa.st_dev == sb.st_dev) return true;
    if (sa.st_size != sb.st_size) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    // The form of std::equal with both ends also sees a difference in length.
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

// `to` = the bytes of `first`, then those of `second`: two MP3 streams of the same format
// played one after the other (each begins a fresh frame sequence, so the join is a valid
// stream).
bool joinFiles(const std::string& first, const std::string& second, const std::string& to) {
    std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
    if (!a || !b) return false;
    // Written under a hidden name and renamed when complete, so `to` never holds half a clip.
    const std::string part = hiddenSibling(to, ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        // Inserting a stream buffer that yields no bytes sets the fail bit, so an empty input file
        // counts as a failure.
        out << a.rdbuf() << b.rdbuf();
        out.close();
        if (!out) {
            std::remove(part.c_str());
            return false;
        }
    }
    if (std::rename(part.c_str(), to.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

// Names only, without the contents of subfolders. They are sorted so that the lists of two folders
// can be compared directly. A folder that cannot be opened gives an empty list.
std::vector<std::string> regularFiles(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool isInside(const fs::path& inner, const fs::path& outer) {
    // Compares whole path components: /a/pack2 is not inside /a/pack, though the text begins the
    // same. A path counts as inside itself. Both paths need to be in canonical form.
    const auto mismatch = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return mismatch.first == outer.end();
}

// One import from start to end, used for a single `run`. The steps pass their results on in the
// fields below; while workers run, they write either to their own element or under a lock. The
// options and the report are held by reference and must outlive the object.
class Importer {
public:
    Importer(const ImportOptions& o, ImportReport& r)
        : o_(o), r_(r), progress_(o.out ? o.out : stderr, o.progressBar) {
        // hardware_concurrency may return 0 when the number is not known.
        threads_ = o.threads > 0 ? o.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    }

    bool run() {
        if (!prepareFolders()) return finish(false);
        scan();
        readFiles();
        buildLibrary();
        // Must come before planImport: its fitting callback reads the sizes of the pictures in the
        // temporary folder.
        if (!placeBase(kPicturesAndDocuments)) return finish(false);
        plan_ = planImport(library_, o_.seed, [this](const std::string& key, const std::string& text) {
            return fitText(key, text);
        });
        for (const std::string& note : plan_.notes) message(note);
        makeClips();
        dropFailedSongs();
        // The sounds come after dropFailedSongs, so that the file names of given-up clips are
        // filled with generated sounds. The index is written here too, when it lists only clips
        // that were kept.
        if (!placeBase(kSounds) || !generateMissing() || !writeStrings() || !writeIndex()) return finish(false);
        if (!check()) return finish(false);
        // The exchange runs first; `finish` then removes whatever temp_ still names, which may by
        // now be the old pack.
        return finish(swapIntoPlace());
    }

private:
    enum BasePart { kPicturesAndDocuments, kSounds };

    // A file of the music folder.
    struct MusicFile {
        std::string path;  // full
        std::string shown; // relative to the music folder, in UTF-8
        FileStamp stamp;
        bool found = false;  // stat worked
        IndexedFile info;
    };

    // The report's list has no lock of its own, so workers may come here only while they hold the
    // mutex of makeClips.
    void message(const std::string& text) {
        r_.messages.push_back(text);
        progress_.line("content import: " + text);
    }
    bool fail(const std::string& why) {
        // Always returns false, so that a step can record its reason and give up in one statement.
        r_.problems.push_back(why);
        return false;
    }
    bool finish(bool ok) {
        progress_.finish();
        std::error_code ec;
        // Every way out of `run` passes here. An empty temp_ means that there is nothing left to
        // remove.
        if (!temp_.empty()) fs::remove_all(temp_, ec);
        return ok;
    }

    bool prepareFolders() {
        std::error_code ec;
        if (o_.musicDir.empty() || !fs::is_directory(o_.musicDir, ec))
            return fail(o_.musicDir + ": not a folder of music");
        if (o_.packDir.empty()) return fail("no pack folder given");
        // Canonical paths make the comparisons here and in `scan` hold when a path was given
        // through links or with dots. The weak form accepts a pack folder that does not exist yet.
        music_ = fs::weakly_canonical(fs::absolute(o_.musicDir, ec), ec);
        pack_ = fs::weakly_canonical(fs::absolute(o_.packDir, ec), ec);
        if (ec || pack_.filename().empty()) return fail(o_.packDir + ": not a usable pack folder");
        // The opposite case, a pack inside the music folder, is allowed: `scan` steps over it.
        if (isInside(music_, pack_)) return fail("the music folder lies inside the pack folder, which the import replaces");
        if (fs::exists(pack_, ec)) {
            if (!fs::is_directory(pack_, ec)) return fail(pack_.string() + ": not a folder");
            // The import replaces the folder: only an empty one or a content pack.
            const bool empty = fs::is_empty(pack_, ec);
            if (!empty && !fs::exists(pack_ / kStringsFile, ec))
                return fail(pack_.string() + ": holds files but no content pack; name a new, an empty or a pack folder");
            // An empty folder is treated like a missing one: there is nothing to carry over or to
            // compare with.
            packExists_ = !empty;
        } else {
            fs::create_directories(pack_.parent_path(), ec);
        }
        // A sibling of the pack is normally on the same file system, which renames and hard links
        // need. For a pack named songs and process 4321 the folder is .songs.import-4321; the
        // number keeps two running imports apart and lets removeAbandoned find the owner.
        const std::string tempPrefix = "." + pack_.filename().string() + ".import-";
        removeAbandoned(tempPrefix);
        temp_ = pack_.parent_path() / (tempPrefix + std::to_string(::getpid()));
        // A leftover of an earlier process that had the same number.
        fs::remove_all(temp_, ec);
        if (!fs::create_directory(temp_, ec)) return fail(temp_.string() + ": cannot create the folder: " + ec.message());
        if (packExists_) old_ = readImportIndex((pack_ / kIndexFile).string());
        // These names hold clips of songs in the old pack, so placeBase must not take them for
        // generated sounds.
        for (const auto& [key, file] : old_.clips) oldClipFiles_.insert(file);
        return true;
    }

    // The folders an import that was stopped (killed, power cut) left beside PACK_DIR:
    // those whose process is gone.
    void removeAbandoned(const std::string& prefix) {
        std::error_code ec;
        for (fs::directory_iterator it(pack_.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.compare(0, prefix.size(), prefix) != 0 || !it->is_directory(ec)) continue;
            const std::string digits = name.substr(prefix.size());
            // Nine digits at most fit a pid_t. The ".old" folder that swapIntoPlace may set aside
            // fails the digits test and stays, since it can hold the only copy of a pack.
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
                continue;
            const pid_t pid = pid_t(std::stol(digits));
            // Signal 0 only asks whether the process exists. ESRCH alone means that it is gone; a
            // refusal for lack of rights means that it is still running. A number taken over by
            // another process just leaves the folder for a later import.
            if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
                std::error_code removed;
                fs::remove_all(it->path(), removed);
            }
        }
    }

    void scan() {
        std::error_code ec;
        const auto options = fs::directory_options::skip_permission_denied;
        fs::recursive_directory_iterator it(music_, options, ec), end;
        if (ec) message(music_.string() + ": cannot be read: " + ec.message());
        for (; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            // Both folders can lie inside the music folder, and their clips would otherwise be
            // imported as songs.
            if (it->is_directory(ec) && (p == pack_ || p == temp_)) {
                it.disable_recursion_pending();  // a pack inside the music folder is not music
                continue;
            }
            if (!it->is_regular_file(ec) || !isAudioName(p.filename().string())) continue;
            MusicFile f;
            // The raw bytes of the path are kept for opening the file; only the form shown in
            // messages is converted.
            f.path = p.string();
            f.shown = toUtf8(fs::relative(p, music_, ec).string());
            files_.push_back(std::move(f));
        }
        // An error ends the walk, and the files found up to then are still used.
        if (ec) message(music_.string() + ": not every folder could be read: " + ec.message());
        // Folders are listed in no fixed order. Sorting makes the library, and with it the plan
        // for a seed, the same on each run; fileOf also needs this order for its binary search.
        std::sort(files_.begin(), files_.end(), [](const MusicFile& a, const MusicFile& b) { return a.path < b.path; });
        r_.files = int(files_.size());
    }

    // Tags and length of every file (from the index when the file is unchanged).
    void readFiles() {
        progress_.setTotals(int(files_.size()), -1, -1);
        // Each call writes only to its own files_[i] and only reads old_, so no lock is needed
        // beyond the one in progress_.
        parallel(files_.size(), threads_, [this](size_t i) {
            MusicFile& f = files_[i];
            f.found = statFile(f.path, &f.stamp);
            if (!f.found) {
                f.info.error = "cannot be read: " + std::string(std::strerror(errno));
            } else {
                const auto cached = old_.files.find(f.path);
                // A recorded failure is taken over as well: an unusable file is not probed again
                // until its size or time changes.
                if (cached != old_.files.end() && cached->second.stamp == f.stamp) {
                    f.info = cached->second;
                } else {
                    f.info.stamp = f.stamp;
                    const AudioProbe probe = probeAudio(f.path);
                    f.info.usable = probe.ok;
                    f.info.error = probe.error;
                    f.info.seconds = probe.seconds;
                    SongTags tags;
                    // Tags are read only from files whose sound can be used.
                    if (probe.ok && readSongTags(f.path, &tags)) {
                        f.info.tagsRead = true;
                        f.info.title = tags.title;
                        f.info.artist = tags.artist;
                        f.info.album = tags.album;
                        f.info.year = tags.year;
                    }
                }
            }
            progress_.scanned();
        });
    }

    void buildLibrary() {
        std::map<std::string, std::string> seen;  // folded title and artist -> file shown
        for (MusicFile& f : files_) {
            // Entered before any song is turned away, so that skipped files and duplicates need no
            // new probe next time either.
            if (f.found) next_.files[f.path] = f.info;
            if (!isUtf8(fs::path(f.path).filename().string()))
                message(f.shown + ": the file name is not UTF-8; read as Latin-1");
            if (!f.info.usable) {
                ++r_.skipped;
                message(f.shown + ": " + (f.info.error.empty() ? "cannot be used" : f.info.error) + "; skipped");
                continue;
            }
            // A length of 0 means that the file does not say, and such a file goes through.
            if (f.info.seconds > 0 && f.info.seconds < kShortestSong) {
                ++r_.skipped;
                char line[96];
                std::snprintf(line, sizeof line, ": %.1f s long, too short to play; skipped", f.info.seconds);
                message(f.shown + line);
                continue;
            }
            bool control = false;
            LibrarySong s;
            s.path = f.path;
            s.title = cleanTagText(f.info.title, &control);
            s.artist = cleanTagText(f.info.artist, &control);
            s.album = cleanTagText(f.info.album, &control);
            // Years outside 1 to 9999 become 0, unknown, and game 665 does not ask about them.
            s.year = f.info.year > 0 && f.info.year < 10000 ? f.info.year : 0;
            s.seconds = f.info.seconds;
            if (control) message(f.shown + ": a tag holds control characters; they are shown as spaces");
            // The title is settled before the duplicate test, so files without a title tag are
            // compared by the names derived from them.
            if (s.title.empty()) {
                s.title = titleFromFileName(f.path);
                if (s.title.empty()) s.title = f.shown;
                if (!f.info.tagsRead || (f.info.artist.empty() && f.info.album.empty()))
                    message(f.shown + ": no tags; the title is taken from the file name");
                else
                    message(f.shown + ": no title tag; the title is taken from the file name");
            }
            // The line end keeps the two parts apart: "ab" with "c" and "a" with "bc" are
            // different songs.
            const std::string identity = foldKey(s.title) + '\n' + foldKey(s.artist);
            const auto dup = seen.find(identity);
            // Files come in path order, so the first path of a group is the one that stays.
            if (dup != seen.end()) {
                ++r_.duplicates;
                message(f.shown + ": the same song as " + dup->second + "; counted once");
                continue;
            }
            seen[identity] = f.shown;
            // The two clips take 10 + 7 = 17 s.
            if (s.seconds > 0 && s.seconds < kListenSeconds + kAnswerClipSeconds) {
                char line[160];
                std::snprintf(line, sizeof line,
                              ": %.1f s long, shorter than its clips (%.0f s); used whole and padded with silence",
                              s.seconds, kListenSeconds + kAnswerClipSeconds);
                message(f.shown + line);
            }
            shownOf_[f.path] = f.shown;
            library_.push_back(std::move(s));
        }
        r_.songs = int(library_.size());
    }

    // The text a key's boxes show, with the picture sizes of the pack being made.
    std::string fitText(const std::string& key, const std::string& text) {
        std::vector<std::pair<const TextBox*, BoxRoom>> boxes;
        for (const TextBox* box : textBoxesForKey(key)) {
            int w = 0, h = 0;
            // A box whose picture cannot be measured is left out. When no box is left the text is
            // returned whole.
            if (box->picture && !pngSize((temp_ / box->picture).string(), &w, &h)) continue;
            boxes.emplace_back(box, roomOf(*box, w, h));
        }
        return boxes.empty() ? text : shortenToFit(text, boxes);
    }

    // The generated part of the pack: from the old pack when it is a generated file
    // there, else from the base pack, else it is generated (generateMissing).
    bool placeBase(BasePart part) {
        const Manifest& m = gameManifest();
        std::vector<std::string> names;
        if (part == kPicturesAndDocuments) {
            names = m.pictures;
            names.insert(names.end(), m.documents.begin(), m.documents.end());
            names.push_back(kStampFile);
            // Other files the old pack holds (a build's marker, a deployment's own files).
            if (packExists_) {
                // Files unknown to the manifest are carried over by name. The strings and the
                // index are excluded because this import writes its own, and old clips because
                // makeClips decides about them.
                std::set<std::string> known(m.pictures.begin(), m.pictures.end());
                known.insert(m.sounds.begin(), m.sounds.end());
                known.insert(m.documents.begin(), m.documents.end());
                for (const std::string& name : regularFiles(pack_.string()))
                    if (!known.count(name) && name != kStringsFile && name != kIndexFile && name != kStampFile &&
                        !oldClipFiles_.count(name))
                        names.push_back(name);
            }
        } else {
            // Names that a clip of the plan supplies are left alone: placing a generated sound
            // there would overwrite the song.
            std::set<std::string> made;
            for (const ClipJob& job : plan_.clips) made.insert(job.file);
            for (const std::string& s : m.sounds)
                if (!made.count(s)) names.push_back(s);
        }
        std::error_code ec;
        const bool haveBase = !o_.basePack.empty() && fs::is_directory(o_.basePack, ec);
        for (const std::string& name : names) {
            const std::string to = (temp_ / name).string();
            // A name listed among the old clips holds a song in the old pack, so the generated
            // sound for it has to come from elsewhere.
            if (packExists_ && !oldClipFiles_.count(name) && fs::is_regular_file(pack_ / name, ec)) {
                if (!placeFile((pack_ / name).string(), to, true)) return fail(name + ": cannot be carried over");
            } else if (haveBase && fs::is_regular_file(fs::path(o_.basePack) / name, ec)) {
                // Copied and never linked, so that the pack shares no file with the base pack.
                if (!placeFile((fs::path(o_.basePack) / name).string(), to, false))
                    return fail(name + ": cannot be copied from " + o_.basePack);
            } else if (name != kStampFile) {
                missing_.push_back(name);
            }
        }
        // Missing pictures are made at once because fitting the texts needs them; missing sounds
        // wait for the call in `run`.
        if (part == kPicturesAndDocuments && !missing_.empty()) return generateMissing();
        return true;
    }

    // Generates the files of the generated pack that neither the old pack nor the base
    // pack had.
    bool generateMissing() {
        if (missing_.empty()) return true;
        const Manifest& all = gameManifest();
        // The manifest is narrowed to the missing names in its own order, so the builder makes
        // just those files.
        const std::set<std::string> want(missing_.begin(), missing_.end());
        Manifest m;
        for (const std::string& p : all.pictures)
            if (want.count(p)) m.pictures.push_back(p);
        for (const std::string& s : all.sounds)
            if (want.count(s)) m.sounds.push_back(s);
        for (const std::string& d : all.documents)
            if (want.count(d)) m.documents.push_back(d);
        // Inside the temporary folder, so the results can be moved by renaming and vanish with it
        // after a failure.
        const fs::path gen = temp_ / ".generate";
        PackReport built;
        if (!buildContentPack(gen.string(), &built, m)) {
            for (const std::string& e : built.errors) r_.problems.push_back(e);
            return fail("the generated part of the pack could not be made");
        }
        std::error_code ec;
        for (const std::string& name : missing_) fs::rename(gen / name, temp_ / name, ec);
        fs::remove_all(gen, ec);
        // Cleared because the method can run twice, first for pictures and documents and then for
        // sounds.
        missing_.clear();
        return !ec || fail("the generated part of the pack could not be moved: " + ec.message());
    }

    std::string clipKey(const ClipJob& job) const {
        // Not null: every library song comes from an entry of files_ with the same path.
        const MusicFile* f = fileOf(library_[job.song].path);
        char buf[256];
        // Holds the file's identity, the part and the lengths, but neither game, level nor file
        // name. A song that another seed moves from level 3 to level 9 therefore keeps its key,
        // and its clip is placed under the new name.
        std::snprintf(buf, sizeof buf, "|%llu|%lld|%d|%d|%.3f", (unsigned long long)f->stamp.size,
                      (long long)f->stamp.mtimeNs, int(job.part), kListenSeconds, kAnswerClipSeconds);
        return digest(std::string(kClipRevision) + "|" + f->path + buf);
    }

    const MusicFile* fileOf(const std::string& path) const {
        // Works only while files_ is sorted by path, as `scan` leaves it.
        const auto it = std::lower_bound(files_.begin(), files_.end(), path,
                                         [](const MusicFile& f, const std::string& p) { return f.path < p; });
        return it != files_.end() && it->path == path ? &*it : nullptr;
    }

    // Every clip of the plan: taken over from the old pack when its key is unchanged,
    // else made from the song, decoded once for all its clips.
    void makeClips() {
        std::vector<std::vector<size_t>> jobsOf(library_.size());
        for (size_t j = 0; j < plan_.clips.size(); ++j) jobsOf[plan_.clips[j].song].push_back(j);
        std::vector<size_t> songs;
        // Songs that no level took are neither decoded nor counted.
        for (size_t s = 0; s < library_.size(); ++s)
            if (!jobsOf[s].empty()) songs.push_back(s);
        clipKeys_.resize(plan_.clips.size());
        // All keys are worked out before the threads start; `reusable` and the workers then only
        // read them.
        for (size_t j = 0; j < plan_.clips.size(); ++j) clipKeys_[j] = clipKey(plan_.clips[j]);
        failed_.assign(library_.size(), false);
        std::vector<int> toDecode(library_.size(), 0);
        int decodeCount = 0;
        for (const size_t s : songs)
            for (const size_t j : jobsOf[s])
                if (!reusable(j)) {
                    toDecode[s] = 1;
                    ++decodeCount;
                    break;
                }
        progress_.setTotals(int(files_.size()), decodeCount, int(plan_.clips.size()));

        std::error_code ec;
        // The song clips are encoded here once and linked to each level that uses them, so the
        // folder should share the file system of the pack.
        parts_ = temp_ / ".parts";
        fs::create_directories(parts_, ec);
        std::mutex mutex;
        parallel(songs.size(), threads_, [&](size_t i) {
            const size_t s = songs[i];
            SongResult result;
            makeSongClips(s, jobsOf[s], toDecode[s] != 0, result);
            // The lock guards the report, next_ and failed_. The last is a vector<bool>, whose
            // elements share bytes, so even writes to different songs would collide without it.
            std::lock_guard<std::mutex> lock(mutex);
            for (const std::string& line : result.messages) message(line);
            r_.clipsMade += result.made;
            r_.clipsReused += result.reused;
            r_.decodeCpu += result.decodeCpu;
            r_.analysisCpu += result.analysisCpu;
            r_.encodeCpu += result.encodeCpu;
            r_.audioSeconds += result.audioSeconds;
            if (result.decoded) ++r_.songsDecoded;
            if (result.failed) failed_[s] = true;
            for (const auto& [key, file] : result.clips) next_.clips[key] = file;
        });
        fs::remove_all(parts_, ec);  // the level files are links to them, or copies
    }

    bool reusable(size_t j) const {
        const auto it = old_.clips.find(clipKeys_[j]);
        std::error_code ec;
        // The index alone is not enough: the file may have been removed from the pack since.
        return it != old_.clips.end() && fs::is_regular_file(pack_ / it->second, ec);
    }

    // What one worker found out about its song, collected without a lock and merged by makeClips
    // in one go, which also keeps a song's messages together.
    struct SongResult {
        std::vector<std::string> messages;
        std::vector<std::pair<std::string, std::string>> clips;  // key, file
        int made = 0, reused = 0;
        bool decoded = false, failed = false;
        double decodeCpu = 0, analysisCpu = 0, encodeCpu = 0, audioSeconds = 0;
    };

    void makeSongClips(size_t s, const std::vector<size_t>& jobs, bool decode, SongResult& out) {
        const std::string& shown = shownOf_.at(library_[s].path);
        // The memory the decoded song will take (a file that does not say: ten minutes).
        const double stated = library_[s].seconds > 0 ? std::min(library_[s].seconds, kLongestSong) : 600;
        // Eight bytes a stereo frame: a song of 240 s at 44.1 kHz reserves about 85 MB. A song
        // whose clips are all taken over reserves nothing.
        const size_t bytes = decode ? size_t(stated * kMusicRate) * 2 * sizeof(float) : 0;
        budget_.acquire(bytes);
        // Gives the memory back on every return. It is declared before `audio` and `envelope`, so
        // it is destroyed after them, when the samples are really freed.
        struct Release {
            MemoryBudget& budget;
            size_t bytes;
            ~Release() { budget.release(bytes); }
        } release{budget_, bytes};
        DecodedAudio audio;
        std::vector<float> envelope;
        if (decode) {
            const double t0 = threadCpu();
            std::string error;
            const bool ok = decodeAudio(library_[s].path, &audio, &error, kLongestSong);
            const double t1 = threadCpu();
            out.decodeCpu += t1 - t0;
            // Counted for a failure too, or the bar would not reach its total.
            progress_.decoded();
            if (!ok) {
                out.messages.push_back(shown + ": " + error + "; its levels keep the generated songs");
                out.failed = true;
                // Leaves before any job is looked at, so all levels of the song are given up,
                // including those whose old clip could have been taken over.
                return;
            }
            out.decoded = true;
            out.audioSeconds = audio.seconds();
            if (!audio.warning.empty()) out.messages.push_back(shown + ": " + audio.warning + "; the rest is used");
            envelope = energyEnvelope(audio.samples.data(), audio.frames());
            out.analysisCpu += threadCpu() - t1;
        }

        // The song's two encoded clips, made on first need: the question clip (the
        // loudest window of the listening time) and the answer clip after it.
        const size_t listen = size_t(kListenSeconds) * kMusicRate;
        std::string part[2];
        // Kept apart from `part`, which is also empty after a failure: an encoding that failed is
        // not tried again for the next job.
        bool tried[2] = {false, false};
        auto made = [&](int which) -> const std::string& {
            if (tried[which]) return part[which];
            tried[which] = true;
            const double t0 = threadCpu();
            // Both clips work out the same window from the same envelope, so the answer begins
            // exactly where the question ends.
            size_t start = loudestWindow(envelope, audio.frames(), listen);
            size_t frames = listen;
            if (which == 1) {
                start += listen;
                const size_t rest = start < audio.frames() ? audio.frames() - start : 0;
                // At most 7 s and at least 2 s. With 3.5 s of song left the clip is 3.5 s long;
                // with 0.5 s left it is 2 s, the rest silence from cutClip.
                frames = std::min(size_t(kAnswerClipSeconds * kMusicRate), std::max(rest, size_t(2 * kMusicRate)));
            }
            std::vector<float> clip = cutClip(audio.samples, start, frames);
            applyFades(clip);
            // Measured after fading, so the loudness set is that of the clip as it will be heard.
            const LoudnessResult loud = normaliseLoudness(clip);
            const double t1 = threadCpu();
            out.analysisCpu += t1 - t0;
            // A clip at -24 LUFS raised by 5 dB ends at -19, which is 3 LU under the target and is
            // reported; up to 1 LU passes without a message.
            if (loud.limited && kTargetLufs - (loud.before + loud.gainDb) > 1.0) {
                char line[160];
                std::snprintf(line, sizeof line, ": its %s clip is %.1f LU below the loudness target, kept so to avoid clipping",
                              which == 0 ? "question" : "answer", kTargetLufs - (loud.before + loud.gainDb));
                out.messages.push_back(shown + line);
            }
            // The song's index makes the name unique, so workers do not write to the same file.
            const std::string path = (parts_ / (std::to_string(s) + (which == 0 ? "-q.mp3" : "-a.mp3"))).string();
            std::string error;
            if (encodeMusicMp3(clip, path, &error)) part[which] = path;
            else out.messages.push_back(shown + ": " + error);
            out.encodeCpu += threadCpu() - t1;
            return part[which];
        };

        for (const size_t j : jobs) {
            const ClipJob& job = plan_.clips[j];
            const std::string to = (temp_ / job.file).string();
            // If the old clip cannot be placed after all, the job goes on below and is made from
            // the song, provided it was decoded.
            if (reusable(j) && placeFile((pack_ / old_.clips.at(clipKeys_[j])).string(), to, true)) {
                ++out.reused;
                out.clips.emplace_back(clipKeys_[j], job.file);
                progress_.clipWritten();
                continue;
            }
            // Without decoded samples there is nothing to cut from.
            bool ok = decode;
            // `made` has to run before part[0] is read, which the order of && guarantees.
            if (ok && job.part == ClipPart::Question) ok = !made(0).empty() && placeFile(part[0], to, true);
            if (ok && job.part == ClipPart::Answer) ok = !made(1).empty() && placeFile(part[1], to, true);
            if (ok && job.part == ClipPart::QuestionThenAnswer)
                ok = !made(0).empty() && !made(1).empty() && joinFiles(part[0], part[1], to);
            if (!ok) {
                out.messages.push_back(shown + ": " + job.file + " could not be made; its level keeps the generated song");
                // One clip that fails gives up all levels of the song; the remaining jobs still
                // run, and dropFailedSongs removes their files.
                out.failed = true;
                continue;
            }
            ++out.made;
            out.clips.emplace_back(clipKeys_[j], job.file);
            progress_.clipWritten();
        }
    }

    // The levels of a song that could not be decoded (or a clip not made) go back to the
    // generated entries: their texts are dropped and their clips come from the base.
    void dropFailedSongs() {
        std::set<std::pair<int, int>> lost;
        std::error_code ec;
        // A level is lost as a whole, as its texts and all its clips belong to one song.
        for (const ClipJob& job : plan_.clips)
            if (failed_[job.song]) lost.insert({job.game, job.level});
        if (lost.empty()) {
            for (int g = 0; g < kGameCount; ++g) r_.fromLibrary[g] = plan_.fromLibrary[g];
            return;
        }
        std::vector<ClipJob> clips;
        for (const ClipJob& job : plan_.clips) {
            // Removing the file and the job frees the name, and placeBase then fills it with a
            // generated sound.
            if (lost.count({job.game, job.level})) fs::remove(temp_ / job.file, ec);
            else clips.push_back(job);
        }
        std::set<std::string> kept;
        for (const ClipJob& job : clips) kept.insert(job.file);
        // An index entry for a removed clip would otherwise offer the generated sound under that
        // name as the song's clip next time.
        for (auto it = next_.clips.begin(); it != next_.clips.end();)
            it = kept.count(it->second) ? std::next(it) : next_.clips.erase(it);
        plan_.clips = std::move(clips);
        std::vector<TextEntry> texts;
        for (size_t i = 0; i < plan_.texts.size(); ++i)
            if (!lost.count(plan_.textLevels[i])) texts.push_back(plan_.texts[i]);
        plan_.texts = std::move(texts);
        for (int g = 0; g < kGameCount; ++g) {
            int n = 0;
            for (size_t l = 0; l < plan_.levelSongs[g].size(); ++l)
                if (plan_.levelSongs[g][l] >= 0 && !lost.count({g, int(l) + 1})) ++n;
            r_.fromLibrary[g] = n;
        }
    }

    bool writeStrings() {
        std::map<std::string, const TextEntry*> imported;
        for (const TextEntry& e : plan_.texts) imported[e.key] = &e;
        engine::ValueMap data;
        // The table decides which keys are written: imported entries replace those with the same
        // key, and the others keep the generated value.
        for (const TextEntry& generated : textTable()) {
            const auto it = imported.find(generated.key);
            const TextEntry& e = it != imported.end() ? *it->second : generated;
            data[e.key] = e.isInteger ? engine::Value(e.number) : engine::Value(e.text);
        }
        engine::ValueMap metadata;
        metadata["format"] = engine::Value(1);
        engine::ValueMap root;
        root["metadata"] = engine::Value(std::move(metadata));
        root["data"] = engine::Value(std::move(data));
        if (!engine::FileUtils::getInstance()->writeValueMapToFile(root, (temp_ / kStringsFile).string()))
            return fail(std::string(kStringsFile) + ": cannot write the file");
        return true;
    }

    bool writeIndex() {
        if (!writeImportIndex(next_, (temp_ / kIndexFile).string()))
            return fail(std::string(kIndexFile) + ": cannot write the file");
        return true;
    }

    bool check() {
        CheckReport report;
        // Tested on the finished folder before anything touches the old pack, so a failure costs
        // only the temporary folder.
        if (checkContentPack(temp_.string(), &report)) return true;
        for (const std::string& p : report.problems) r_.problems.push_back("content check: " + p);
        return fail("the new pack does not pass the content check; " + pack_.string() + " is left as it was");
    }

    // Nothing changed: the same files with the same bytes.
    bool unchanged() const {
        if (!packExists_) return false;
        const std::vector<std::string> now = regularFiles(temp_.string()), before = regularFiles(pack_.string());
        // Both lists are sorted, so a file added, removed or renamed shows here before any content
        // is read.
        if (now != before) return false;
        for (const std::string& name : now)
            if (!sameBytes((temp_ / name).string(), (pack_ / name).string())) return false;
        return true;
    }

    bool swapIntoPlace() {
        // Success with `changed` left false: the old folder stays untouched and `finish` removes
        // the new one.
        if (unchanged()) return true;
        std::error_code ec;
        if (!packExists_) {
            // Removes the folder only when it is empty. If files have appeared in it meanwhile,
            // the rename fails and they stay.
            fs::remove(pack_, ec);  // an empty folder, or none
            fs::rename(temp_, pack_, ec);
            if (ec) return fail(pack_.string() + ": cannot put the pack in place: " + ec.message());
            // The folder now stands under its final name, so `finish` has nothing to remove.
            temp_.clear();
            r_.changed = true;
            return true;
        }
        // One atomic exchange: the folder holds the old pack or the new one, never a mix.
        if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, pack_.c_str(), RENAME_EXCHANGE) != 0) {
            // A file system without exchange: move the old pack aside, the new one in.
            const fs::path aside = temp_.string() + ".old";
            // Between the two renames no folder stands at the pack's path. If the second one
            // fails, the first is undone, so that the old pack is back under its name.
            fs::rename(pack_, aside, ec);
            if (ec) return fail(pack_.string() + ": cannot be replaced: " + ec.message());
            fs::rename(temp_, pack_, ec);
            if (ec) {
                std::error_code back;
                fs::rename(aside, pack_, back);
                return fail(pack_.string() + ": cannot be replaced: " + ec.message());
            }
            fs::remove_all(aside, ec);
            // The old pack was removed under its other name, and the new one has left this path.
            temp_.clear();
        }
        r_.changed = true;
        return true;  // temp_ now holds the old pack; finish() removes it
    }

    const ImportOptions& o_;
    ImportReport& r_;
    ImportProgress progress_;
    int threads_ = 1;
    fs::path music_, pack_, temp_, parts_;
    bool packExists_ = false;
    // What the previous import recorded, and what this one will record. old_ stays unchanged once
    // the folders are prepared, so workers read it without a lock.
    ImportIndex old_, next_;
    std::set<std::string> oldClipFiles_;
    // Sorted by path and not resized after `scan`: workers hold references into it, and fileOf
    // searches it.
    std::vector<MusicFile> files_;
    // Clip jobs, failed_ and the names of the encoded parts refer to songs by their index here, so
    // the order must stay fixed once the plan is made.
    std::vector<LibrarySong> library_;
    std::map<std::string, std::string> shownOf_;
    std::vector<std::string> missing_;
    ImportPlan plan_;
    // One key per entry of plan_.clips as makeClips found it; the indices no longer match once
    // dropFailedSongs has thinned the jobs.
    std::vector<std::string> clipKeys_;
    std::vector<bool> failed_;
    MemoryBudget budget_{kDecodedBudgetBytes};
};

}  // namespace

bool importMusic(const ImportOptions& options, ImportReport* report) {
    ImportReport local;
    // A caller may pass no report; the import then fills a local one that is thrown away. A report
    // passed in is emptied first, so results of an earlier import do not add up with these.
    ImportReport& r = report ? *report : local;
    r = ImportReport();
    Importer importer(options, r);
    return importer.run();
}

}  // namespace host
