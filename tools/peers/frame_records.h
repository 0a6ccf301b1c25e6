// The navigation records the data-fusion peer sends to the cockpit display,
// made from decoded frame readings.
//
// The frames carry velocities and accelerations in feet; the records carry
// metres. The fused solution is the GPS position with the EGI's velocities
// and attitude.
#ifndef FRAME_RECORDS_H
#define FRAME_RECORDS_H

#include "DF_utils.h"
#include "frame_decoder.h"

namespace frames {

FACE::DF2navpanel_message_s egi_record(const EgiReading& egi);
FACE::DF2navpanel_message_s gps_record(const GpsReading& gps);
FACE::DF2navpanel_message_s fused_record(const EgiReading& egi, const GpsReading& gps);
FACE::DF2navpanel_message_s no_solution_record();

}  // namespace frames

#endif
