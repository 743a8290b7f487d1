// Checks shared by the fuzz targets. A failed check aborts, which both
// libFuzzer and the corpus driver report as a crash with the input saved.
#pragma once

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace fuzzcheck {

[[noreturn]] inline void Fail(const char* what, const std::string& detail) {
  fprintf(stderr, "fuzz check failed: %s: %s\n", what, detail.c_str());
  abort();
}

// A refusal must come with exactly one non-empty line for the user. A
// message may quote the input, so a carriage return the input held may
// show up in it; a line feed never may.
inline void ExpectOneLine(const std::string& message, bool inputMayHoldReturns = false) {
  if (message.empty()) Fail("error message", "empty");
  if (message.find('\n') != std::string::npos ||
      (!inputMayHoldReturns && message.find('\r') != std::string::npos))
    Fail("error message spans lines", message);
}

// A file of this process's own for targets that must hand the code a path.
inline std::string ScratchPath(const std::string& name) {
  const char* dir = getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/svgawin-fuzz-" + name + "-" +
         std::to_string(getpid());
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!out) Fail("scratch file", "cannot write " + path);
}

}  // namespace fuzzcheck
