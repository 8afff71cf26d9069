// The pager of the level selects: page count, first record, neighbours and the window of
// page numbers around the current page.
#include <gtest/gtest.h>

#include "scenes/levels/Page.h"

namespace {

// Holds the derived values that differ between cases. The last page needs no field since it equals
// the page count, and the first is 1 throughout.
struct Expected {
    int pageCount, pageRecordNo, prev, next, scopeStart, scopeLast;
};

void expectPage(const Page& p, const Expected& e) {
    EXPECT_EQ(p.getPageCount(), e.pageCount);
    EXPECT_EQ(p.getLast(), e.pageCount);
    EXPECT_EQ(p.getFirst(), 1);
    EXPECT_EQ(p.getPageRecordNo(), e.pageRecordNo);
    EXPECT_EQ(p.getPrev(), e.prev);
    EXPECT_EQ(p.getNext(), e.next);
    EXPECT_EQ(p.getScopeStart(), e.scopeStart);
    EXPECT_EQ(p.getScopeLast(), e.scopeLast);
}

}  // namespace

TEST(Page, DerivesEveryFieldFromItsInputs) {
    struct Case {
        const char* what;
        int current, records, perPage, scope;
        Expected expected;
    };
    // pageRecordNo is the number of records before the page: (4 - 1) * 35 = 105. The window starts
    // half its size before the current page and ends a full size after its start, so size 7 on
    // page 10 gives 10 - 3 = 7 to 14. At either end of the range it is shifted, then cut to the
    // pages there are. Without records, next and scopeLast fall to 0 while prev stays 1.
    const Case cases[] = {
        {"140 at 35, page 2", 2, 140, 35, 10, {4, 35, 1, 3, 1, 4}},
        {"140 at 35, page 4", 4, 140, 35, 10, {4, 105, 3, 4, 1, 4}},
        {"30 pages, page 1", 1, 300, 10, 10, {30, 0, 1, 2, 1, 11}},
        {"30 pages, page 15", 15, 300, 10, 10, {30, 140, 14, 16, 10, 20}},
        {"30 pages, page 30", 30, 300, 10, 10, {30, 290, 29, 30, 20, 30}},
        {"an odd window truncates its half", 10, 300, 10, 7, {30, 90, 9, 11, 7, 14}},
        {"no records", 1, 0, 35, 10, {0, 0, 1, 0, 1, 0}},
        {"an exact multiple has no extra page", 4, 140, 35, 10, {4, 105, 3, 4, 1, 4}},
        {"one more record opens a full-sized page", 5, 141, 35, 10, {5, 140, 4, 5, 1, 5}},
        {"a page beyond the last is not corrected", 6, 140, 35, 10, {4, 175, 5, 4, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Page p(c.current, c.records, c.perPage, c.scope);
        EXPECT_EQ(p.getCurentPageNo(), c.current);
        EXPECT_EQ(p.getRecordCount(), c.records);
        EXPECT_EQ(p.getPageRecordCount(), c.perPage);  // the full size, also on a short last page
        EXPECT_EQ(p.getScopeSize(), c.scope);
        expectPage(p, c.expected);
    }
}

TEST(Page, TheTwoArgumentConstructorHasPagesOfFourAndAWindowOfTen) {
    const Page p(3, 9);
    EXPECT_EQ(p.getPageRecordCount(), 4);
    EXPECT_EQ(p.getScopeSize(), 10);
    // Nine records in fours make three pages, with 8 records before the third. Being the last, it
    // has itself as next.
    expectPage(p, {3, 8, 2, 3, 1, 3});
}

TEST(Page, SettersStoreOnlyAndCalcuateDerivesAgain) {
    Page p(1, 140, 35, 10);
    p.setCurentPageNo(3);
    p.setRecordCount(210);
    EXPECT_EQ(p.getPageCount(), 4);  // not yet recomputed
    EXPECT_EQ(p.getPageRecordNo(), 0);
    p.calcuate();
    // 210 / 35 = 6 pages, with 2 * 35 = 70 records before page 3.
    expectPage(p, {6, 70, 2, 4, 1, 6});

    // Setters accept even impossible values. calcuate overwrites them, as it works from the page,
    // the record count and the two sizes alone.
    p.setPrev(9);
    p.setScopeLast(-2);
    EXPECT_EQ(p.getPrev(), 9);
    EXPECT_EQ(p.getScopeLast(), -2);
    p.calcuate();
    EXPECT_EQ(p.getPrev(), 2);
    EXPECT_EQ(p.getScopeLast(), 6);
}
