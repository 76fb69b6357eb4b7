#pragma once

// The zero-based column of each field in the header line of an incoming queue list; -1 when
// the list has no such column.
struct FXIncomingFaxHeaders {
    int dateIndex = -1;
    int fromIndex = -1;
    int fromNumberIndex = -1;
    int idIndex = -1;
    int pagesIndex = -1;
    int sizeIndex = -1;
    int stateIndex = -1;
    int statusIndex = -1;
    int subjectIndex = -1;
    int toIndex = -1;
};
