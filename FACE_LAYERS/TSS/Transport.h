// The process's transport: the configuration read by Initialize and the
// created connections with the DDS entities they share.
#ifndef FACE_TSS_TRANSPORT_H
#define FACE_TSS_TRANSPORT_H

#include "Configuration.h"
#include "ConnectionCloser.h"
#include "SharedEntities.h"

#include "dds/FACE/Connection.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

namespace OpenDDS {
namespace FaceTSS {

class Transport {
 public:
  // The one transport of the process; it lives until the process ends.
  static Transport& instance();

  // The bodies of the FACE calls of the same names (see FACE/TS.hpp); each
  // prints why it fails.
  FACE::RETURN_CODE_TYPE initialize(const char* file);
  FACE::RETURN_CODE_TYPE create_connection(const char* name, FACE::MESSAGING_PATTERN_TYPE pattern,
                                           FACE::CONNECTION_ID_TYPE& id,
                                           FACE::CONNECTION_DIRECTION_TYPE& direction,
                                           FACE::MESSAGE_SIZE_TYPE& max_message_size);
  FACE::RETURN_CODE_TYPE connection_parameters(FACE::CONNECTION_NAME_TYPE& name,
                                               FACE::CONNECTION_ID_TYPE& id,
                                               FACE::TRANSPORT_CONNECTION_STATUS_TYPE& status);
  FACE::RETURN_CODE_TYPE unregister_callback(FACE::CONNECTION_ID_TYPE id);
  FACE::RETURN_CODE_TYPE destroy_connection(FACE::CONNECTION_ID_TYPE id);

  // The created connection of the id; nullptr when there is none.
  std::shared_ptr<Connection> connection(FACE::CONNECTION_ID_TYPE id);

 private:
  typedef std::pair<int, int> ParticipantKey;                 // domain, participant id
  typedef std::tuple<int, int, std::string> ParticipantPart;  // and a topic or QoS profile name

  // A created connection and the shared entities it uses.
  struct Created {
    std::shared_ptr<Connection> connection;
    ParticipantKey participant_key;
    DDS::DomainParticipant_var participant;
    bool has_topic = false;
    std::string topic;
    DDS::Publisher_var publisher;
    DDS::Subscriber_var subscriber;
    std::string group_profile;  // publisherqos or subscriberqos
  };

  Transport() = default;

  // Destroys every connection, and waits for those destroyed from a
  // callback.
  void close_all();

  // Closes the connection taken out of connections_, then releases its
  // shared entities.
  void finish(Created& created);

  // entities_lock_ held.
  FACE::RETURN_CODE_TYPE make_entities(const std::string& name, const ConnectionSettings& settings,
                                       const TopicSettings& topic,
                                       const Configuration& configuration, const std::string& file,
                                       Created& created);
  // Releases the shared entities of a closed connection; entities_lock_ held.
  void release(Created& created);

  // Held while DDS entities are made or deleted, and taken before lock_.
  // The DDS engine runs callbacks holding locks of its own that making and
  // deleting take, and a callback may call the transport: so a callback
  // never waits for this lock (a connection it destroys is finished on the
  // closer's thread), and lock_ is never held while the engine is called.
  // Only a callback that creates a connection waits for it.
  std::mutex entities_lock_;
  std::mutex lock_;
  bool initialized_ = false;
  std::string file_;
  std::shared_ptr<const Configuration> configuration_;
  std::map<FACE::CONNECTION_ID_TYPE, Created> connections_;
  // entities_lock_ held.
  SharedEntities<ParticipantKey, DDS::DomainParticipant> participants_;
  SharedEntities<ParticipantPart, DDS::Topic> topics_;
  SharedEntities<ParticipantPart, DDS::Publisher> publishers_;
  SharedEntities<ParticipantPart, DDS::Subscriber> subscribers_;
  ConnectionCloser closer_;
};

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
