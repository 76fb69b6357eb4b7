#pragma once

#include <QStringView>

// The number that a stored text starts with, as the files and settings read their numbers:
// blanks, an optional sign and the digits up to the first other character; 0 when the text
// does not start with a number.
class LeadingNumber {
public:
    // The whole part only ("2.9" gives 2), held within the 32-bit range.
    static int Integer(QStringView text);
    // With its fraction ("2.9" gives 2.9).
    static double Double(QStringView text);
};
