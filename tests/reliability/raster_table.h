// The committed table of expected raster CRCs (raster_crc.txt).
#pragma once

#include <stdint.h>

#include <string>

namespace reliability {

// Path of raster_crc.txt in the source tree.
std::string ExpectedCrcFile();

// The committed CRC of (bits, seed, count); false when the table has none.
bool FindExpectedCrc(const std::string& path, int bits, uint32_t seed, uint32_t count,
                     uint32_t* crc);

// The table line for one result, as FindExpectedCrc reads it.
std::string FormatExpectedCrc(int bits, uint32_t seed, uint32_t count, uint32_t crc);

}  // namespace reliability
