/*
 * Checks a read with a size bound at its edges: a small file, one of exactly the limit, one a byte
 * over it and one that does not exist.
 */
#include "platform/BoundedFile.h"
#include "platform/PlatformExceptions.h"
#include "support/TestDocuments.h"

#include <QFile>

#include <gtest/gtest.h>

using platform::BoundedFile;

namespace {

constexpr qint64 kLimit = 64 * 1024 * 1024;

// A file of the size that holds no data blocks: a hole reads as zeros.
QString SparseFile(qint64 size) {
    // Each call reuses this path; Truncate empties what an earlier call left before resize sets
    // the new length.
    const QString path = InHome(QStringLiteral("sparse.bin"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_TRUE(file.resize(size));
    return path;
}

} // namespace

TEST(BoundedFile, AFileUpToTheBoundIsReadWholeAndALargerOneIsRefusedUnread) {
    EXPECT_EQ(BoundedFile::ReadAll(WriteBytes(QStringLiteral("small.txt"), "Ann,555\n"), kLimit),
              "Ann,555\n");
    EXPECT_EQ(BoundedFile::ReadAll(SparseFile(kLimit), kLimit).size(), kLimit);
    // 67108865 bytes, one past the bound of 67108864.
    EXPECT_THROW(BoundedFile::ReadAll(SparseFile(kLimit + 1), kLimit), FileTooLargeException);
    EXPECT_THROW(BoundedFile::ReadAll(InHome(QStringLiteral("missing.txt")), kLimit), IOException);
}
