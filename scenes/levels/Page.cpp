#include "scenes/levels/Page.h"

#include <cmath>

namespace {
constexpr int kDefaultPageRecordCount = 4;
constexpr int kDefaultScopeSize = 10;
}  // namespace

Page::Page(int curentPageNo, int recordCount) : Page(curentPageNo, recordCount, kDefaultPageRecordCount, kDefaultScopeSize) {}

Page::Page(int curentPageNo, int recordCount, int pageRecordCount, int scopeSize)
    : curentPageNo(curentPageNo), pageRecordCount(pageRecordCount), recordCount(recordCount), scopeSize(scopeSize) {
    calcuate();
}

void Page::calcuate() {
    // Ceiling of the division in double precision: 35 / 35 gives 1, 36 / 35 gives 2.
    // A page size below 1 has no pages (instead of a division by zero).
    pageCount = pageRecordCount > 0 ? int(std::ceil(double(recordCount) / double(pageRecordCount))) : 0;
    pageRecordNo = pageRecordCount * (curentPageNo - 1);
    first = 1;
    last = pageCount;
    next = curentPageNo + 1 < pageCount ? curentPageNo + 1 : pageCount;
    prev = curentPageNo - 1 > 1 ? curentPageNo - 1 : 1;

    const int half = scopeSize / 2;
    scopeStart = curentPageNo - half > 1 ? curentPageNo - half : 1;
    scopeLast = scopeStart + scopeSize < pageCount ? scopeStart + scopeSize : pageCount;
    // Cut at the end: shift the window back so that it keeps its width.
    if (scopeLast - scopeStart < scopeSize) scopeStart = scopeLast - scopeSize > 1 ? scopeLast - scopeSize : 1;
}
