#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFile.h"
#include "TestFixtures.h"

namespace {

// Bytes that differ from record to record, so a record read from the wrong offset shows.
std::string patternBytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

}  // namespace

// Whole records come out in order, across the 1 MiB buffer's refills, and a cut last record
// ends the load without being handed out.
TEST(StoreFile, ReaderHandsOutEveryWholeRecordAndStopsAtACutOne) {
    testfx::TempDir dir;
    constexpr size_t kRecord = 76;
    const size_t big = kestrion::StoreFileReader::kMaxBuffer;
    for (size_t size : {size_t{0}, kRecord - 1, kRecord, 3 * kRecord + 10, big + 5 * kRecord + 7, 2 * big + kRecord}) {
        SCOPED_TRACE(size);
        const std::string bytes = patternBytes(size);
        testfx::writeFile(dir.file("r.bin"), bytes);
        kestrion::StoreFileReader reader(dir.file("r.bin"));
        ASSERT_TRUE(reader.opened());
        std::vector<char> record(kRecord);
        size_t count = 0;
        while (reader.read(record.data(), kRecord)) {
            ASSERT_EQ(std::string(record.data(), kRecord), bytes.substr(count * kRecord, kRecord));
            ++count;
        }
        EXPECT_EQ(count, size / kRecord);
    }
    kestrion::StoreFileReader missing(dir.file("missing.bin"));
    EXPECT_FALSE(missing.opened());
    char one = 0;
    EXPECT_FALSE(missing.read(&one, 1));
}

TEST(StoreFile, WriterReplacesTheFileAndReportsAFileItCannotCreate) {
    testfx::TempDir dir;
    testfx::writeFile(dir.file("w.bin"), "an older and longer file");
    kestrion::StoreFileWriter writer(dir.file("w.bin"));
    ASSERT_TRUE(writer.opened());
    EXPECT_TRUE(writer.write("new", 3));
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(testfx::readFile(dir.file("w.bin")), "new");

    kestrion::StoreFileWriter nowhere(dir.file("no-such-folder/w.bin"));
    EXPECT_FALSE(nowhere.opened());
    EXPECT_FALSE(nowhere.write("x", 1));
    EXPECT_FALSE(nowhere.close());
}
