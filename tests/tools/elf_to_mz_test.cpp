// elf_to_mz run as a process on ELF files written here, as the DOS link
// would leave them: the segment budget line, the one-line overflow errors
// at the exact limits, and the link mode that turns an overflowing link's
// relocation errors into those lines (with a stand-in linker that behaves
// as lld does: relocation errors, and the ELF file under --noinhibit-exec).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kDataLimit = 0xFFFC - 8192;  // data + zero data, below the stack

void Put(std::string& out, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = char(value >> (8 * i));
}

// A linked program as pc/dos/dos.ld lays it out: code from 0, initialised
// data from 0, zero data after it, and with `heap` the heap's section
// (named, with the table of section names) after the zero data.
std::string Elf(uint32_t code, uint32_t data, uint32_t zero, uint32_t heap = 0) {
  struct Section { uint32_t type, flags, address, size, name; };
  const std::string names = std::string("\0.heap\0.shstrtab\0", 17);
  std::vector<Section> sections = {{0, 0, 0, 0, 0}, {1, 2 | 4, 0, code, 0}, {1, 2 | 1, 0, data, 0},
                                   {8, 2 | 1, data, zero, 0}};
  if (heap > 0) {
    sections.push_back({8, 2 | 1, data + zero, heap, 1});
    sections.push_back({3, 0, 0, uint32_t(names.size()), 7});
  }
  std::string out(52, '\0');
  out.replace(0, 6, "\x7f" "ELF\x01\x01");
  std::vector<uint32_t> offsets;
  for (const Section& s : sections) {
    offsets.push_back(uint32_t(out.size()));
    if (s.type == 1) out.append(s.size, char(0x90));
    if (s.type == 3) out += names;
  }
  const uint32_t table = uint32_t(out.size());
  Put(out, 32, table, 4);
  Put(out, 46, 40, 2);
  Put(out, 48, uint32_t(sections.size()), 2);
  Put(out, 50, heap > 0 ? uint32_t(sections.size() - 1) : 0, 2);
  for (size_t i = 0; i < sections.size(); ++i) {
    std::string header(40, '\0');
    Put(header, 0, sections[i].name, 4);
    Put(header, 4, sections[i].type, 4);
    Put(header, 8, sections[i].flags, 4);
    Put(header, 12, sections[i].address, 4);
    Put(header, 16, offsets[i], 4);
    Put(header, 20, sections[i].size, 4);
    out += header;
  }
  return out;
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

class ElfToMzTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(testing::TempDir()) / ("elf-to-mz-test-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& data) {
    std::ofstream(folder_ / name, std::ios::binary) << data;
  }
  bool Exists(const std::string& name) { return fs::exists(folder_ / name); }

  // A stand-in for lld: without --noinhibit-exec it prints `message` and
  // fails (or, with no message, succeeds) leaving `elf` as its output; with
  // it, it leaves `elf` and succeeds.
  void FakeLinker(const std::string& elf, const std::string& message) {
    Write("ld", "#!/bin/sh\nfor a; do [ \"$a\" = --noinhibit-exec ] && measuring=1; done\n"
                "cp " + elf + " out.elf\n"
                "[ -n \"$measuring\" ] && exit 0\n" +
                (message.empty() ? "exit 0\n" : "echo '" + message + "' >&2\nexit 1\n"));
    fs::permissions(folder_ / "ld", fs::perms::owner_all);
  }

  Outcome Run(std::vector<std::string> words) {
    words.insert(words.begin(), ELF_TO_MZ_PATH);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string outPath = (folder_ / "stdout.txt").string();
    const std::string errPath = (folder_ / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string cwd = folder_.string();
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    Outcome outcome;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream out(outPath), err(errPath);
    outcome.out.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    outcome.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return outcome;
  }

  fs::path folder_;
};

TEST_F(ElfToMzTest, PrintsTheBudgetOfBothSegmentsUpToTheirLimits) {
  Write("demo.elf", Elf(53839, 3616, 37372));
  Outcome o = Run({"demo.elf", "DEMO.EXE"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "DEMO.EXE: code 53,839 bytes, 11,697 free; "
                   "data 40,988 bytes (+ 8,192 stack), 16,352 free\n");
  // Header, code to a paragraph, initialised data to a paragraph.
  EXPECT_EQ(fs::file_size(folder_ / "DEMO.EXE"), 32u + 53840u + 3616u);

  Write("full.elf", Elf(65536, 16, kDataLimit - 16));
  o = Run({"full.elf", "FULL.EXE"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "FULL.EXE: code 65,536 bytes, 0 free; data 57,340 bytes (+ 8,192 stack), 0 free\n");

  // A program's heap is stated beside the stack, and counts against the
  // free space like the rest of the zero data.
  Write("heap.elf", Elf(8562, 1000, 1480, 4096));
  o = Run({"heap.elf", "HEAP.EXE"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "HEAP.EXE: code 8,562 bytes, 56,974 free; "
                   "data 2,480 bytes (+ 4,096 heap, + 8,192 stack), 50,764 free\n");
  EXPECT_EQ(fs::file_size(folder_ / "HEAP.EXE"), 32u + 8576u + 1008u);
}

TEST_F(ElfToMzTest, EachOverflowingSegmentIsOneLineAndNoExecutable) {
  struct Case { uint32_t code, data, zero; const char* err; uint32_t heap = 0; };
  const Case cases[] = {
      {65537, 16, 100, "BIG.EXE: the code segment is 1 byte over its 65,536\n"},
      {67881, 16, 100, "BIG.EXE: the code segment is 2,345 bytes over its 65,536\n"},
      {100, 70000, 0,
       "BIG.EXE: the data segment is 12,660 bytes over its 65,536 (with 8,192 of stack)\n"},
      {100, 16, kDataLimit - 15,
       "BIG.EXE: the data segment is 1 byte over its 65,536 (with 8,192 of stack)\n"},
      {70000, 1000, 60000,
       "BIG.EXE: the code segment is 4,464 bytes over its 65,536\n"
       "BIG.EXE: the data segment is 3,660 bytes over its 65,536 (with 8,192 of stack)\n"},
      {100, 16, kDataLimit - 16 - 4095,
       "BIG.EXE: the data segment is 1 byte over its 65,536 (with 8,192 of stack and a heap of "
       "4,096)\n", 4096},
  };
  for (const Case& c : cases) {
    Write("big.elf", Elf(c.code, c.data, c.zero, c.heap));
    Write("BIG.EXE", "an older build");
    const Outcome o = Run({"big.elf", "BIG.EXE"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.out, "");
    EXPECT_FALSE(Exists("BIG.EXE")) << c.err;
  }
}

TEST_F(ElfToMzTest, LinkModeReportsOverflowsInsteadOfRelocationErrors) {
  const std::string relocation =
      "ld.lld: error: start.S.obj:(.text.start+0x2d): relocation R_386_16 out of range: "
      "81178 is not in [-32768, 65535]; references DosMouseDataSegment";
  Write("over.elf", Elf(81200, 16, 100));
  Write("fits.elf", Elf(1000, 16, 100));
  const std::vector<std::string> link = {"--link", "BIG.EXE", "./ld", "-T", "dos.ld", "-o", "out.elf", "a.o"};

  // The EXE of the build before must not outlive a refused link.
  FakeLinker("over.elf", relocation);
  Write("BIG.EXE", "an older build");
  Outcome o = Run(link);
  EXPECT_NE(o.status, 0);
  EXPECT_EQ(o.err, "BIG.EXE: the code segment is 15,664 bytes over its 65,536\n");
  EXPECT_FALSE(Exists("out.elf"));
  EXPECT_FALSE(Exists("BIG.EXE"));

  // A failure of another kind keeps the linker's words (and its status).
  FakeLinker("fits.elf", "ld.lld: error: undefined symbol: Missing()");
  Write("BIG.EXE", "an older build");
  o = Run(link);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "ld.lld: error: undefined symbol: Missing()\n");
  EXPECT_FALSE(Exists("out.elf"));
  EXPECT_FALSE(Exists("BIG.EXE"));

  FakeLinker("fits.elf", "");
  o = Run(link);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(Exists("out.elf"));
}

}  // namespace
