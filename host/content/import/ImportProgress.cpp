/*
 * Counts the steps of an import and shows them either as a bar redrawn in place or as plain lines.
 * The public calls take the lock, change a counter and hand over to `update` or `draw`. The
 * private methods take no lock themselves: they must be called with it held, and calling a public
 * method from them would deadlock.
 */
#include "host/content/import/ImportProgress.h"

#include <algorithm>

namespace host {

ImportProgress::ImportProgress(std::FILE* out, bool terminal)
    : out_(out), terminal_(terminal), start_(std::chrono::steady_clock::now()) {}

void ImportProgress::setTotals(int files, int songs, int clips) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_ = files, songs_ = songs, clips_ = clips;
    draw();
}

void ImportProgress::scanned() {
    std::lock_guard<std::mutex> lock(mutex_);
    update("scanned", ++scanned_, files_, scanTenth_);
}
void ImportProgress::decoded() {
    std::lock_guard<std::mutex> lock(mutex_);
    update("decoded", ++decoded_, songs_, decodeTenth_);
}
void ImportProgress::clipWritten() {
    std::lock_guard<std::mutex> lock(mutex_);
    update("clips written", ++written_, clips_, clipTenth_);
}

void ImportProgress::update(const char* stage, int done, int total, int& lastTenth) {
    if (terminal_) {
        const auto now = std::chrono::steady_clock::now();
        // At most about ten redraws a second, but the last step of a stage is drawn at once.
        if (done == total || now - lastDraw_ > std::chrono::milliseconds(100)) draw();
        return;
    }
    // Of 250 files the first prints a line (tenth 0, after the initial -1), then the 25th, the
    // 50th and so on.
    const int tenth = total > 0 ? done * 10 / total : 10;
    if (tenth == lastTenth) return;
    lastTenth = tenth;
    std::fprintf(out_, "content import: %s %d of %d\n", stage, done, total);
    std::fflush(out_);
}

std::string ImportProgress::bar() const {
    // Scanning is quick; decoding and writing clips are the work.
    const double scan = files_ > 0 ? double(scanned_) / files_ : 1;
    // Totals below 0 are not known yet (the files are still being scanned).
    const double dec = songs_ > 0 ? double(decoded_) / songs_ : songs_ == 0 ? 1 : 0;
    const double clip = clips_ > 0 ? double(written_) / clips_ : clips_ == 0 ? 1 : 0;
    // With all files scanned, 10 of 20 songs decoded and 15 of 60 clips written the share is 0.05
    // + 0.225 + 0.125 = 0.4: 10 of 24 marks, and after 60 s an estimate of 1:30 left.
    const double share = std::min(1.0, 0.05 * scan + 0.45 * dec + 0.5 * clip);
    const int width = 24, full = int(share * width + 0.5);
    std::string b = "[" + std::string(size_t(full), '#') + std::string(size_t(width - full), '.') + "]";
    char text[200];
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::string left = "";
    // While only scanning the share does not pass 0.05, so no time is guessed from that quick
    // stage.
    if (share > 0.05 && share < 1) {
        const int s = int(elapsed / share * (1 - share) + 0.5);
        char t[32];
        std::snprintf(t, sizeof t, ", %d:%02d left", s / 60, s % 60);
        left = t;
    }
    if (songs_ < 0)
        std::snprintf(text, sizeof text, " scanned %d/%d files%s", scanned_, files_, left.c_str());
    else
        std::snprintf(text, sizeof text, " scanned %d/%d, decoded %d/%d, clips %d/%d%s", scanned_, files_, decoded_,
                      songs_, written_, clips_, left.c_str());
    return b + text;
}

void ImportProgress::draw() {
    if (!terminal_) return;
    lastDraw_ = std::chrono::steady_clock::now();
    // Back to the start of the line, then erase to its end, so a shorter bar leaves no remains of
    // a longer one.
    std::fprintf(out_, "\r\033[K%s", bar().c_str());
    std::fflush(out_);
    drawn_ = true;
}

void ImportProgress::line(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (terminal_ && drawn_) std::fprintf(out_, "\r\033[K");
    std::fprintf(out_, "%s\n", text.c_str());
    if (terminal_) draw();
    std::fflush(out_);
}

void ImportProgress::finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (terminal_ && drawn_) std::fprintf(out_, "\r\033[K");
    drawn_ = false;
    // Without this a later call would draw the bar again.
    terminal_ = false;
    std::fflush(out_);
}

}  // namespace host
