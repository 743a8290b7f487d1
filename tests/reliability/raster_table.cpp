/*
 * Looks up and formats rows of a text table keyed by bits, seed and count, rereading it on each
 * lookup.
 */
#include "tests/reliability/raster_table.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace reliability {

std::string ExpectedCrcFile() { return RELIABILITY_SOURCE_DIR "/raster_crc.txt"; }

// The first matching row wins; without one, or if the file cannot be opened, *crc stays untouched.
bool FindExpectedCrc(const std::string& path, int bits, uint32_t seed, uint32_t count,
                     uint32_t* crc) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int b;
    uint32_t s, c;
    // Read as text because the CRC is unprefixed hex, which >> would parse as decimal.
    std::string value;
    if (!(fields >> b >> s >> c >> value)) continue;
    if (b == bits && s == seed && c == count) {
      *crc = uint32_t(std::stoul(value, nullptr, 16));
      return true;
    }
  }
  return false;
}

std::string FormatExpectedCrc(int bits, uint32_t seed, uint32_t count, uint32_t crc) {
  char line[64];
  // At most 11 + 10 + 10 + 8 characters plus three spaces: 42, within the buffer.
  snprintf(line, sizeof line, "%d %u %u %08x", bits, unsigned(seed), unsigned(count),
           unsigned(crc));
  return line;
}

}  // namespace reliability
