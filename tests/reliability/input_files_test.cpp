// Files a user names on the command line that are not what they should be.
// Whatever the path names, the answer is a refusal with one line (the
// program then exits with status 2), never a crash.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "pc/emu/machine.h"

namespace {

// A folder opens like a file on Linux; reading it fails with EISDIR.
TEST(ReliabilityInputFiles, FontOptionNamingAFolderIsRefusedWithOneLine) {
  const std::string folder = testing::TempDir();
  for (const char* option : {"--font8", "--font14", "--font16"}) {
    SCOPED_TRACE(option);
    std::vector<std::string> args = {option, folder};
    emu::MachineConfig config;
    std::string error;
    EXPECT_FALSE(emu::ConsumeMachineOptions(&args, &config, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
