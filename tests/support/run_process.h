// A program run as a process by the process-level tests: in `folder`, with
// stdin from /dev/null and stdout discarded, its stderr kept, under
// `timeout 20` so that a hang fails the test instead of stalling it.
// Without `display` the variables that name a display are left out of its
// environment (the window front-end must then refuse as it does on a
// machine without one).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

struct ProcessOutcome {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string err;  // what it wrote on stderr
};

inline ProcessOutcome RunInFolder(const std::string& program, const std::vector<std::string>& args,
                                  const std::filesystem::path& folder, bool display = true) {
  const std::string errPath = (folder / "stderr.txt").string();
  std::vector<std::string> words = {"timeout", "20", program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (!display && (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0))
      continue;
    env.push_back(*e);
  }
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string cwd = folder.string();
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  ProcessOutcome outcome;
  pid_t pid = 0;
  if (posix_spawnp(&pid, "timeout", &actions, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errPath, std::ios::binary);
  outcome.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return outcome;
}
