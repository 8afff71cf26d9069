#pragma once
// Page: the pagination model of the level selects. From three inputs (the current page,
// the number of records, the records per page) and the width of a window of page numbers,
// it derives the page count, the index of the first record on the current page, the
// first, last, previous and next page numbers and the window ("scope") around the current
// page. A plain value: no drawing, no allocation, no state beyond its twelve integers.
//
// The current page is not clamped: the caller passes a page from 1 to the page count.
// Setters store a value and recompute nothing; call calcuate() after changing an input.
class Page {
public:
    // Pages of 4 records and a window of 10.
    Page(int curentPageNo, int recordCount);
    // Note the order: current page, total, per page, window.
    Page(int curentPageNo, int recordCount, int pageRecordCount, int scopeSize);

    // Derives the eight derived fields again from the four inputs.
    void calcuate();

    // Inputs.
    int getCurentPageNo() const { return curentPageNo; }
    void setCurentPageNo(int value) { curentPageNo = value; }
    int getPageRecordCount() const { return pageRecordCount; }
    void setPageRecordCount(int value) { pageRecordCount = value; }
    int getRecordCount() const { return recordCount; }
    void setRecordCount(int value) { recordCount = value; }
    int getScopeSize() const { return scopeSize; }
    void setScopeSize(int value) { scopeSize = value; }

    // Derived.
    int getPageCount() const { return pageCount; }
    void setPageCount(int value) { pageCount = value; }
    // Index, from 0, of the first record on the current page.
    int getPageRecordNo() const { return pageRecordNo; }
    void setPageRecordNo(int value) { pageRecordNo = value; }
    int getFirst() const { return first; }
    void setFirst(int value) { first = value; }
    int getLast() const { return last; }
    void setLast(int value) { last = value; }
    // Never beyond the last page: on the last page it is the last page itself.
    int getNext() const { return next; }
    void setNext(int value) { next = value; }
    // Never below 1: on page 1 it is page 1 itself.
    int getPrev() const { return prev; }
    void setPrev(int value) { prev = value; }
    // The window spans scopeStart..scopeLast inclusive: scopeSize + 1 page numbers when
    // there are more pages than scopeSize, else 1..pageCount.
    int getScopeStart() const { return scopeStart; }
    void setScopeStart(int value) { scopeStart = value; }
    int getScopeLast() const { return scopeLast; }
    void setScopeLast(int value) { scopeLast = value; }

private:
    int curentPageNo;
    int pageRecordCount;
    int recordCount;
    int scopeSize;
    int pageCount = 0;
    int pageRecordNo = 0;
    int first = 1;
    int last = 0;
    int next = 0;
    int prev = 1;
    int scopeStart = 1;
    int scopeLast = 0;
};
