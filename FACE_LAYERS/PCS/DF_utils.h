// The records of the cockpit display's two TCP links and the helpers that
// open, use and close them.
//
// DF link (port 51100): DF2navpanel_message_s, data fusion -> navpanel.
// HM link (port 51101): HM_APP_s, health monitor -> navpanel, and
//                       HM_KILL_s, navpanel -> health monitor.
//
// The records travel as raw host-order memory images with natural alignment:
// no header, no length, no checksum. A record is known only by its place in
// the byte stream.
//
// Every helper reports through its trailing code and returns nothing; a
// failure is also printed with perror and the prefix listed beside it.
#ifndef DF_UTILS_H
#define DF_UTILS_H

#include <cstddef>
#include <cstdint>

#include "FACE/types.h"
#include "sim_utils.h"

namespace FACE {

constexpr std::int32_t DF_PORT = 51100;
constexpr std::int32_t HM_PORT = 51101;

// Values of DF2navpanel_message_s::type; the reader ignores any other.
enum DF_RECORD_TYPE : std::uint32_t {
  DF_RECORD_EGI = 0,
  DF_RECORD_GPS = 1,
  DF_RECORD_FUSED = 2,
  DF_RECORD_NONE = 3
};

// Values of HM_KILL_s::app.
enum HM_APP_ID : std::int16_t { HM_APP_DF = 1, HM_APP_EGI = 2, HM_APP_GPS = 3 };

struct pos_s {
  double lat;        // decimal degrees
  double lon;        // decimal degrees
  std::int32_t alt;  // feet
};

struct att_s {
  std::int16_t pitch;  // whole degrees
  std::int16_t roll;   // whole degrees
  float heading;       // radians
  std::int16_t yaw;    // whole degrees
};

struct EGI_data_s {
  pos_s pos;
  att_s att;
  speed_s speed;    // m/s
  acc_s acc;        // m/s^2
  double ac_speed;  // aircraft speed, m/s
  std::uint8_t reserved[8];
};

struct GPS_data_s {
  pos_s pos;
  att_s att;        // the display reads only the heading
  double ac_speed;  // m/s
};

struct DF2navpanel_message_s {
  std::uint32_t type;  // DF_RECORD_TYPE
  std::uint8_t reserved[12];
  EGI_data_s egi;
  GPS_data_s gps;
  EGI_data_s df;  // the fused solution
};

// Health of the three applications: 0 alive, anything else not alive.
struct HM_APP_s {
  std::int16_t df_status;
  std::int16_t egi_status;
  std::int16_t gps_status;
};

struct HM_KILL_s {
  std::int16_t app;  // HM_APP_ID
};

// The wire layout is fixed; these pin it down.
static_assert(sizeof(pos_s) == 24 && offsetof(pos_s, alt) == 16, "pos_s layout");
static_assert(sizeof(att_s) == 12 && offsetof(att_s, roll) == 2 && offsetof(att_s, heading) == 4 &&
                  offsetof(att_s, yaw) == 8,
              "att_s layout");
static_assert(sizeof(EGI_data_s) == 104 && offsetof(EGI_data_s, att) == 24 &&
                  offsetof(EGI_data_s, speed) == 40 && offsetof(EGI_data_s, acc) == 64 &&
                  offsetof(EGI_data_s, ac_speed) == 88 && offsetof(EGI_data_s, reserved) == 96,
              "EGI_data_s layout");
static_assert(sizeof(GPS_data_s) == 48 && offsetof(GPS_data_s, att) == 24 &&
                  offsetof(GPS_data_s, ac_speed) == 40,
              "GPS_data_s layout");
static_assert(sizeof(DF2navpanel_message_s) == 272 &&
                  offsetof(DF2navpanel_message_s, reserved) == 4 &&
                  offsetof(DF2navpanel_message_s, egi) == 16 &&
                  offsetof(DF2navpanel_message_s, gps) == 120 &&
                  offsetof(DF2navpanel_message_s, df) == 168,
              "DF2navpanel_message_s layout");
static_assert(sizeof(HM_APP_s) == 6 && offsetof(HM_APP_s, egi_status) == 2 &&
                  offsetof(HM_APP_s, gps_status) == 4,
              "HM_APP_s layout");
static_assert(sizeof(HM_KILL_s) == 2, "HM_KILL_s layout");

// Server side. Listens on 127.0.0.1:port and accepts one client; the
// listening socket is closed again before returning.
//   0 accepted (socket written) | 3 no socket ("Errore nell'apertura del socket")
//   11 bind ("Errore nel binding") or accept ("Errore nell'accettazione") failed
void connect_SERVER(std::int32_t& socket, std::int32_t port, RETURN_CODE_TYPE& rc);

// Client side. Connects once to 127.0.0.1:port; the caller retries.
//   0 connected (socket written) | 3 no socket or no address
//   ("Errore nell'apertura del socket") | 11 refused ("Errore nella connessione"),
//   which includes a socket that met itself because nobody listens; that one
//   is reset, so that the port is free for the server at once
void connect_CLIENT(std::int32_t& socket, std::int32_t port, RETURN_CODE_TYPE& rc);

// Blocking transfers of a whole DF record (pieces are reassembled).
//   send_msg: 0 sent | 4 failed ("ahhh") | 12 fewer bytes than the record
//   recv_msg: 0 received | 4 failed, or closed before the record began ("ahhh")
//             11 reset or timed out ("ahhh") | 12 closed mid-record (the bytes
//             that arrived are in the record); on 4 and 11 the record is left
//             as it was
void send_msg(std::int32_t socket, DF2navpanel_message_s msg, RETURN_CODE_TYPE& rc);
void recv_msg(std::int32_t socket, DF2navpanel_message_s* msg, RETURN_CODE_TYPE& rc);

// Single non-blocking transfers; the socket is blocking again afterwards.
//   0 whole record | 6 would block ("ahhh") | 4 failed or closed ("ahhh")
//   12 fewer bytes than the record (a receive keeps what arrived)
void send_HM_msg(std::int32_t socket, HM_APP_s msg, RETURN_CODE_TYPE& rc);
void recv_HM_msg(std::int32_t socket, HM_APP_s* msg, RETURN_CODE_TYPE& rc);
void send_kill_msg(std::int32_t socket, HM_KILL_s msg, RETURN_CODE_TYPE& rc);
void recv_kill_msg(std::int32_t socket, HM_KILL_s* msg, RETURN_CODE_TYPE& rc);

//   0 closed | 5 close failed (nothing printed)
void close_connection(std::int32_t socket, RETURN_CODE_TYPE& rc);

}  // namespace FACE

#endif
