#pragma once
// ImportProgress: what the import has done so far, on standard error: on a terminal one
// bar redrawn in place (files scanned, songs decoded, clips written, an estimate of the
// time left); otherwise plain lines, one when a stage starts and at every tenth of it.
// Messages about bad input go through `line`, so they never land inside the bar.
// Any thread: every call takes one lock.
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace host {

class ImportProgress {
public:
    // `terminal`: draw the bar (else plain lines). `out` is where both go.
    ImportProgress(std::FILE* out, bool terminal);

    // songs: to decode, clips: to write; -1 while not known.
    void setTotals(int files, int songs, int clips);
    void scanned();
    void decoded();
    void clipWritten();
    // A message line (with the bar cleared first and drawn again after it).
    void line(const std::string& text);
    // Clears the bar.
    void finish();

private:
    void update(const char* stage, int done, int total, int& lastTenth);
    void draw();
    std::string bar() const;

    std::mutex mutex_;
    std::FILE* out_;
    bool terminal_;
    int files_ = 0, songs_ = -1, clips_ = -1;
    int scanned_ = 0, decoded_ = 0, written_ = 0;
    int scanTenth_ = -1, decodeTenth_ = -1, clipTenth_ = -1;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_, lastDraw_;
};

}  // namespace host
