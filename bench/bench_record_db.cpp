// Inserts per second into the record database on a real file, two ways side by side:
//   autocommit  - insertRecord as the game calls it: every statement is its own
//                 transaction, so each row waits for SQLite to make it durable;
//   transaction - the same insertRecord calls between one "begin" and "commit",
//                 handed in through searchData, so the batch is made durable once.
// The database file is in a fresh directory under the system temp directory (TMPDIR
// moves it to another disk). Wall-clock time is measured, since the cost of a commit is
// waiting for the disk, not CPU. The module's durability settings are left as they are.
//
//   build-h3/bin/bench_record_db [--benchmark_min_time=2s]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "data/SqliteManager.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr int kRowsPerTransaction = 1000;

std::string& benchDir() {
    static std::string dir;
    return dir;
}

// A fresh database with an empty t_record, opened by db.
bool openFresh(SqliteManager& db) {
    std::error_code ignored;
    std::filesystem::remove(benchDir() + "user_record.db3", ignored);
    std::filesystem::remove(benchDir() + "user_record.db3-journal", ignored);
    return db.openOrCreateSqliteDatebase() && db.createTable_record();
}

void BM_InsertRecordAutocommit(benchmark::State& state) {
    SqliteManager db;
    if (!openFresh(db)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        if (!db.insertRecord("record's name", ++n, 1, 2)) {
            state.SkipWithError("insert failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    db.closeDataBase();
}

void BM_InsertRecordInTransaction(benchmark::State& state) {
    SqliteManager db;
    if (!openFresh(db)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        db.searchData("begin");
        for (int i = 0; i < kRowsPerTransaction; ++i) {
            if (!db.insertRecord("record's name", ++n, 1, 2)) {
                state.SkipWithError("insert failed");
                break;
            }
        }
        db.searchData("commit");
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerTransaction);
    db.closeDataBase();
}

BENCHMARK(BM_InsertRecordAutocommit)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertRecordInTransaction)->UseRealTime()->Unit(benchmark::kMillisecond);

// The console report, plus the rows per second of each run kept for the summary.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end()) rates[run.run_name.function_name] = it->second.value;
        }
    }
    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tunelore-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    benchDir() = pattern + "/";
    engine::FileUtils::getInstance()->setWritablePath(benchDir());
    std::printf("database file: %suser_record.db3\n", benchDir().c_str());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);

    const double autocommit = reporter.rates["BM_InsertRecordAutocommit"];
    const double batched = reporter.rates["BM_InsertRecordInTransaction"];
    if (autocommit > 0 && batched > 0) {
        std::printf("\ninsertRecord, each row committed on its own: %12.0f rows/s\n", autocommit);
        std::printf("insertRecord, %d rows per transaction:     %12.0f rows/s\n",
                    kRowsPerTransaction, batched);
        std::printf("ratio (transaction / autocommit):          %12.1f x\n", batched / autocommit);
        std::fflush(stdout);
    }
    return 0;
}
