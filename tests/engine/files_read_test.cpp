// Whole files read back byte for byte as text and as data, across the reader's block size.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/testing/TempDir.h"

namespace {

using engine::Files;

TEST(FilesRead, EveryByteOfAFileOfAnySizeComesBack) {
  engine::testing::TempDir dir;
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // One byte below, exactly at and one above 65536, then 200003, which is three blocks of 65536
  // and a rest of 3395.
  const size_t sizes[] = {0, 1, 65535, 65536, 65537, 200003};
  for (const size_t size : sizes) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    const std::string path = dir.file("f" + std::to_string(size));
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(Files::instance().getStringFromFile(path), bytes);
    const std::vector<uint8_t> data = Files::instance().getDataFromFile(path);
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
  }
  // A missing file gives the same empty result as the file of size 0 above, so a caller can't tell
  // them apart by the result.
  EXPECT_EQ(Files::instance().getStringFromFile(dir.file("missing")), "");
  EXPECT_TRUE(Files::instance().getDataFromFile(dir.file("missing")).empty());
}

}  // namespace
