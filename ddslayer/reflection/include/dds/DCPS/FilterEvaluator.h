#ifndef DDSLAYER_DDS_DCPS_FILTEREVALUATOR_H
#define DDSLAYER_DDS_DCPS_FILTEREVALUATOR_H

// What content filters and query conditions evaluate on: the reflection of
// each type and the values it reads.
#include "dds/DCPS/MetaStruct.h"
#include "dds/DCPS/Value.h"

#endif
