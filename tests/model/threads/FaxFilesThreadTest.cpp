#include "model/fax/FXIncomingFax.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>
#include <vector>

// A fresh queue item has none of its files yet. Workers naming its local file, storing its
// preview and its cover page may each be the first to need room for them, at the same moment:
// none may lose what another stored.
TEST(FaxFiles, TwoThreadsFirstStoringFilesOfOneFaxKeepBoth) {
    constexpr int kFaxes = 200;
    std::vector<std::shared_ptr<FXIncomingFax>> faxes;
    for (int i = 0; i < kFaxes; ++i)
        faxes.push_back(std::make_shared<FXIncomingFax>());
    std::vector<QString> names(kFaxes);
    std::latch start(3);

    std::thread naming([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kFaxes; ++i)
            names[i] = faxes[i]->CacheFilename();
    });
    std::thread previewing([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kFaxes; ++i)
            faxes[i]->SetPreviewFile(QStringLiteral("/tmp/preview-%1.png").arg(i));
    });
    std::thread covering([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kFaxes; ++i)
            faxes[i]->SetCoverPageFile(QStringLiteral("/tmp/cover-%1.nvt").arg(i));
    });
    naming.join();
    previewing.join();
    covering.join();

    for (int i = 0; i < kFaxes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(names[i].isEmpty());
        EXPECT_EQ(faxes[i]->CacheFilename(), names[i]);
        EXPECT_EQ(faxes[i]->PreviewFile(), QStringLiteral("/tmp/preview-%1.png").arg(i));
        EXPECT_EQ(faxes[i]->CoverPageFile(), QStringLiteral("/tmp/cover-%1.nvt").arg(i));
        EXPECT_TRUE(faxes[i]->Cached());
    }
}
