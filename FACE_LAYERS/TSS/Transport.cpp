#include "Transport.h"

#include "dds/FACE/FaceTSS.h"

#include "dds/DCPS/CycloneTypeSupport.h"
#include "dds/DCPS/Service_Participant.h"
#include "dds/DCPS/TypeRegistry.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace OpenDDS {
namespace FaceTSS {
namespace {

void print_failure(const char* call, const std::string& why) {
  std::fprintf(stderr, "FACE::TS::%s: %s\n", call, why.c_str());
}

// The profile `name` of `profiles` (the DDS defaults for no name); false
// when the file has no such profile.
template <typename Qos>
bool find_profile(const std::map<std::string, Qos>& profiles, const std::string& name, Qos& qos) {
  if (name.empty()) {
    qos = Qos();
    return true;
  }
  const auto profile = profiles.find(name);
  if (profile == profiles.end()) return false;
  qos = profile->second;
  return true;
}

// What the DDS writer of a source is made with. A transient-local source
// keeps its last history.depth messages for late readers in the writer's
// durability-service history, and its writer history keeps every message
// until the readers have acknowledged it: each message has an instance of
// its own, so a per-instance KEEP_LAST bounds nothing. The writer's flow
// control then holds a sender that runs ahead of its readers, as it does
// for a volatile source. Once history.depth newer messages are written, the
// source gives a message's instance back, and with it all the writer kept
// of it (see WriterCore::unregister_instance).
DDS::DataWriterQos engine_writer_qos(DDS::DataWriterQos qos) {
  if (qos.durability.kind >= DDS::TRANSIENT_LOCAL_DURABILITY_QOS &&
      qos.history.kind == DDS::KEEP_LAST_HISTORY_QOS) {
    qos.durability_service.history_kind = DDS::KEEP_LAST_HISTORY_QOS;
    qos.durability_service.history_depth = qos.history.depth;
    qos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
  }
  return qos;
}

// The most messages an endpoint of `qos` holds (see MAX_MESSAGE in
// FACE/TS_common.hpp).
template <typename Qos>
FACE::MESSAGE_RANGE_TYPE message_limit(const Qos& qos) {
  const DDS::ResourceLimitsQosPolicy& limits = qos.resource_limits;
  std::int64_t limit = limits.max_samples;
  if (qos.history.kind == DDS::KEEP_LAST_HISTORY_QOS &&
      limits.max_instances != DDS::LENGTH_UNLIMITED) {
    const std::int64_t kept = std::int64_t{qos.history.depth} * limits.max_instances;
    if (limit == DDS::LENGTH_UNLIMITED || kept < limit) limit = kept;
  }
  return static_cast<FACE::MESSAGE_RANGE_TYPE>(std::min<std::int64_t>(limit, INT32_MAX));
}

// A deadline period in nanoseconds, 0 for the infinite one.
FACE::SYSTEM_TIME_TYPE period_nanoseconds(const DDS::Duration_t& period) {
  if (period.sec == DDS::DURATION_INFINITE_SEC && period.nanosec == DDS::DURATION_INFINITE_NSEC)
    return 0;
  return std::int64_t{period.sec} * 1000000000 + period.nanosec;
}

// What the status reports of the connection's writer or reader.
template <typename Qos, typename Entity>
void fill_from_qos(Entity* entity, FACE::TRANSPORT_CONNECTION_STATUS_TYPE& status) {
  Qos qos;
  if (!entity || entity->get_qos(qos) != DDS::RETCODE_OK) return;
  status.MAX_MESSAGE = message_limit(qos);
  status.REFRESH_PERIOD = period_nanoseconds(qos.deadline.period);
}

// The size of a message of a type registered with the process (the type
// libraries register theirs when they are loaded), 0 for another name.
std::size_t registered_type_size(const std::string& type_name) {
  const DCPS::TypeSupport_var type_support =
      DCPS::TypeRegistry::instance().lookup(nullptr, type_name.c_str());
  const auto* const cyclone = dynamic_cast<const DCPS::CycloneTypeSupport*>(type_support.in());
  return cyclone ? cyclone->sample_codec().sample_size() : 0;
}

}  // namespace

Transport& Transport::instance() {
  // Never destroyed: its connections are closed at exit instead (see
  // initialize), and calls made after that find none.
  static Transport* const transport = new Transport;
  return *transport;
}

void Transport::close_all() {
  std::map<FACE::CONNECTION_ID_TYPE, Created> all;
  {
    // Waits for a creation under way: its connection is closed with the rest.
    const std::lock_guard<std::mutex> making(entities_lock_);
    const std::lock_guard<std::mutex> guard(lock_);
    all.swap(connections_);
  }
  for (auto& created : all) created.second.connection->stop();
  for (auto& created : all) finish(created.second);
  closer_.finish();
}

void Transport::finish(Created& created) {
  created.connection->close();
  const std::lock_guard<std::mutex> making(entities_lock_);
  release(created);
}

FACE::RETURN_CODE_TYPE Transport::initialize(const char* file) {
  Configuration read;
  std::string error;
  if (!read_configuration(file, read, error, registered_type_size)) {
    print_failure("Initialize", error);
    return FACE::INVALID_PARAM;
  }
  const std::lock_guard<std::mutex> guard(lock_);
  if (!initialized_) {
    // The type supports that a reader's samples are decoded with go when
    // the type library's static objects do, which were made before this
    // call: so the connections close first, while the process exits.
    std::atexit([] { instance().close_all(); });
  }
  configuration_ = std::make_shared<const Configuration>(std::move(read));
  file_ = file;
  initialized_ = true;
  return FACE::NO_ERROR;
}

FACE::RETURN_CODE_TYPE Transport::create_connection(const char* name,
                                                    FACE::MESSAGING_PATTERN_TYPE pattern,
                                                    FACE::CONNECTION_ID_TYPE& id,
                                                    FACE::CONNECTION_DIRECTION_TYPE& direction,
                                                    FACE::MESSAGE_SIZE_TYPE& max_message_size) {
  const char* const call = "Create_Connection";
  const std::lock_guard<std::mutex> making(entities_lock_);
  std::unique_lock<std::mutex> guard(lock_);
  if (!initialized_) {
    print_failure(call, "Initialize has not read a configuration yet");
    return FACE::INVALID_MODE;
  }
  const std::string connection_name =
      name ? std::string(name, strnlen(name, sizeof(FACE::CONNECTION_NAME_TYPE))) : "";
  if (pattern != FACE::PUB_SUB) {
    print_failure(call, connection_name + ": only publish-subscribe connections are offered");
    return FACE::INVALID_CONFIG;
  }
  // The configuration read when the call began, whatever Initialize reads
  // meanwhile.
  const std::shared_ptr<const Configuration> configuration = configuration_;
  const std::string file = file_;
  const auto found = configuration->connections.find(connection_name);
  if (found == configuration->connections.end()) {
    print_failure(call, file + " has no [connection/" + connection_name + "]");
    return FACE::INVALID_CONFIG;
  }
  const ConnectionSettings& settings = found->second;
  const auto topic = configuration->topics.find(settings.topic);
  if (topic == configuration->topics.end()) {
    print_failure(call, connection_name + ": " + file + " has no [topic/" + settings.topic + "]");
    return FACE::INVALID_CONFIG;
  }
  const auto existing = connections_.find(settings.id);
  if (existing != connections_.end()) {
    const Connection& connection = *existing->second.connection;
    if (connection.name() != connection_name) {
      print_failure(call, connection_name + ": id " + std::to_string(settings.id) +
                              " is taken by connection " + connection.name());
      return FACE::INVALID_CONFIG;
    }
    id = connection.id();
    direction = connection.direction();
    max_message_size = connection.max_message_size();
    return FACE::NO_ACTION;
  }
  for (const auto& other : connections_) {
    if (other.second.connection->name() == connection_name) {
      print_failure(call,
                    connection_name + ": created already under id " + std::to_string(other.first));
      return FACE::INVALID_CONFIG;
    }
  }
  // Making the entities takes locks of the DDS engine that its threads hold
  // while they run callbacks, and those call the transport: lock_ is not
  // held meanwhile. entities_lock_ keeps other creations out, so the checks
  // above still hold.
  guard.unlock();
  Created created;
  const FACE::RETURN_CODE_TYPE result =
      make_entities(connection_name, settings, topic->second, *configuration, file, created);
  if (result != FACE::NO_ERROR) {
    // A connection never used: closing it waits for nothing.
    if (created.connection) created.connection->close();
    release(created);
    return result;
  }
  id = settings.id;
  direction = settings.direction;
  max_message_size = topic->second.max_message_size;
  guard.lock();
  connections_.emplace(settings.id, std::move(created));
  return FACE::NO_ERROR;
}

FACE::RETURN_CODE_TYPE Transport::make_entities(const std::string& name,
                                                const ConnectionSettings& settings,
                                                const TopicSettings& topic,
                                                const Configuration& configuration,
                                                const std::string& file, Created& created) {
  const char* const call = "Create_Connection";
  const std::string where = name + ": ";
  const bool source = settings.direction == FACE::SOURCE;

  DDS::DataWriterQos writer_qos;
  DDS::DataReaderQos reader_qos;
  DDS::PublisherQos publisher_qos;
  DDS::SubscriberQos subscriber_qos;
  const std::pair<bool, const std::string*> profiles[] = {
      {find_profile(configuration.datawriter_qos, settings.datawriter_qos, writer_qos),
       &settings.datawriter_qos},
      {find_profile(configuration.datareader_qos, settings.datareader_qos, reader_qos),
       &settings.datareader_qos},
      {find_profile(configuration.publisher_qos, settings.publisher_qos, publisher_qos),
       &settings.publisher_qos},
      {find_profile(configuration.subscriber_qos, settings.subscriber_qos, subscriber_qos),
       &settings.subscriber_qos},
  };
  static const char* const kinds[] = {"datawriterqos", "datareaderqos", "publisherqos",
                                      "subscriberqos"};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!profiles[i].first) {
      print_failure(call, where + file + " has no [" + kinds[i] + "/" + *profiles[i].second + "]");
      return FACE::INVALID_CONFIG;
    }
  }

  created.participant_key = {settings.domain, settings.participant_id};
  created.participant =
      DDS::DomainParticipant::_duplicate(participants_.acquire(created.participant_key, [&] {
        const DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
        return factory->create_participant(settings.domain, DDS::DomainParticipantQos(), nullptr,
                                           DCPS::NO_STATUS_MASK);
      }));
  if (!created.participant) {
    print_failure(call, where + "no participant in domain " + std::to_string(settings.domain));
    return FACE::INVALID_PARAM;
  }
  DDS::DomainParticipant_ptr const participant = created.participant.in();

  const DCPS::TypeSupport_var type_support =
      DCPS::TypeRegistry::instance().lookup(participant, topic.type_name.c_str());
  if (!type_support) {
    print_failure(call, where + "the type " + topic.type_name + " of topic " + settings.topic +
                            " is not registered");
    return FACE::INVALID_PARAM;
  }
  type_support->register_type(participant, topic.type_name.c_str());

  const ParticipantPart topic_key{settings.domain, settings.participant_id, settings.topic};
  DDS::Topic_ptr const dds_topic = topics_.acquire(topic_key, [&] {
    return participant->create_topic(settings.topic.c_str(), topic.type_name.c_str(),
                                     DDS::TopicQos(), nullptr, DCPS::NO_STATUS_MASK);
  });
  if (!dds_topic) {
    print_failure(call, where + "topic " + settings.topic + " cannot be made");
    return FACE::INVALID_PARAM;
  }
  created.has_topic = true;
  created.topic = settings.topic;

  auto connection = std::make_shared<Connection>(name, settings.id, settings.direction,
                                                 topic.max_message_size, topic.platform_view_guid);
  created.connection = connection;
  created.group_profile = source ? settings.publisher_qos : settings.subscriber_qos;
  const ParticipantPart group_key{settings.domain, settings.participant_id, created.group_profile};
  if (source) {
    created.publisher = DDS::Publisher::_duplicate(publishers_.acquire(group_key, [&] {
      return participant->create_publisher(publisher_qos, nullptr, DCPS::NO_STATUS_MASK);
    }));
    if (!created.publisher) {
      print_failure(call, where + "the publisher cannot be made");
      return FACE::INVALID_PARAM;
    }
    // Each message's instance is given back after its write, without
    // disposing it: readers still take the message.
    writer_qos.writer_data_lifecycle.autodispose_unregistered_instances = false;
    const DDS::DataWriter_var writer = created.publisher->create_datawriter(
        dds_topic, engine_writer_qos(writer_qos), nullptr, DCPS::NO_STATUS_MASK);
    if (!writer) {
      print_failure(call, where + "the data writer cannot be made");
      return FACE::INVALID_PARAM;
    }
    connection->attach_writer(writer.in(), writer_qos);
  } else {
    created.subscriber = DDS::Subscriber::_duplicate(subscribers_.acquire(group_key, [&] {
      return participant->create_subscriber(subscriber_qos, nullptr, DCPS::NO_STATUS_MASK);
    }));
    if (!created.subscriber) {
      print_failure(call, where + "the subscriber cannot be made");
      return FACE::INVALID_PARAM;
    }
    const DDS::DataReader_var reader =
        created.subscriber->create_datareader(dds_topic, reader_qos, nullptr, DCPS::NO_STATUS_MASK);
    if (!reader) {
      print_failure(call, where + "the data reader cannot be made");
      return FACE::INVALID_PARAM;
    }
    const DDS::ReturnCode_t attached = connection->attach_reader(reader.in());
    if (attached != DDS::RETCODE_OK) {
      print_failure(call, where + "the reader's read condition cannot be made");
      return to_face_code(attached);
    }
  }
  return FACE::NO_ERROR;
}

