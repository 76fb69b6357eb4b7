#pragma once

// The zero-based column of each field in the header line of an outgoing queue list; -1 when
// the list has no such column.
struct FXOutgoingFaxHeaders {
    int communicationTypeIndex = -1;
    int dateIndex = -1;
    int fromIndex = -1;
    int idIndex = -1;
    int positionIndex = -1;
    int priorityIndex = -1;
    int reasonIndex = -1;
    int stateIndex = -1;
    int statusIndex = -1;
    int subjectIndex = -1;
    int toIndex = -1;
    int toNumberIndex = -1;
};
