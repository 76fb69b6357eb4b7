#include "faxprinter/FaxJobName.h"

#include <gtest/gtest.h>

// What no title can pass through the command line of a test: bytes that are no UTF-8.
TEST(FaxJobName, BytesThatAreNoUtf8BecomeBlanks) {
    const struct {
        std::string title;
        std::string name;
    } cases[] = {
        {"\xff\xfeok \xc3", "ok  "},
        // An overlong "/" is no slash to the file system, but no character either.
        {"a\xc0\xaf"
         "b",
         "a  b"},
        // A UTF-16 surrogate and a C1 control.
        {"a\xed\xa0\x80"
         "b\xc2\x85"
         "c",
         "a   b c"},
        {"\xe2\x82\xac 5", "\xe2\x82\xac 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FaxJobName::FromTitle(c.title, "Job 1"), c.name) << c.title;
}

// The client cleans the name of a job it takes once more: a name the backend made must come
// through that unchanged, or the job is renamed on its way.
TEST(FaxJobName, ANameItMadeComesThroughAgainUnchanged) {
    const struct {
        std::string title;
        std::string name;
    } cases[] = {
        {"Report.PDF.pdf", "Report"},
        {"a.pdf.Pdf .pdf", "a.pdf.Pdf "},
        // The cut at 200 bytes leaves a name that ends in ".pdf".
        {std::string(196, 'a') + ".pdf tail", std::string(196, 'a')},
        {".pdf", "pdf"},
        {"..pdf.pdf", "pdf"},
    };
    for (const auto& c : cases) {
        const std::string name = FaxJobName::FromTitle(c.title, "Job 1");
        EXPECT_EQ(name, c.name) << c.title;
        EXPECT_EQ(FaxJobName::FromTitle(name, "Job 2"), name) << c.title;
    }
}