void Transport::release(Created& created) {
  const int domain = created.participant_key.first;
  const int participant_id = created.participant_key.second;
  DDS::DomainParticipant_ptr const participant = created.participant.in();
  const ParticipantPart group_key{domain, participant_id, created.group_profile};
  if (created.publisher) {
    created.publisher = nullptr;
    publishers_.release(
        group_key, [&](DDS::Publisher_ptr publisher) { participant->delete_publisher(publisher); });
  }
  if (created.subscriber) {
    created.subscriber = nullptr;
    subscribers_.release(group_key, [&](DDS::Subscriber_ptr subscriber) {
      participant->delete_subscriber(subscriber);
    });
  }
  if (created.has_topic) {
    created.has_topic = false;
    topics_.release(ParticipantPart{domain, participant_id, created.topic},
                    [&](DDS::Topic_ptr topic) { participant->delete_topic(topic); });
  }
  if (created.participant) {
    participants_.release(created.participant_key, [](DDS::DomainParticipant_ptr unused) {
      const DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
      factory->delete_participant(unused);
    });
    created.participant = nullptr;
  }
}

FACE::RETURN_CODE_TYPE Transport::connection_parameters(
    FACE::CONNECTION_NAME_TYPE& name, FACE::CONNECTION_ID_TYPE& id,
    FACE::TRANSPORT_CONNECTION_STATUS_TYPE& status) {
  std::shared_ptr<Connection> connection;
  {
    // Not held while the status is asked of the DDS entities.
    const std::lock_guard<std::mutex> guard(lock_);
    if (id != 0) {
      const auto found = connections_.find(id);
      if (found != connections_.end()) connection = found->second.connection;
    } else {
      const std::string wanted(name, strnlen(name, sizeof name));
      for (const auto& created : connections_) {
        if (created.second.connection->name() == wanted) connection = created.second.connection;
      }
    }
  }
  if (!connection) {
    print_failure("Get_Connection_Parameters",
                  id != 0
                      ? "no connection has id " + std::to_string(id)
                      : "no connection is named " + std::string(name, strnlen(name, sizeof name)));
    return FACE::INVALID_PARAM;
  }
  std::memset(name, 0, sizeof name);
  connection->name().copy(name, sizeof name - 1);
  id = connection->id();
  status = FACE::TRANSPORT_CONNECTION_STATUS_TYPE();
  status.MAX_MESSAGE_SIZE = connection->max_message_size();
  status.CONNECTION_DIRECTION = connection->direction();
  status.LAST_MSG_VALIDITY = connection->last_validity();
  status.WAITING_PROCESSES_OR_MESSAGES = connection->callers();
  if (connection->direction() == FACE::SOURCE) {
    fill_from_qos<DDS::DataWriterQos>(connection->writer(), status);
  } else {
    fill_from_qos<DDS::DataReaderQos>(connection->reader(), status);
    if (auto* const reader = dynamic_cast<DCPS::MessageReader*>(connection->reader()))
      status.MESSAGE = reader->unread_count();
  }
  return FACE::NO_ERROR;
}

