#pragma once
// Reports an interface slot that the host has not filled, naming the slot's signature; the slot
// then answers its neutral value.

#include "dtpLog.h"

#define DTP_UNFILLED_SLOT() dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "slot filled by the host")
