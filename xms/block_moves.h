// Inside the extended memory subsystem: the checked driver move that both
// the driver layer and the screen transfers go through.
#pragma once

#include <stdint.h>

#include "xms/xms.h"

// Bytes of a block this layer allocated; 0 for any other handle.
uint32_t XmsBlockBytes(uint16_t handle);
// True when [offset, offset + length) lies inside that block.
bool XmsRangeInBlock(uint16_t handle, uint32_t offset, uint32_t length);
// One move through the driver. Refused (false, nothing copied) without a
// driver or when a block side would reach outside its block; otherwise the
// driver's verdict.
bool XmsDriverMove(const ExtMemMoveStruct* record);
// The screen transfers' part of ResetXms: no area directory, and their move
// record and buffers as at program start.
void ResetScreenTransfers();