FACE::RETURN_CODE_TYPE Transport::unregister_callback(FACE::CONNECTION_ID_TYPE id) {
  const std::shared_ptr<Connection> found = connection(id);
  if (!found) {
    print_failure("Unregister_Callback", "no connection has id " + std::to_string(id));
    return FACE::INVALID_PARAM;
  }
  return found->remove_callbacks();
}

FACE::RETURN_CODE_TYPE Transport::destroy_connection(FACE::CONNECTION_ID_TYPE id) {
  auto created = std::make_shared<Created>();
  {
    const std::lock_guard<std::mutex> guard(lock_);
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
      print_failure("Destroy_Connection", "no connection has id " + std::to_string(id));
      return FACE::INVALID_PARAM;
    }
    *created = std::move(found->second);
    connections_.erase(found);
  }
  // The lock is not held from here on: closing waits for the callbacks
  // that run, and they may call the transport.
  created->connection->stop();
  if (CallbackListenerBase::in_callback()) {
    closer_.hand_over([this, created] { finish(*created); });
  } else {
    finish(*created);
  }
  return FACE::NO_ERROR;
}

std::shared_ptr<Connection> Transport::connection(FACE::CONNECTION_ID_TYPE id) {
  const std::lock_guard<std::mutex> guard(lock_);
  const auto found = connections_.find(id);
  return found == connections_.end() ? nullptr : found->second.connection;
}

}  // namespace FaceTSS
}  // namespace OpenDDS
